# The converter against filesystems that fail under it.
if(TARGET lectorel-convert)
  lectorel_add_test(clifaults_test CONVERT_TOOL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/clifaults_test.cpp
    LIBS lectorel_page lectorel_files)
endif()
