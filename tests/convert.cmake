# Suites of the phone-page core.
foreach(suite cp1251 settings textreplace pagekind pagewriter pageimport)
  lectorel_add_test(${suite}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp LIBS lectorel_page)
endforeach()
lectorel_add_test(fileio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fileio_test.cpp LIBS lectorel_files)
lectorel_add_test(stagedwrite_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stagedwrite_test.cpp LIBS lectorel_files)
