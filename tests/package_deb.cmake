# Builds the Debian package, unpacks it into a fresh root outside the source and
# build trees, and plays the installed binary headless to the menu from there.
# Arguments: -DBUILD=<build dir>
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message("SKIP: dpkg-deb is not installed (package dpkg), so the Debian package cannot be built or unpacked")
  return()
endif()

set(scratch /tmp)
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(scratch $ENV{TMPDIR})
endif()
string(RANDOM LENGTH 10 tag)
set(WORK ${scratch}/ridgeline-deb-${tag})
file(MAKE_DIRECTORY ${WORK}/out ${WORK}/unpacked)

# The scratch root holds a whole package twice over: it goes, pass or fail.
macro(fail message)
  file(REMOVE_RECURSE ${WORK})
  message(FATAL_ERROR "${message}")
endmacro()

# No compression: the test checks what goes in, not how small it gets.
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${WORK}/out --config ${BUILD}/CPackConfig.cmake
                        -D CPACK_DEBIAN_COMPRESSION_TYPE=none
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cpack failed:\n${out}${err}")
endif()
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  fail("expected one .deb in ${WORK}/out, found: ${debs}")
endif()
message("package: ${debs}")

execute_process(COMMAND ${DPKG_DEB} --field ${debs} Package Depends Recommends Section
                RESULT_VARIABLE rc OUTPUT_VARIABLE fields)
message("${fields}")
# The shared libraries come from what the binary links (with the versions dpkg-shlibdeps finds); the
# fonts are read, not linked, so they are named by hand.
foreach(needed "libsdl2-2.0-0 (>=" "libsdl2-ttf-2.0-0 (>=" "libsdl2-mixer-2.0-0" "libsdl2-image-2.0-0"
        "libsqlite3-0" "libgles2" "libfontconfig1" "libtinygltf" "libc6 (>=" "libstdc++6 (>=" "fonts-dejavu-core"
        "Recommends: xdg-utils" "Section: games")
  string(FIND "${fields}" "${needed}" at)
  if(at EQUAL -1)
    fail("the package's fields lack ${needed}")
  endif()
endforeach()

# Debian's own checker, where it is installed: no error and no warning at its default level (but for the
# test's own uncompressed data, above).
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --no-tag-display-limit --suppress-tags uses-no-compression-for-data-tarball ${debs} OUTPUT_VARIABLE said ERROR_VARIABLE ignored)
  message("lintian: ${said}")
  if(said MATCHES "(^|\n)[EW]: ")
    fail("lintian reports errors or warnings:\n${said}")
  endif()
else()
  message("lintian is not installed (package lintian): the package is not checked against Debian's rules")
endif()

execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${WORK}/unpacked RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("dpkg-deb -x failed: ${err}")
endif()
set(prefix ${WORK}/unpacked/usr)
foreach(file games/ridgeline share/games/ridgeline/content/settings.json share/games/ridgeline/content/scenes/Menu.json
        share/games/ridgeline/assets/ui/splash.png share/applications/com.ridgeline.game.desktop
        share/metainfo/com.ridgeline.game.metainfo.xml share/icons/hicolor/16x16/apps/com.ridgeline.game.png
        share/icons/hicolor/512x512/apps/com.ridgeline.game.png share/icons/hicolor/scalable/apps/com.ridgeline.game.svg
        share/doc/ridgeline/copyright share/doc/ridgeline/changelog.gz)
  if(NOT EXISTS ${prefix}/${file})
    fail("the package lacks ${file}")
  endif()
endforeach()

# The script lives in the scratch folder too; the run starts there, away from both trees.
file(READ ${prefix}/share/applications/com.ridgeline.game.desktop entry)
if(NOT entry MATCHES "\nExec=/usr/games/ridgeline\n" OR NOT entry MATCHES "\nIcon=com.ridgeline.game\n")
  fail("the desktop entry does not name the installed binary and the icon by the desktop id:\n${entry}")
endif()
set(data ${prefix}/share/games/ridgeline)
file(WRITE ${WORK}/to_menu.rls "# Installed game, started from its unpacked root.
expect-log \"Content from ${data}/content, art and sound from ${data}/assets\"
click AdsManager/GDPR/Panel/PersonalButton
until-scene Menu 20
frames 70
expect-scene Menu
expect-text Canvas/MenuScreen/Header/CashCounter/CashText \"50\"
")
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK} XDG_DATA_HOME=${WORK}/data
                        ${prefix}/games/ridgeline --headless --prefs ${WORK}/prefs.db --script ${WORK}/to_menu.rls
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  fail("the installed game did not reach the menu (exit ${rc})")
endif()
file(REMOVE_RECURSE ${WORK})
