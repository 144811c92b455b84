# Installation and desktop integration of the programs, and the tests that need the built programs
# themselves. Included last from the top CMakeLists.
include(GNUInstallDirs)

# The data folder an installed program finds beside its bin folder (AppFolders' InstallDataDirFor).
set(VAPRA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vapra)

# A build tree looks like an installation to its programs: build/<x>/src/{cli,app}/ are their folders,
# so build/<x>/src/share/vapra is where they look. The data are copied there on every build, not
# linked: the programs write their catalogue back, and a build must never change the source tree.
# No path of the source tree is compiled into a program.
set(VAPRA_BUILD_DATADIR ${CMAKE_BINARY_DIR}/src/share/vapra)
if(IS_SYMLINK ${VAPRA_BUILD_DATADIR})
  file(REMOVE ${VAPRA_BUILD_DATADIR}) # the link of earlier build trees
endif()
add_custom_target(vapra_build_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${VAPRA_BUILD_DATADIR}
  COMMENT "Copying the data folder into the build tree")
foreach(program vapra-cli vapra moistra)
  if(TARGET ${program})
    add_dependencies(${program} vapra_build_data)
  endif()
endforeach()

install(TARGETS vapra-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${VAPRA_INSTALL_DATADIR})

if(TARGET vapra)
  # The windows' icon, compiled in so that every build and prefix shows it.
  qt_add_resources(vapra vapra_icon PREFIX /vapra BASE ${CMAKE_SOURCE_DIR}/desktop
                   FILES ${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.svg)
  install(TARGETS vapra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  # The software centres' listing (AppStream).
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The desktop entry and the MIME cache are made at install time (InstallDesktopEntry.cmake).
  install(CODE "set(VAPRA_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.desktop.in\")
    set(VAPRA_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(VAPRA_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
endif()

include(cmake/Package.cmake)

if(BUILD_TESTING AND TARGET vapra_test_app_automation)
  # The automation tests start the real program too.
  target_compile_definitions(vapra_test_app_automation PRIVATE VAPRA_PROGRAM="$<TARGET_FILE:vapra>")
  add_dependencies(vapra_test_app_automation vapra)
endif()

# The installed program in a real X server (Xvfb, openbox, xdotool, wmctrl). Not under the sanitizers:
# it runs a whole desktop process, whose libraries' leaks are not this program's.
if(BUILD_TESTING AND TARGET vapra AND NOT VAPRA_SANITIZE)
  add_test(NAME installed_program_smoke COMMAND ${CMAKE_SOURCE_DIR}/scripts/smoke-installed.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(installed_program_smoke PROPERTIES TIMEOUT 180)
endif()

# The Debian package of this build, checked as an installing user meets it (about 10 s).
find_program(VAPRA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BUILD_TESTING AND TARGET vapra AND NOT VAPRA_SANITIZE AND VAPRA_DPKG_SHLIBDEPS)
  add_test(NAME debian_package COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(debian_package PROPERTIES TIMEOUT 120)
endif()
