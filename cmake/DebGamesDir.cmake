# CPack pre-build step for the .deb: Debian keeps game binaries in /usr/games, so the staged binary moves
# there from bin/ (the game finds its data from ../share/brakestorm either way). /usr/games is not on
# every PATH (root's, some session managers'), so the menu entry names the binary by its full path.
file(GLOB staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/brakestorm")
if(NOT staged)
  message(FATAL_ERROR "no staged bin/brakestorm under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
get_filename_component(bindir "${staged}" DIRECTORY)
get_filename_component(prefix "${bindir}" DIRECTORY)
file(MAKE_DIRECTORY "${prefix}/games")
file(RENAME "${staged}" "${prefix}/games/brakestorm")
file(GLOB left "${bindir}/*")
if(NOT left)
  file(REMOVE_RECURSE "${bindir}")
endif()

set(entry "${prefix}/share/applications/brakestorm.desktop")
file(READ "${entry}" text)
string(REGEX REPLACE "\nExec=brakestorm" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/brakestorm" text "${text}")
file(WRITE "${entry}" "${text}")
