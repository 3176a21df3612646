if(TARGET lectorel_resources)
  lectorel_add_test(resources_test SOURCES resources_test.cpp LIBS lectorel_resources GUI)
endif()
