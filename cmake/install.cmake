# What `cmake --install` lays out, and the Debian package made of it:
#   cmake --build build --target package      -> build/pursekeep_<version>_<arch>.deb
#
#   bin/pursekeep
#   share/pursekeep/{images,btn,manual}       the shipped pictures and manual
#   share/applications/<id>.desktop           the menu entry ("Open with" for statements)
#   share/metainfo/<id>.metainfo.xml          the software centre's description
#   share/mime/packages/<id>.xml              the OFX and QIF file types
#   share/icons/hicolor/*/apps/<id>.{png,svg} the program's icon
#   share/man/man1/pursekeep.1.gz             the command line
#   share/doc/pursekeep/{copyright,changelog.gz}
#   share/lintian/overrides/pursekeep        what lintian is told to accept
set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)

# The metainfo's newest release must be this version.
file(READ ${DESKTOP_DIR}/${PURSEKEEP_APP_ID}.metainfo.xml PURSEKEEP_METAINFO)
string(FIND "${PURSEKEEP_METAINFO}" "<release version=\"${PROJECT_VERSION}\"" PURSEKEEP_RELEASE_AT)
if(PURSEKEEP_RELEASE_AT EQUAL -1)
  message(FATAL_ERROR "${PURSEKEEP_APP_ID}.metainfo.xml has no <release> of version ${PROJECT_VERSION}")
endif()

install(TARGETS pursekeep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/images ${CMAKE_SOURCE_DIR}/resources/btn
  ${CMAKE_SOURCE_DIR}/resources/manual
  DESTINATION ${CMAKE_INSTALL_DATADIR}/pursekeep
  PATTERN _custom EXCLUDE)
install(FILES ${DESKTOP_DIR}/${PURSEKEEP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_DIR}/${PURSEKEEP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DESKTOP_DIR}/${PURSEKEEP_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${PURSEKEEP_APP_ID}.xml)
foreach(size 48 128 256)
  install(FILES ${DESKTOP_DIR}/pursekeep-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PURSEKEEP_APP_ID}.png)
endforeach()
install(FILES ${DESKTOP_DIR}/pursekeep.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${PURSEKEEP_APP_ID}.svg)

# The man page and the changelog go compressed, as Debian keeps them.
set(PURSEKEEP_PACKED ${CMAKE_BINARY_DIR}/packed)
add_custom_command(OUTPUT ${PURSEKEEP_PACKED}/pursekeep.1.gz ${PURSEKEEP_PACKED}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PURSEKEEP_PACKED}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/generated/pursekeep.1 ${PURSEKEEP_PACKED}/pursekeep.1
  COMMAND ${CMAKE_COMMAND} -E copy ${DESKTOP_DIR}/changelog ${PURSEKEEP_PACKED}/changelog
  COMMAND gzip -9nf ${PURSEKEEP_PACKED}/pursekeep.1 ${PURSEKEEP_PACKED}/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/generated/pursekeep.1 ${DESKTOP_DIR}/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(pursekeep_packed ALL DEPENDS ${PURSEKEEP_PACKED}/pursekeep.1.gz ${PURSEKEEP_PACKED}/changelog.gz)
install(FILES ${PURSEKEEP_PACKED}/pursekeep.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${DESKTOP_DIR}/copyright ${PURSEKEEP_PACKED}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pursekeep)
install(FILES ${DESKTOP_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pursekeep)

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pursekeep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pursekeep developers")
set(CPACK_PACKAGE_CONTACT "The Pursekeep developers <pursekeep@pursekeep.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household budgeting for the desktop")
# CPack puts the summary first and indents these lines, a blank one as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pursekeep runs a household's money against a yearly budget: bank accounts,
income and outgoing items with the budget of each, plain and split
transactions, and bank statements imported from OFX, QIF and CSV files.

It shows the year to date against the budget as a table, graphs and pie
charts, the annual budget and a week-by-week forecast to the year's end, all
printable. The data lives in one encrypted file in the user's own folder,
can be backed up into a password zip archive, and the program can be locked
with a password.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pursekeep.example/")
# The libraries the program links come from dpkg-shlibdeps; what it loads at run
# time without linking (the window system's plugins, the fonts it draws with)
# is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
