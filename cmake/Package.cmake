# The Debian package: `cpack -G DEB` in a build folder (`make package` from a release build). It installs
# to /usr; its library dependencies are found by dpkg-shlibdeps from what the programs link.
# Every Debian package carries its copyright and, compressed without a time stamp, its changelog.
set(VAPRA_DEB_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vapra)
execute_process(COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${VAPRA_DEB_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vapra)
set(CPACK_PACKAGE_VENDOR Vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantrel <support@vantrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rating and sizing of finned-tube steam heating coils")
# Debian wants the long description's lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Vapra rates finned-tube steam heating coils: from the coil's construction,\n"
    "the entering air, the airflow and the steam it finds the heating duty, the\n"
    "leaving air, the steam and condensate flow and the pressure drops, or sizes\n"
    "the coil for a duty. The package holds the desktop program vapra, the\n"
    "command line tool vapra-cli and the psychrometric chart program moistra.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vantrel.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plugin for X11 and Wayland is loaded at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog)
