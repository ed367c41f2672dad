# `cmake --install` lays the game out as a desktop program (executables, the design data under
# share/pawstreet where the executables look for it, a desktop entry, an icon and man pages), and
# CPack turns the same layout into a Debian package.
include(GNUInstallDirs)

install(TARGETS pawstreet pawstreet-data pawstreet-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pawstreet-window pawstreet-remote LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pawstreet)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${CMAKE_INSTALL_DATADIR}/pawstreet")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/pawstreet.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/pawstreet.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/pawstreet.6" "${CMAKE_SOURCE_DIR}/packaging/pawstreet-data.6"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pawstreet)
set(CPACK_PACKAGE_VENDOR "Pawstreet")
set(CPACK_PACKAGE_CONTACT "Pawstreet developers <dev@pawstreet.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle clicker game of a band of cats busking in the street")
set(CPACK_PACKAGE_INSTALL_DIRECTORY pawstreet)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the executables' own links; the Korean font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum")
include(CPack)
