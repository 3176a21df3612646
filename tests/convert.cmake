# Suites of the phone-page core.
foreach(suite cp1251 settings textreplace pagekind pagewriter pageimport fileio)
  lectorel_add_test(${suite}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp LIBS lectorel_page)
endforeach()
