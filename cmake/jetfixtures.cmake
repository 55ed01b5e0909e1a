# The real Jet files of the tests (not part of the repository: README) live in
# shared/fixtures/jet beside the checkout or beside one of the folders above
# it; RUMO_JET_FIXTURES names another folder (at configure time, or in the
# environment of a test run). Without them their tests are skipped.
set(RUMO_JET_FIXTURES "" CACHE PATH "Folder of the Jet test files")
if(NOT RUMO_JET_FIXTURES OR NOT EXISTS ${RUMO_JET_FIXTURES}/jet3-nwind.mdb)
  set(RUMO_JET_FIXTURES "")
  set(dir ${PROJECT_SOURCE_DIR})
  while(NOT RUMO_JET_FIXTURES)
    if(EXISTS ${dir}/shared/fixtures/jet/jet3-nwind.mdb)
      set(RUMO_JET_FIXTURES ${dir}/shared/fixtures/jet)
    elseif(EXISTS ${dir}/../shared/fixtures/jet/jet3-nwind.mdb)
      get_filename_component(RUMO_JET_FIXTURES ${dir}/../shared/fixtures/jet ABSOLUTE)
    else()
      get_filename_component(parent ${dir} DIRECTORY)
      if(parent STREQUAL dir)
        break()
      endif()
      set(dir ${parent})
    endif()
  endwhile()
endif()
