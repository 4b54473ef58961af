# What `cmake --install` puts where, and the Debian package made from it (cpack -G DEB).

set(RL_APP_ID com.ridgeline.game)
set(RL_ICON_SIZES 48 64 128 256 512)

install(TARGETS ridgeline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${RL_DATA_DIR}/content)
# The stamp and the contact sheet are for the build and for artists, not for players.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${RL_DATA_DIR}/assets
        PATTERN .stamp EXCLUDE PATTERN contact_sheet.png EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${RL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${RL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${RL_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/assets/appicon/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ridgeline.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ridgeline)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ridgeline RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ridgeline)
set(CPACK_PACKAGE_VENDOR "The Ridgeline developers")
set(CPACK_PACKAGE_CONTACT "The Ridgeline developers <dev@ridgeline.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player first-person shooter")
set(CPACK_PACKAGE_DESCRIPTION "Clear stories of levels against squads of soldiers, earn cash, medals and stars, \
buy weapons and claim quests. Code and generated art and sound under the MIT licence.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ridgeline.example")
# The libraries' run-time packages, at the versions the build asks for; the
# OpenGL ES and EGL loaders find the system's driver (Mesa on the desktop).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.18), libsdl2-ttf-2.0-0 (>= 2.0.18), libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, \
libgles2, libegl1, libsqlite3-0, libfontconfig1, libstdc++6, libc6, fonts-dejavu-core")
include(CPack)
