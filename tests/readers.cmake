# Suites of the text encodings and of the readers of the files texts come in.
lectorel_add_test(textdecoding_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/textdecoding_test.cpp LIBS lectorel_codec)
foreach(suite encodingdetection plaintextfile plaintextpieces)
  lectorel_add_test(${suite}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp LIBS lectorel_readers)
endforeach()
# The readers of DOCX and ODT files against the RTF their documents write, and over broken
# and hostile packages.
lectorel_add_test(docxreader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/docxreader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textsize_test.cpp LIBS lectorel_readers lectorel_markupreaders lectorel_document)
lectorel_add_test(odtreader_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/odtreader_test.cpp LIBS lectorel_readers lectorel_markupreaders lectorel_document)
# Which reader a file gets, and the limits it is read within.
lectorel_add_test(documentfile_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/documentfile_test.cpp
  LIBS lectorel_readers lectorel_archive)
# The code-page tables are what their script makes of Python's codecs.
add_test(NAME cyrillic_tables_made
  COMMAND sh -c "python3 codec/make_cyrillic_tables.py | cmp - codec/cyrillictables.cpp"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
