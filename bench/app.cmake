# The window's size action and Save on a document at the text limit, against streaming it in.
if(TARGET lectorel_app)
  add_executable(app_bench ${CMAKE_CURRENT_LIST_DIR}/app_bench.cpp)
  target_link_libraries(app_bench PRIVATE lectorel_app lectorel_editor benchmark::benchmark lectorel_warnings)
endif()
