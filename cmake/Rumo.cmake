# rumo_library(<name> SOURCES ... LIBS ...): a static library of the program.
function(rumo_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# rumo_test(<name> SOURCES ... LIBS ...): one GoogleTest executable; widget
# tests run on the offscreen platform.
# Pass GUI for tests that need a QApplication; logic tests run without one.
function(rumo_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(A_GUI)
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest rumo_guitestmain)
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest rumo_testmain)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RUMO_PROGRAM_DIR=${RUMO_PROGRAM_DIR};RUMO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()

# rumo_killed_writer_test(<name> SOURCES ... WRITER <source> DEFINE <macro> LIBS ...):
# a test that kills a writing program again and again (testing_support::KilledWriter).
# The writer, <name>_writer, is built from <source> over the same LIBS; its path
# reaches the test in <macro>.
function(rumo_killed_writer_test name)
  cmake_parse_arguments(A "" "WRITER;DEFINE" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}_writer ${A_WRITER})
  set_target_properties(${name}_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name}_writer PRIVATE ${A_LIBS} Qt6::Core)
  rumo_test(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} rumo_testsupport)
  add_dependencies(${name} ${name}_writer)
  target_compile_definitions(${name} PRIVATE ${A_DEFINE}="$<TARGET_FILE:${name}_writer>")
endfunction()

# rumo_bench(<name> SOURCES ... LIBS ...): a Google Benchmark executable.
function(rumo_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()
