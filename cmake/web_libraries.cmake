# The browser build (Emscripten): the libraries the game links come from MORVATH_WEB_DEPS,
# where scripts/build-web compiled them for wasm, under the names the desktop build finds
# through pkg-config, so the game library is declared once for both.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MORVATH_WEB needs the Emscripten toolchain (use scripts/build-web)")
endif()
set(MORVATH_WEB_DEPS "" CACHE PATH "Prefix of the C libraries built for the browser")
if(NOT EXISTS "${MORVATH_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "MORVATH_WEB_DEPS (${MORVATH_WEB_DEPS}) holds no libraries built for the browser")
endif()

# em++ is clang: its name for GCC's -Wshadow=local.
list(TRANSFORM MORVATH_WARNINGS REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")

# The records' decoder reports bad text by throwing; the browser build must catch it too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(morvath_web_library name include)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${MORVATH_WEB_DEPS}/lib/lib${lib}.a")  # by path: a -l flag would turn on a port
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${include}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
morvath_web_library(PkgConfig::PNG "${MORVATH_WEB_DEPS}/include" png z)
morvath_web_library(PkgConfig::FREETYPE "${MORVATH_WEB_DEPS}/include/freetype2" freetype z)
# SDL's own folder first: emcc puts its SDL 1 headers on the path before ours otherwise.
morvath_web_library(PkgConfig::SDL2 "${MORVATH_WEB_DEPS}/include/SDL2" SDL2_mixer SDL2)

# nlohmann-json is headers only: the host's copy serves, seen through a folder of its own so
# that no other host header reaches the wasm compile.
find_path(MORVATH_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT MORVATH_NLOHMANN_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found (apt-get install nlohmann-json3-dev)")
endif()
set(MORVATH_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${MORVATH_WEB_HOST_INCLUDE})
file(CREATE_LINK ${MORVATH_NLOHMANN_DIR}/nlohmann ${MORVATH_WEB_HOST_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${MORVATH_WEB_HOST_INCLUDE})
