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

# A prefix of the user's own (no DESTDIR staging) gets its MIME cache, so *.sqx is known at once;
# packages leave that to the system's triggers.
find_program(VAPRA_UPDATE_MIME update-mime-database)
if(VAPRA_UPDATE_MIME AND "$ENV{DESTDIR}" STREQUAL "")
  # Its note that a private prefix is not on the data search path is no failure.
  execute_process(COMMAND "${VAPRA_UPDATE_MIME}" "${CMAKE_INSTALL_PREFIX}/${VAPRA_DATADIR}/mime"
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(WARNING "update-mime-database failed: ${errors}")
  endif()
endif()
