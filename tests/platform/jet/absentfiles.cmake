# Without the real Jet files the tests that read them are skipped, each
# saying what is missing, and the rest pass; under CI their absence fails.
# Run with TEST (test_platform_jet), FUZZ (fuzz_jet_import), EMPTY (a
# folder without the files) and PROGRAM_DIR.
file(MAKE_DIRECTORY "${EMPTY}")
set(line "needs the Jet test files jet3-nwind.mdb, jet4-datetest.mdb")

function(run out_rc out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "RUMO_JET_FIXTURES=${EMPTY}" "RUMO_PROGRAM_DIR=${PROGRAM_DIR}"
    ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

run(rc text --unset=CI "${TEST}")
string(FIND "${text}" "${line}" at)
string(FIND "${text}" "[  SKIPPED ] JetDamaged.DamagedCopiesAreReportedAndLeaveNothingBehind" skipped)
if(NOT rc EQUAL 0 OR at LESS 0 OR skipped LESS 0)
  message(FATAL_ERROR "without the files: exit ${rc}, expected 0 with the tests skipped:\n${text}")
endif()

run(rc text CI=true "${TEST}")
string(FIND "${text}" "${line}" at)
if(rc EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "without the files under CI: exit ${rc}, expected a failure that names them:\n${text}")
endif()

# What counts as CI: any value but false or 0 (CI services set true or 1).
foreach(ci 1 yes TRUE)
  run(rc text CI=${ci} "${TEST}" --gtest_filter=JetDamaged.*)
  if(rc EQUAL 0)
    message(FATAL_ERROR "without the files under CI=${ci}: exit 0, expected a failure:\n${text}")
  endif()
endforeach()
foreach(ci false FALSE 0 "")
  run(rc text "CI=${ci}" "${TEST}" --gtest_filter=JetDamaged.*)
  string(FIND "${text}" "[  SKIPPED ] JetDamaged.DamagedCopiesAreReportedAndLeaveNothingBehind" skipped)
  if(NOT rc EQUAL 0 OR skipped LESS 0)
    message(FATAL_ERROR "without the files, CI=${ci}: exit ${rc}, expected 0 with the tests skipped:\n${text}")
  endif()
endforeach()

run(rc text --unset=CI "${FUZZ}" --inputs 1)
string(FIND "${text}" "fuzz: skipped: ${line}" at)
if(NOT rc EQUAL 77 OR at LESS 0)
  message(FATAL_ERROR "the fuzz driver without the files: exit ${rc}, expected the skip code 77:\n${text}")
endif()
run(rc text CI=1 "${FUZZ}" --inputs 1)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the fuzz driver without the files under CI=1: exit ${rc}, expected 1:\n${text}")
endif()
