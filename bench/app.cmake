# Every action of the window on a document at the text limit, against loading that document.
if(TARGET lectorel_app)
  add_executable(app_bench ${CMAKE_CURRENT_LIST_DIR}/app_bench.cpp)
  target_link_libraries(app_bench PRIVATE lectorel_app lectorel_editor benchmark::benchmark lectorel_warnings)
endif()
