# The browser game: the web entry point over the SDL back end and the game library.
# The page (src/app/web/index.html, put beside it by scripts/build-web) loads morvath.js, which fetches morvath.wasm and morvath.data (the
# compiled assets, at /assets).
set(MORVATH_WEB_ASSETS "" CACHE PATH "Compiled asset folder to pack (built by the host's assetc)")
if(NOT EXISTS "${MORVATH_WEB_ASSETS}/.stamp")
  message(FATAL_ERROR "MORVATH_WEB_ASSETS (${MORVATH_WEB_ASSETS}) is no compiled asset folder")
endif()

# The state dump is the same one the headless scripts write; the browser test reads it.
file(GLOB MORVATH_WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp src/platform/web/*.cpp src/app/game/state_dump*.cpp)
add_executable(morvath ${MORVATH_WEB_SOURCES})
target_link_libraries(morvath PRIVATE morvath_warnings)
target_link_libraries(morvath PRIVATE morvath_sdl)
set(MORVATH_WEB_PAGE ${CMAKE_SOURCE_DIR}/src/app/web)
target_link_options(morvath PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_morvath_state,_morvath_back,_morvath_upright"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  # SDL's audio resumes the browser's audio context at the first tap and calls back through
  # dynCall; the names start with '$', which no build tool passes through unharmed, hence a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MORVATH_WEB_PAGE}/library_funcs.json
  --js-library ${MORVATH_WEB_PAGE}/library_pixels.js
  --pre-js ${MORVATH_WEB_PAGE}/pre.js
  --preload-file ${MORVATH_WEB_ASSETS}@/assets
  --exclude-file ${MORVATH_WEB_ASSETS}/.stamp)
set_target_properties(morvath PROPERTIES SUFFIX ".js" LINK_DEPENDS "${MORVATH_WEB_PAGE}/pre.js;${MORVATH_WEB_PAGE}/library_pixels.js;${MORVATH_WEB_ASSETS}/.stamp")
