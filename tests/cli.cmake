# Suites of the batch converter: in-process runs and runs of the built program.
if(TARGET lectorel_cli)
  foreach(suite converttool pagecommand)
    lectorel_add_test(${suite}_test CONVERT_TOOL
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp
      LIBS lectorel_cli lectorel_rtf)
  endforeach()
  # The page-text rule of the document property, shared with the corpus check.
  target_sources(pagecommand_test PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/documentproperty.cpp)
  target_include_directories(pagecommand_test PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endif()
# The book command, in process and as the built program.
if(TARGET lectorel_cli)
  lectorel_add_test(bookcommand_test CONVERT_TOOL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bookcommand_test.cpp
    LIBS lectorel_cli lectorel_book PkgConfig::LIBZIP_FOR_TESTS)
endif()
# Inputs converted on many threads: the same pages, books and messages as one at a time.
if(TARGET lectorel_cli)
  lectorel_add_test(runeach_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/runeach_test.cpp
    LIBS lectorel_cli lectorel_files)
  # The outputs of a batch, put in place on threads of their own.
  lectorel_add_test(outputcommits_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/outputcommits_test.cpp
    LIBS lectorel_cli lectorel_files)
  # The hidden folders a batch stages its outputs in.
  lectorel_add_test(stagingfolders_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/stagingfolders_test.cpp
    LIBS lectorel_cli lectorel_files)
endif()
# One page for one document: Save through the window, the preview and the page command.
if(TARGET lectorel_cli AND LECTOREL_BUILD_GUI)
  lectorel_add_test(onepage_test GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/onepage_test.cpp
    LIBS lectorel_cli lectorel_app lectorel_editor lectorel_document)
endif()
# The converter's texts in English and Russian, by the locale of the environment.
if(TARGET lectorel_cli)
  lectorel_add_test(messagecatalogue_test CONVERT_TOOL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/messagecatalogue_test.cpp
    LIBS lectorel_cli lectorel_files)
endif()
