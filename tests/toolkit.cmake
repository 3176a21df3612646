lectorel_add_test(toolkit_test GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/instancelock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statusbar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ownerbutton_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/imagelist_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lazylistcombobox_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/russianfilecolumns_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pathelision_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qtdialogs_test.cpp
  LIBS lectorel_toolkit)
target_compile_definitions(toolkit_test PRIVATE LECTOREL_RENDER_DIR="${CMAKE_CURRENT_BINARY_DIR}")
