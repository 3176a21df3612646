# Speed of the page conversions against a plain byte-mapping pass over the same bytes, of the
# books written from the same document, of the page command over many inputs on many cores, and
# of a novel's books beside its page.
add_executable(convert_bench ${CMAKE_CURRENT_LIST_DIR}/convert_bench.cpp)
target_link_libraries(convert_bench PRIVATE lectorel_cli lectorel_page lectorel_document lectorel_book lectorel_files
  benchmark::benchmark lectorel_warnings)

# The converter as a whole process over a library of a thousand texts, on one job and on all.
add_executable(batch_bench ${CMAKE_CURRENT_LIST_DIR}/batch_bench.cpp)
target_link_libraries(batch_bench PRIVATE benchmark::benchmark lectorel_warnings)
target_compile_definitions(batch_bench PRIVATE LECTOREL_CONVERT_TOOL="$<TARGET_FILE:lectorel-convert>")
add_dependencies(batch_bench lectorel-convert)
