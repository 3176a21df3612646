# The editor control, driven offscreen through the real widget.
if(TARGET lectorel_editor)
  set(editor_tests documentmapper richedit richeditops charformatops streamops textsearch installedfamily)
  foreach(t IN LISTS editor_tests)
    lectorel_add_test(${t}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${t}_test.cpp
      LIBS lectorel_editor GUI)
  endforeach()
endif()
