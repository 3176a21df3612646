# Suites of the text encodings and of the readers of plain texts.
lectorel_add_test(textdecoding_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/textdecoding_test.cpp LIBS lectorel_codec)
foreach(suite encodingdetection plaintextfile)
  lectorel_add_test(${suite}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp LIBS lectorel_readers)
endforeach()
# The code-page tables are what their script makes of Python's codecs.
add_test(NAME cyrillic_tables_made
  COMMAND sh -c "python3 codec/make_cyrillic_tables.py | cmp - codec/cyrillictables.cpp"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
