# Suites of the batch converter: in-process runs and runs of the built program.
if(TARGET lectorel_cli)
  foreach(suite converttool pagecommand)
    lectorel_add_test(${suite}_test CONVERT_TOOL
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp
      LIBS lectorel_cli lectorel_rtf)
  endforeach()
endif()
