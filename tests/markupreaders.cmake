# Suites of the markup readers: FictionBook, web pages and EPUB into the document, against the
# RTF each document writes.
lectorel_add_test(fb2reader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fb2reader_test.cpp
  LIBS lectorel_readers lectorel_markupreaders lectorel_book)
target_include_directories(fb2reader_test PRIVATE ${PROJECT_SOURCE_DIR}/readers)
lectorel_add_test(webpagereader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/webpagereader_test.cpp
  LIBS lectorel_readers lectorel_markupreaders)
target_include_directories(webpagereader_test PRIVATE ${PROJECT_SOURCE_DIR}/readers)
lectorel_add_test(epubreader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/epubreader_test.cpp
  LIBS lectorel_readers lectorel_markupreaders lectorel_book PkgConfig::LIBZIP_FOR_TESTS)
target_include_directories(epubreader_test PRIVATE ${PROJECT_SOURCE_DIR}/readers)
