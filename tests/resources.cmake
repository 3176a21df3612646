if(TARGET lectorel_resources)
  lectorel_add_test(resources_test SOURCES resources_test.cpp LIBS lectorel_resources GUI)
  target_include_directories(resources_test PRIVATE ${PROJECT_SOURCE_DIR}/resources)
endif()

# The committed pictures and icons against a fresh drawing by their scripts.
add_test(NAME pictures_redrawn
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/resources/pictures_test.sh ${PROJECT_SOURCE_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/pictures-redrawn)
set_tests_properties(pictures_redrawn PROPERTIES LABELS pictures TIMEOUT ${LECTOREL_TEST_TIMEOUT})
