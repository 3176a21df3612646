# Phone pages in a real browser (headless Chromium); skips when none can start.
lectorel_add_test(phonepagebrowser_test GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/phonepagebrowser_test.cpp
  LIBS lectorel_page lectorel_document lectorel_structure Qt6::Gui)
target_compile_definitions(phonepagebrowser_test PRIVATE LECTOREL_RENDER_DIR="${CMAKE_CURRENT_BINARY_DIR}")
set_tests_properties(phonepagebrowser_test PROPERTIES LABELS browser TIMEOUT 120)
