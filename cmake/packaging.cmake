# Install rules and the Debian package. The programs come from app/ and cli/;
# each part installs only when the program it belongs to is built.
include(GNUInstallDirs)

set(LECTOREL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
set(LECTOREL_APP_ID org.lectorel.Lectorel)

# Debian ships manual pages compressed; -n keeps the package reproducible.
find_program(LECTOREL_GZIP gzip)
add_custom_target(lectorel_man_pages ALL)
function(lectorel_install_man_page page)
  set(source ${LECTOREL_PACKAGING_DIR}/${page})
  if(LECTOREL_GZIP)
    set(packed ${CMAKE_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh ${LECTOREL_GZIP} ${source} ${packed}
      DEPENDS ${source} VERBATIM)
    target_sources(lectorel_man_pages PRIVATE ${packed})
    install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${source} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()

if(TARGET lectorel)
  install(TARGETS lectorel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${LECTOREL_PACKAGING_DIR}/${LECTOREL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${LECTOREL_PACKAGING_DIR}/${LECTOREL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 32 48 128)
    install(FILES ${LECTOREL_PACKAGING_DIR}/icons/lectorel-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME lectorel.png)
  endforeach()
  install(FILES ${LECTOREL_PACKAGING_DIR}/icons/lectorel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  lectorel_install_man_page(lectorel.1)
endif()

# The markup readers both programs load on first use, where they look for them: lib/lectorel/readers
# beside the folder of the programs (a folder below lib/lectorel, so that the package does not
# run ldconfig for a module nothing links).
if(TARGET lectorel-markup)
  install(TARGETS lectorel-markup LIBRARY DESTINATION lib/lectorel/readers)
endif()

if(TARGET lectorel-convert)
  install(TARGETS lectorel-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  lectorel_install_man_page(lectorel-convert.1)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
# What Debian asks of every package's documentation folder: the licences in machine-readable
# form, and the changelog compressed.
install(FILES ${LECTOREL_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(LECTOREL_GZIP)
  set(LECTOREL_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
  add_custom_command(OUTPUT ${LECTOREL_CHANGELOG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh ${LECTOREL_GZIP} ${LECTOREL_PACKAGING_DIR}/changelog
            ${LECTOREL_CHANGELOG}
    DEPENDS ${LECTOREL_PACKAGING_DIR}/changelog VERBATIM)
  add_custom_target(lectorel_changelog ALL DEPENDS ${LECTOREL_CHANGELOG})
  install(FILES ${LECTOREL_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian package: `cpack -G DEB` in the build folder (`make package`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lectorel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lectorel developers")
set(CPACK_PACKAGE_CONTACT "Lectorel developers <developers@lectorel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare texts for reading on a mobile telephone")
set(CPACK_PACKAGE_DESCRIPTION
  "Lectorel opens a plain text or a phone page it wrote earlier, gives the text\n"
  "a little formatting (bold, underline, three sizes, one text colour, one\n"
  "background colour) and saves it as a phone page: a UTF-8 HTML file whose\n"
  "body is one preformatted block, which a telephone's browser shows line for\n"
  "line. The package also holds lectorel-convert, which converts between RTF\n"
  "files and phone pages from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the binaries themselves (dpkg-shlibdeps);
# what they load at run time without linking is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET lectorel)
  # The window needs a platform plugin, and "Arial" and "Times" resolve to
  # metric-compatible faces only with these fonts; spelling reads the Russian and English
  # dictionaries.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n, hunspell-ru, hunspell-en-us")
endif()
include(CPack)
