# A program that starts like lectorel but reports its message boxes on stdout and can end
# right after the activation, so tests can start it as a real second process.
add_executable(lectorel_probe ${CMAKE_CURRENT_LIST_DIR}/app_probe.cpp)
target_link_libraries(lectorel_probe PRIVATE lectorel_app lectorel_editor lectorel_warnings)

lectorel_add_test(app_test GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/colorswatch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commandline_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handover_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemreason_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowactions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowlayout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowsettings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documenttitle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/helpwindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recentfiles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowsizesetting_test.cpp
  LIBS lectorel_app lectorel_editor Qt6::Network)
add_dependencies(app_test lectorel_probe)
target_compile_definitions(app_test PRIVATE
  LECTOREL_PROBE="$<TARGET_FILE:lectorel_probe>"
  LECTOREL_RENDER_DIR="${CMAKE_CURRENT_BINARY_DIR}")

# The window with the program's own commands, driven as a user would drive it.
lectorel_add_test(commands_test GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/backgroundsave_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/booksave_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowcommands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documentcommands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documentopen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documentpath_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/feedback_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/findbar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formatactions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/phonepreview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewzoom_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readingpreparation_test.cpp
  LIBS lectorel_app lectorel_editor lectorel_book lectorel_cli lectorel_structure PkgConfig::LIBZIP_FOR_TESTS)
target_compile_definitions(commands_test PRIVATE LECTOREL_RENDER_DIR="${CMAKE_CURRENT_BINARY_DIR}")

# The phone preview's reading of a page, against Qt's reading of it as HTML.
lectorel_add_test(pagereading_test GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/pagereading_test.cpp LIBS lectorel_app)
