# What `cmake --install` puts where, and the Debian package made from it (cpack -G DEB).

set(RL_APP_ID com.ridgeline.game)
set(RL_SUMMARY "single-player first-person shooter")
set(RL_ICON_SIZES 16 32 48 64 128 256 512)

install(TARGETS ridgeline RUNTIME DESTINATION ${RL_BIN_DIR})
install(TARGETS ridgeline-game RUNTIME DESTINATION ${RL_GAME_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${RL_DATA_DIR}/content)
# The stamp and the contact sheet are for the build and for artists, not for players.
# A tree that borrows another tree's generated art (RIDGELINE_ASSETS_FROM) installs those files, not its link to them.
if(RIDGELINE_ASSETS_FROM)
  set(RL_INSTALLED_ASSETS ${RIDGELINE_ASSETS_FROM})
else()
  set(RL_INSTALLED_ASSETS ${CMAKE_BINARY_DIR}/assets)
endif()
install(DIRECTORY ${RL_INSTALLED_ASSETS}/ DESTINATION ${RL_DATA_DIR}/assets
        PATTERN .stamp EXCLUDE PATTERN contact_sheet.png EXCLUDE)

# The desktop entry names the binary by its installed path: games/ is on no user's PATH under a home prefix.
install(CODE "
  set(bin \"\${CMAKE_INSTALL_PREFIX}/${RL_BIN_DIR}/ridgeline\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/${RL_APP_ID}.desktop.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${RL_APP_ID}.desktop\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${RL_APP_ID}.desktop\")
")
install(FILES ${CMAKE_SOURCE_DIR}/dist/${RL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Icons carry the desktop id, so window, entry and icon match on every desktop.
foreach(size ${RL_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/assets/appicon/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${RL_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/${RL_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian's documentation: a machine-readable copyright, and the changelog and man page compressed as
# its tools expect (gzip -9, no name or time stamp, so the package is the same from build to build).
set(RL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/ridgeline)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright DESTINATION ${RL_DOC_DIR})
find_program(RL_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
                   COMMAND ${RL_GZIP} -9nc ${CMAKE_SOURCE_DIR}/dist/changelog > ${CMAKE_BINARY_DIR}/dist/changelog.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog VERBATIM)
# The man page is written from the binary's own --help, so the two never disagree.
find_program(RL_HELP2MAN help2man)
set(RL_DIST_OUTPUTS ${CMAKE_BINARY_DIR}/dist/changelog.gz)
if(RL_HELP2MAN)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/ridgeline.6.gz
                     COMMAND ${RL_HELP2MAN} --no-info --section=6 --source=Ridgeline
                             "--name=${RL_SUMMARY}" --include=${CMAKE_SOURCE_DIR}/dist/ridgeline.h2m
                             --output=${CMAKE_BINARY_DIR}/dist/ridgeline.6 ${RL_RUN_GAME}
                     COMMAND ${RL_GZIP} -9nf ${CMAKE_BINARY_DIR}/dist/ridgeline.6
                     DEPENDS ridgeline ${CMAKE_SOURCE_DIR}/dist/ridgeline.h2m VERBATIM)
  list(APPEND RL_DIST_OUTPUTS ${CMAKE_BINARY_DIR}/dist/ridgeline.6.gz)
  install(FILES ${CMAKE_BINARY_DIR}/dist/ridgeline.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no man page is installed")
endif()
# The store listing's screenshots (named in the metainfo), drawn by the game itself from a script.
set(RL_SHOTS_DIR ${CMAKE_BINARY_DIR}/dist/screenshots)
set(RL_SHOTS_STORE ${CMAKE_BINARY_DIR}/dist/screenshots.db)
add_custom_command(OUTPUT ${RL_SHOTS_DIR}/level.png
                   COMMAND ${CMAKE_COMMAND} -E rm -f ${RL_SHOTS_STORE} ${RL_SHOTS_STORE}-wal ${RL_SHOTS_STORE}-shm
                   COMMAND ${RL_RUN_GAME} --headless --prefs ${RL_SHOTS_STORE} --content ${CMAKE_SOURCE_DIR}/content
                           --assets ${CMAKE_BINARY_DIR}/assets --script ${CMAKE_SOURCE_DIR}/dist/screenshots.rls
                           --shots ${RL_SHOTS_DIR}
                   DEPENDS ridgeline ridgeline-level-pictures ${CMAKE_SOURCE_DIR}/dist/screenshots.rls
                   COMMENT "Drawing the store listing's screenshots with the game")
list(APPEND RL_DIST_OUTPUTS ${RL_SHOTS_DIR}/level.png)
add_custom_target(rl_dist ALL DEPENDS ${RL_DIST_OUTPUTS})
install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${RL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ridgeline)
set(CPACK_PACKAGE_VENDOR "The Ridgeline developers")
set(CPACK_PACKAGE_CONTACT "The Ridgeline developers <dev@ridgeline.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${RL_SUMMARY})
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Clear stories of levels against squads of soldiers that fight back, earn
cash, medals and up to three stars a level, buy weapons in the shop, claim
quests and follow your career statistics. Progress is saved on every change.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged under DESTDIR, so the install rules see the real prefix (the desktop entry names the binary by it).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ridgeline.example")
set(CPACK_STRIP_FILES ON)
# The shared libraries' packages and their lowest versions come from what the binary really calls
# (dpkg-shlibdeps); listed here is what it loads or reads without linking: the fonts it falls back to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Links open through xdg-open where it is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
