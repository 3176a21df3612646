# Spelling against the system's Hunspell dictionaries and a small one of the suites' own.
lectorel_add_test(spellchecker_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/spellchecker_test.cpp
  LIBS lectorel_spelling)
