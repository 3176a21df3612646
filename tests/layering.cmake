# The rooms of the sources: no Qt in the core, no include pointing up. Reads the sources only.
lectorel_add_test(layering_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/layering_test.cpp)
target_compile_definitions(layering_test PRIVATE LECTOREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
