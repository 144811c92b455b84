# Installation and desktop integration of the programs, and the tests that need the built programs
# themselves. Included last from the top CMakeLists.
include(GNUInstallDirs)

# The data folder an installed program finds beside its bin folder (AppFolders' InstallDataDirFor).
set(VAPRA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vapra)

# A build tree looks like an installation to its programs: build/<x>/src/{cli,app}/ are their folders,
# so build/<x>/src/share/vapra is where they look, and the source tree's data folder is linked there.
# No path of the source tree is compiled into a program.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/src/share)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/src/share/vapra SYMBOLIC)

install(TARGETS vapra-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${VAPRA_INSTALL_DATADIR})

if(TARGET vapra)
  install(TARGETS vapra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  # The desktop entry names the installed program by its full path, known only at install time
  # (cmake --install --prefix may differ from the configured prefix).
  install(CODE "
    set(vapra_bin \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vapra\")
    file(READ \"${CMAKE_SOURCE_DIR}/desktop/org.vantrel.Vapra.desktop.in\" entry)
    string(REPLACE \"@VAPRA_BIN@\" \"\${vapra_bin}\" entry \"\${entry}\")
    set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/org.vantrel.Vapra.desktop\")
    message(STATUS \"Installing: \${target}\")
    file(WRITE \"\${target}\" \"\${entry}\")
    # A prefix of the user's own (no DESTDIR staging) gets its MIME cache, so *.sqx is known at once.
    find_program(update_mime update-mime-database)
    if(update_mime AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
      execute_process(COMMAND \${update_mime} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    endif()
  ")
endif()

if(BUILD_TESTING AND TARGET vapra_test_app_automation)
  target_link_libraries(vapra_test_app_automation PRIVATE vapra_app)
  # The automation tests start the real program too.
  target_compile_definitions(vapra_test_app_automation PRIVATE VAPRA_PROGRAM="$<TARGET_FILE:vapra>")
  add_dependencies(vapra_test_app_automation vapra)
endif()
