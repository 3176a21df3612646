# The structure of plain texts: layouts against goldens, headings, and the corpus of texts with
# their true paragraphs and chapters.
lectorel_add_test(textstructure_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/textstructure_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/structurecorpus_test.cpp LIBS lectorel_structure lectorel_book)
