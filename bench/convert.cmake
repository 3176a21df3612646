# Speed of the page conversions against a plain byte-mapping pass over the same bytes, of the
# books written from the same document, of the page command over many inputs on many cores, and
# of a novel's books beside its page.
add_executable(convert_bench ${CMAKE_CURRENT_LIST_DIR}/convert_bench.cpp)
target_link_libraries(convert_bench PRIVATE lectorel_cli lectorel_page lectorel_document lectorel_book lectorel_files
  benchmark::benchmark lectorel_warnings)
