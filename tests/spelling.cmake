# Spelling against the system's Hunspell dictionaries and a small one of the suites' own.
lectorel_add_test(spellchecker_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/spellchecker_test.cpp
  LIBS lectorel_spelling)

# The spelling entries of the window's menu and the underline, through the real window.
if(TARGET lectorel_app)
  lectorel_add_test(spellingmenu_test GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/spellingmenu_test.cpp
    LIBS lectorel_app lectorel_editor lectorel_codec)
endif()
