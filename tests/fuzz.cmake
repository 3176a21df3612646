# The fuzzers' properties over every input they caught, in the ordinary suite.
lectorel_add_test(fuzzproperties_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzzproperties_test.cpp
          ${PROJECT_SOURCE_DIR}/fuzz/fuzzproperties.cpp ${PROJECT_SOURCE_DIR}/fuzz/fuzzproperties.h
          ${PROJECT_SOURCE_DIR}/fuzz/documentproperty.cpp ${PROJECT_SOURCE_DIR}/fuzz/documentproperty.h
          ${PROJECT_SOURCE_DIR}/fuzz/readerproperties.cpp ${PROJECT_SOURCE_DIR}/fuzz/readerproperties.h
          ${PROJECT_SOURCE_DIR}/fuzz/textfileproperty.cpp ${PROJECT_SOURCE_DIR}/fuzz/textfileproperty.h
          ${PROJECT_SOURCE_DIR}/fuzz/packageproperties.cpp
  LIBS lectorel_rtf lectorel_page lectorel_book lectorel_readers lectorel_markupreaders lectorel_structure lectorel_archive lectorel_spelling)
target_include_directories(fuzzproperties_test PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
