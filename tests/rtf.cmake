foreach(suite rtftokenizer rtfreader rtfwriter plaintextreader codepages)
  lectorel_add_test(${suite}_test SOURCES ${suite}_test.cpp LIBS lectorel_rtf lectorel_page)
endforeach()
lectorel_add_test(documentbuilder_test SOURCES documentbuilder_test.cpp LIBS lectorel_document)
