# Copies a template into the program folder only when no file is there yet:
# the program folder's files hold the user's business.
if(NOT EXISTS "${DEST}")
  get_filename_component(dir "${DEST}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}" "${DEST}")
  message(STATUS "Prepared ${DEST}")
endif()
