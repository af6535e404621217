# Run at every build (cmake -P): writes OUT, the version and the build the programs print
# for --version, and touches it only when they changed, so that nothing rebuilds for nothing.
# The build is the commit the sources are at (with "-dirty" for uncommitted changes), or
# "unknown" outside a git checkout.
set(build "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SRC} describe --always --dirty --abbrev=10
                  OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND described)
    set(build "${described}")
  endif()
endif()
set(text "// Written by cmake/build_info.cmake at build time.\n#pragma once\n#define MORVATH_VERSION \"${VERSION}\"\n#define MORVATH_BUILD \"${build}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
