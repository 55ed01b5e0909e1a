# Writes the desktop entry of an install: run by install(CODE) with
# TEMPLATE, PREFIX (the install prefix) and OUT set. The entry names the
# installed program and icon by their absolute paths, so that it works
# wherever the program folder is.
function(rumo_desktop_string out value)
  # A string value of a desktop entry: the backslash is its escape.
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Exec: the program's path quoted, with the characters that quoting and the
# field codes give a meaning escaped, then escaped again as a string value.
set(exec "${PREFIX}/PrjRumo2")
string(REPLACE "\\" "\\\\" exec "${exec}")
foreach(c "\"" "`" "$")
  string(REPLACE "${c}" "\\${c}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "${exec}")
rumo_desktop_string(RUMO_DESKTOP_EXEC "\"${exec}\"")
rumo_desktop_string(RUMO_DESKTOP_PATH "${PREFIX}")
rumo_desktop_string(RUMO_DESKTOP_ICON "${PREFIX}/share/icons/hicolor/256x256/apps/prjrumo2.png")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
