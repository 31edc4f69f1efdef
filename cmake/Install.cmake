# make install and make package: the binary in bin/, the game's data in share/brakestorm/ (the game finds
# it from the binary's own folder), a desktop entry, icons, AppStream metadata, a man page and a .deb.
include(GNUInstallDirs)

set(BRAKESTORM_MAINTAINER "Brakestorm developers <maintainers@brakestorm.example>" CACHE STRING
  "Maintainer named in the Debian package and its changelog")
set(BRAKESTORM_HOMEPAGE "https://brakestorm.example" CACHE STRING "Home page in the package and AppStream data")
# AppStream shows screenshots from the web only: the pictures of docs/screenshots/ published here.
set(BRAKESTORM_SCREENSHOT_URL "${BRAKESTORM_HOMEPAGE}/screenshots" CACHE STRING
  "Web folder holding the files of docs/screenshots/")
set(BRAKESTORM_RELEASE_DATE "2026-12-23")
execute_process(COMMAND date -u -R -d "${BRAKESTORM_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE BRAKESTORM_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/brakestorm.metainfo.xml.in ${PACKAGING_OUT}/example.brakestorm.Brakestorm.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${PACKAGING_OUT}/changelog @ONLY)

# Icons painted by the game's own picture code, the man page from its own option list.
add_executable(brakestorm_icons tools/make_icons.cpp)
target_link_libraries(brakestorm_icons PRIVATE game PkgConfig::STB)
add_executable(brakestorm_manpage tools/make_manpage.cpp)
target_link_libraries(brakestorm_manpage PRIVATE app)
# The README's controls table from the game's table of controls (`make readme-controls`).
add_executable(brakestorm_controls_table tools/write_controls_table.cpp)
target_link_libraries(brakestorm_controls_table PRIVATE game)
set(ICON_SIZES 64 128 256)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${PACKAGING_OUT}/icons/${size}x${size}/brakestorm.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND brakestorm_icons ${PACKAGING_OUT}/icons ${ICON_SIZES}
  DEPENDS brakestorm_icons VERBATIM)
# Debian wants man pages and changelogs compressed without a timestamp.
add_custom_command(OUTPUT ${PACKAGING_OUT}/brakestorm.6.gz
  COMMAND brakestorm_manpage ${PACKAGING_OUT}/brakestorm.6
  COMMAND gzip -9nf ${PACKAGING_OUT}/brakestorm.6
  DEPENDS brakestorm_manpage VERBATIM)
add_custom_command(OUTPUT ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nc ${PACKAGING_OUT}/changelog > ${PACKAGING_OUT}/changelog.gz
  DEPENDS ${PACKAGING_OUT}/changelog)
add_custom_target(brakestorm_packaging ALL DEPENDS ${ICON_FILES} ${PACKAGING_OUT}/brakestorm.6.gz ${PACKAGING_OUT}/changelog.gz)

install(TARGETS brakestorm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brakestorm)
install(FILES packaging/brakestorm.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ICON_SIZES})
  install(FILES ${PACKAGING_OUT}/icons/${size}x${size}/brakestorm.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PACKAGING_OUT}/example.brakestorm.Brakestorm.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/brakestorm.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brakestorm)

# The suite installs into a scratch DESTDIR and plays the installed game from another folder.
add_test(NAME install.stage_and_play
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/run-install.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brakestorm)
set(CPACK_PACKAGE_VENDOR "Brakestorm developers")
set(CPACK_PACKAGE_CONTACT "${BRAKESTORM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "big-wheeled truck demolition game")
set(CPACK_PACKAGE_DESCRIPTION "Drive a big-wheeled truck in closed arenas and wreck the opponent trucks
that come in waves, thirty arena levels in three episodes, or drive ten stunt
courses to the finish. Garages for trucks and drivers, level grids and daily
bonuses between fights; keyboard, gamepad and mouse all play it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRAKESTORM_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is opened by path and SDL loads GL and EGL at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebGamesDir.cmake)
include(CPack)
