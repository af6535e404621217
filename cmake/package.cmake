# The desktop release: the icons, the desktop entry and the AppStream metadata beside the
# programs and assets that install() already names, and `cmake --build build --target
# package`, which makes a Debian package of them with CPack. Its dependencies are what
# dpkg-shlibdeps (dpkg-dev, with `file` for CPack) finds the programs linked against.

# The icons are drawn by assetc from the game's own art.
set(MORVATH_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(MORVATH_ICON_SIZES 32 48 64 128 256 512)
set(MORVATH_ICON_FILES "")
foreach(size ${MORVATH_ICON_SIZES})
  list(APPEND MORVATH_ICON_FILES ${MORVATH_ICON_DIR}/morvath_${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${MORVATH_ICON_FILES}
  COMMAND assetc --in ${CMAKE_SOURCE_DIR}/assets --icons ${MORVATH_ICON_DIR}
  DEPENDS assetc ${CMAKE_SOURCE_DIR}/assets/emblems/emblems.spr ${CMAKE_SOURCE_DIR}/assets/palettes/master.pal
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${MORVATH_ICON_FILES})

foreach(size ${MORVATH_ICON_SIZES})
  install(FILES ${MORVATH_ICON_DIR}/morvath_${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME morvath.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/morvath.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/morvath.metainfo.xml DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvath)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based dungeon crawler")
set(CPACK_PACKAGE_DESCRIPTION "Take a Berserker, a Huntress or a Cleric from the village down through
twenty-five depths of a turn-based dungeon, with the mouse, the keyboard or a game
controller. Includes morvath-cli, the game's inspection and simulation tools.")
set(CPACK_PACKAGE_CONTACT "Morvath developers <morvath@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
