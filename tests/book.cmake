# Suites of the books: chapters and metadata, the writers against goldens, and the books
# checked by the FictionBook schema, epubcheck and an XML reader. EPUBs are read back with
# libzip, a reader independent of the program's own zip writing.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP_FOR_TESTS REQUIRED IMPORTED_TARGET libzip)
lectorel_add_test(bookchapters_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bookchapters_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bookvocabulary_test.cpp LIBS lectorel_book)
lectorel_add_test(bookwriters_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bookwriters_test.cpp
  LIBS lectorel_book PkgConfig::LIBZIP_FOR_TESTS)
# Reads the books back with Qt's XML reader, beside the document property's text rule.
if(LECTOREL_BUILD_GUI)
  lectorel_add_test(bookvalidity_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bookvalidity_test.cpp ${PROJECT_SOURCE_DIR}/fuzz/documentproperty.cpp
    LIBS lectorel_book lectorel_readers lectorel_structure PkgConfig::LIBZIP_FOR_TESTS Qt6::Core TIMEOUT 600)
  target_include_directories(bookvalidity_test PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endif()
