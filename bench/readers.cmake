# The two Debian detectors of code pages measured on short texts; built where both are installed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_UCHARDET IMPORTED_TARGET uchardet)
pkg_check_modules(BENCH_ENCA IMPORTED_TARGET enca)
if(BENCH_UCHARDET_FOUND AND BENCH_ENCA_FOUND)
  add_executable(detectors ${CMAKE_CURRENT_LIST_DIR}/detectors.cpp)
  target_link_libraries(detectors PRIVATE lectorel_readers PkgConfig::BENCH_UCHARDET PkgConfig::BENCH_ENCA lectorel_warnings)
endif()
