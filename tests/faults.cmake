# The converter against filesystems that fail under it.
if(TARGET lectorel-convert)
  lectorel_add_test(clifaults_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/clifaults_test.cpp
    LIBS lectorel_convert)
  target_compile_definitions(clifaults_test PRIVATE
    LECTOREL_CONVERT_TOOL="$<TARGET_FILE:lectorel-convert>")
  add_dependencies(clifaults_test lectorel-convert)
endif()
