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

# rumo_bench(<name> SOURCES ... LIBS ...): a Google Benchmark executable.
function(rumo_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()
