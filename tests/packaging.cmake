# Desktop integration, manual pages, install rules and the Debian package.
set(pkg ${PROJECT_SOURCE_DIR}/packaging)
set(scripts ${CMAKE_CURRENT_LIST_DIR}/packaging)
set(has_window 0)
set(has_converter 0)
if(TARGET lectorel)
  set(has_window 1)
endif()
if(TARGET lectorel-convert)
  set(has_converter 1)
endif()

add_test(NAME packaging_desktop_entry
  COMMAND sh ${scripts}/desktop_entry_test.sh ${pkg}/org.lectorel.Lectorel.desktop)
add_test(NAME packaging_metainfo
  COMMAND sh ${scripts}/metainfo_test.sh ${pkg}/org.lectorel.Lectorel.metainfo.xml
          org.lectorel.Lectorel.desktop)
add_test(NAME packaging_manpages
  COMMAND sh ${scripts}/manpages_test.sh ${pkg}/lectorel.1 ${pkg}/lectorel-convert.1)
if(TARGET lectorel-convert)
  add_test(NAME packaging_usage_documented
    COMMAND sh ${scripts}/usage_documented_test.sh $<TARGET_FILE:lectorel-convert>
            ${PROJECT_SOURCE_DIR}/README.md ${pkg}/lectorel-convert.1)
  set_tests_properties(packaging_usage_documented PROPERTIES LABELS packaging TIMEOUT ${LECTOREL_TEST_TIMEOUT})
endif()
add_test(NAME packaging_install
  COMMAND sh ${scripts}/install_test.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/install-test/prefix ${has_window} ${has_converter})
# Building the package installs the whole build once more and runs
# dpkg-shlibdeps: the slowest test here, under its own label.
add_test(NAME packaging_deb
  COMMAND sh ${scripts}/package_test.sh ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/package-test ${has_window} ${has_converter})
set_tests_properties(packaging_desktop_entry packaging_metainfo packaging_manpages
  packaging_install packaging_deb PROPERTIES SKIP_RETURN_CODE 77 LABELS packaging
  TIMEOUT ${LECTOREL_TEST_TIMEOUT})
set_tests_properties(packaging_deb PROPERTIES LABELS "packaging;slow" TIMEOUT 900)
# Lintian looks at the package the test above built.
add_test(NAME packaging_lintian
  COMMAND sh ${scripts}/lintian_test.sh ${CMAKE_CURRENT_BINARY_DIR}/package-test)
set_tests_properties(packaging_deb PROPERTIES FIXTURES_SETUP lectorel_deb)
set_tests_properties(packaging_lintian PROPERTIES FIXTURES_REQUIRED lectorel_deb SKIP_RETURN_CODE 77
  LABELS "packaging;slow" TIMEOUT ${LECTOREL_TEST_TIMEOUT})
# Both install the same build tree, which writes its install manifest there.
set_tests_properties(packaging_install packaging_deb PROPERTIES RESOURCE_LOCK lectorel_build_install)
