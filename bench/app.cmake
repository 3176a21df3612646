# Every action of the window on a document at the text limit, against loading that document.
if(TARGET lectorel_app)
  add_executable(app_bench ${CMAKE_CURRENT_LIST_DIR}/app_bench.cpp)
  target_link_libraries(app_bench PRIVATE lectorel_app lectorel_editor benchmark::benchmark lectorel_warnings)
  # The window's own headers: the benchmark drives the window as the tests do.
  target_include_directories(app_bench PRIVATE ${PROJECT_SOURCE_DIR}/app/window ${PROJECT_SOURCE_DIR}/app/commands
    ${PROJECT_SOURCE_DIR}/app/document ${PROJECT_SOURCE_DIR}/app/spelling ${PROJECT_SOURCE_DIR}/app/preview
    ${PROJECT_SOURCE_DIR}/app/saving)
endif()

# Start-up: the real program to its first frame against a bare window, as child processes.
if(TARGET lectorel_app)
  add_executable(startup_probe ${CMAKE_CURRENT_LIST_DIR}/startupprobe.cpp)
  target_link_libraries(startup_probe PRIVATE lectorel_app lectorel_warnings)
  add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/barewindow.cpp)
  target_link_libraries(bare_window PRIVATE Qt6::Widgets lectorel_warnings)
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE benchmark::benchmark lectorel_warnings)
  add_dependencies(startup_bench startup_probe bare_window)
endif()
