# The archive room: its reader over sound, broken and hostile zips, and its writer read back
# both by its own reader and by libzip, a reader independent of it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP_FOR_ARCHIVE_TESTS REQUIRED IMPORTED_TARGET libzip)
lectorel_add_test(zipreader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/zipreader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entryname_test.cpp LIBS lectorel_archive)
lectorel_add_test(zipwriter_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/zipwriter_test.cpp
  LIBS lectorel_archive PkgConfig::LIBZIP_FOR_ARCHIVE_TESTS)
