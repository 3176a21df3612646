# The rooms of the sources: no Qt in the core, no include pointing up. Reads the sources only.
lectorel_add_test(layering_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/layering_test.cpp)
target_compile_definitions(layering_test PRIVATE LECTOREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The programs start without libxml2 (and the ICU and liblzma it brings): the markup readers
# that use it are a module loaded on the first file that needs them.
foreach(program lectorel-convert lectorel)
  if(TARGET ${program})
    add_test(NAME ${program}_starts_without_libxml2
      COMMAND sh -c "readelf -d \"$1\" | grep NEEDED >/dev/null && ! readelf -d \"$1\" | grep -q libxml2"
              sh $<TARGET_FILE:${program}>)
  endif()
endforeach()
