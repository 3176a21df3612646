# Speed of the structure step on a wrapped novel, against reading the same text as lines.
add_executable(structure_bench ${CMAKE_CURRENT_LIST_DIR}/structure_bench.cpp)
target_link_libraries(structure_bench PRIVATE lectorel_structure lectorel_document benchmark::benchmark lectorel_warnings)
target_compile_definitions(structure_bench PRIVATE LECTOREL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
