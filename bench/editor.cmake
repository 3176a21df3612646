# The editor control on a document at the text limit, against QTextDocument::setPlainText.
if(TARGET lectorel_editor)
  add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
  target_link_libraries(editor_bench PRIVATE lectorel_editor lectorel_page benchmark::benchmark lectorel_warnings)
endif()
