# The editor control, driven offscreen through the real widget.
if(TARGET lectorel_editor)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  set(editor_tests documentmapper richedit richeditops charformatops streamops)
  foreach(t IN LISTS editor_tests)
    lectorel_add_test(${t}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp
      LIBS lectorel_editor Qt6::Test GUI)
  endforeach()
endif()
