# Suites of the text encodings and of the readers of plain texts.
lectorel_add_test(textdecoding_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/textdecoding_test.cpp LIBS lectorel_codec)
foreach(suite encodingdetection plaintextfile)
  lectorel_add_test(${suite}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp LIBS lectorel_readers)
endforeach()
