# Suites of the batch converter: in-process runs and runs of the built program.
if(TARGET lectorel_cli)
  lectorel_add_test(converttool_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/converttool_test.cpp
    LIBS lectorel_cli)
  target_compile_definitions(converttool_test PRIVATE
    LECTOREL_CONVERT_TOOL="$<TARGET_FILE:lectorel-convert>")
  add_dependencies(converttool_test lectorel-convert)
endif()
if(TARGET lectorel_cli)
  lectorel_add_test(pagecommand_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/pagecommand_test.cpp
    LIBS lectorel_cli)
  target_compile_definitions(pagecommand_test PRIVATE
    LECTOREL_CONVERT_TOOL="$<TARGET_FILE:lectorel-convert>")
  add_dependencies(pagecommand_test lectorel-convert)
endif()
