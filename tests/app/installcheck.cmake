# An install into a folder with a blank in its name: the program folder, a
# desktop entry that desktop-file-validate accepts and that names the
# installed program and icon, the build's program folder holding the same
# tree, and (unless configured otherwise) binaries without symbols. Run with
# BUILD (the build tree), PROGRAM_DIR (its program folder), DEST and STRIP.
file(REMOVE_RECURSE "${DEST}")
set(prefix "${DEST}/Rumo program")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the install failed: ${rc}")
endif()

set(entry "${prefix}/share/applications/prjrumo2.desktop")
foreach(f "${prefix}/PrjRumo2" "${prefix}/PrjRumo2Stage" "${entry}"
    "${prefix}/share/icons/hicolor/256x256/apps/prjrumo2.png")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The build lays out the same program folder: nothing beside the program's
# own files (the build-time helpers are in build/tools).
file(GLOB built RELATIVE "${PROGRAM_DIR}" "${PROGRAM_DIR}/*")
file(GLOB installed RELATIVE "${prefix}" "${prefix}/*")
list(REMOVE_ITEM installed share)
list(SORT built)
list(SORT installed)
if(NOT built STREQUAL installed)
  message(FATAL_ERROR "the program folder ${PROGRAM_DIR} holds ${built}; the install holds ${installed}")
endif()

find_program(validate desktop-file-validate)
if(NOT validate)
  message(FATAL_ERROR "desktop-file-validate is not installed (scripts/setup installs desktop-file-utils)")
endif()
execute_process(COMMAND "${validate}" "${entry}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc OR out)
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(READ "${entry}" text)
foreach(line "Exec=\"${prefix}/PrjRumo2\"" "Icon=${prefix}/share/icons/hicolor/256x256/apps/prjrumo2.png"
    "Path=${prefix}")
  string(FIND "${text}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}:\n${text}")
  endif()
endforeach()

find_program(readelf readelf)
if(readelf)
  execute_process(COMMAND "${readelf}" -S --wide "${prefix}/PrjRumo2" OUTPUT_VARIABLE sections)
  string(FIND "${sections}" ".debug_info" debug)
  if(STRIP AND NOT debug LESS 0)
    message(FATAL_ERROR "the installed program was not stripped")
  elseif(NOT STRIP AND debug LESS 0)
    message(FATAL_ERROR "the installed program lost its symbols although RUMO_INSTALL_STRIP is OFF")
  endif()
endif()
file(REMOVE_RECURSE "${DEST}")
