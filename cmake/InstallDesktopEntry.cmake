# Runs at install time: the desktop entry names the installed program by its full path, which only the
# install step knows (cmake --install --prefix may differ from the configured prefix).
# In: VAPRA_DESKTOP_IN, VAPRA_BINDIR, VAPRA_DATADIR; CMAKE_INSTALL_PREFIX and $ENV{DESTDIR}.
set(bin "${CMAKE_INSTALL_PREFIX}/${VAPRA_BINDIR}/vapra")

# Exec quoting: inside double quotes '"', '`', '$' and '\' take a backslash; then, as in every string
# value of the file, each backslash is doubled; a literal '%' is written '%%'.
set(quoted "")
string(LENGTH "${bin}" n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last})
  string(SUBSTRING "${bin}" ${i} 1 c)
  if(c STREQUAL "\"" OR c STREQUAL "`" OR c STREQUAL "$")
    string(APPEND quoted "\\\\${c}")
  elseif(c STREQUAL "\\")
    string(APPEND quoted "\\\\\\\\")
  elseif(c STREQUAL "%")
    string(APPEND quoted "%%")
  else()
    string(APPEND quoted "${c}")
  endif()
endforeach()

file(READ "${VAPRA_DESKTOP_IN}" entry)
string(REPLACE "@VAPRA_EXEC@" "\"${quoted}\"" entry "${entry}")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VAPRA_DATADIR}/applications/org.vantrel.Vapra.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")

# A prefix of the user's own (no DESTDIR staging) gets its MIME and desktop caches, so that *.sqx is
# known and opens in Vapra at once; packages leave that to the system's triggers. Their notes that a
# private prefix is not on the data search path are no failure.
find_program(VAPRA_UPDATE_MIME update-mime-database)
find_program(VAPRA_UPDATE_DESKTOP update-desktop-database)
if("$ENV{DESTDIR}" STREQUAL "")
  foreach(update IN ITEMS "${VAPRA_UPDATE_MIME};mime" "${VAPRA_UPDATE_DESKTOP};applications")
    list(GET update 0 tool)
    list(GET update 1 folder)
    if(tool)
      execute_process(COMMAND "${tool}" "${CMAKE_INSTALL_PREFIX}/${VAPRA_DATADIR}/${folder}"
                      RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
      if(NOT result EQUAL 0)
        message(WARNING "${tool} failed: ${errors}")
      endif()
    endif()
  endforeach()
endif()
