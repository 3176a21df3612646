# Warnings for our own targets only: each links lectorel_warnings. Shared by the main
# build and the fuzzers' build of their own.
option(LECTOREL_WERROR "Fail the build on any compiler warning (make test turns this on)" OFF)
add_library(lectorel_warnings INTERFACE)
target_compile_options(lectorel_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(LECTOREL_WERROR)
  target_compile_options(lectorel_warnings INTERFACE -Werror)
endif()
