# The readers of DOCX and ODT files against the RTF their documents write, and over broken
# and hostile packages.
lectorel_add_test(docxreader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/docxreader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textsize_test.cpp LIBS lectorel_readers lectorel_rtf)
lectorel_add_test(odtreader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/odtreader_test.cpp LIBS lectorel_readers lectorel_rtf)
