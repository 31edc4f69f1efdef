# make install and the Debian package: the binary in bin/ (games/ for Debian), the game's data in
# share/games/brakestorm/ (the game finds it from the binary's own folder), a desktop entry, icons, AppStream
# metadata and a man page.
include(GNUInstallDirs)

set(BRAKESTORM_HOMEPAGE "https://brakestorm.org" CACHE STRING "Home page in the AppStream data")
# AppStream shows screenshots from the web only: the pictures of docs/screenshots/ published here.
set(BRAKESTORM_SCREENSHOT_URL "${BRAKESTORM_HOMEPAGE}/screenshots" CACHE STRING
  "Web folder holding the files of docs/screenshots/")
set(BRAKESTORM_APPSTREAM_ID org.brakestorm.brakestorm)

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/brakestorm.metainfo.xml.in ${PACKAGING_OUT}/${BRAKESTORM_APPSTREAM_ID}.metainfo.xml @ONLY)

# Icons painted by the game's own picture code, the man page from its own option list.
add_executable(brakestorm_icons tools/make_icons.cpp)
target_link_libraries(brakestorm_icons PRIVATE game PkgConfig::STB)
add_executable(brakestorm_manpage tools/make_manpage.cpp)
target_link_libraries(brakestorm_manpage PRIVATE app)
# The README's controls table from the game's table of controls (`make readme-controls`).
add_executable(brakestorm_controls_table tools/write_controls_table.cpp)
target_link_libraries(brakestorm_controls_table PRIVATE game)
set(ICON_SIZES 16 32 48 64 128 256)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${PACKAGING_OUT}/icons/${size}x${size}/brakestorm.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND brakestorm_icons ${PACKAGING_OUT}/icons ${ICON_SIZES}
  DEPENDS brakestorm_icons VERBATIM)
# Man pages are kept compressed, without a timestamp in the gzip header.
add_custom_command(OUTPUT ${PACKAGING_OUT}/brakestorm.6.gz
  COMMAND brakestorm_manpage ${PACKAGING_OUT}/brakestorm.6
  COMMAND gzip -9nf ${PACKAGING_OUT}/brakestorm.6
  DEPENDS brakestorm_manpage VERBATIM)
add_custom_target(brakestorm_packaging ALL DEPENDS ${ICON_FILES} ${PACKAGING_OUT}/brakestorm.6.gz)

install(TARGETS brakestorm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Game data under share/games as Debian games keep it, apart from every folder the game writes.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/brakestorm)
# The entry names the binary by its full path under the prefix given at install time: /usr/games is not
# on every PATH (root's, some session managers').
install(CODE "
  file(READ \"${CMAKE_SOURCE_DIR}/packaging/brakestorm.desktop.in\" entry)
  string(REPLACE \"@BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\" entry \"\${entry}\")
  file(WRITE \"${PACKAGING_OUT}/brakestorm.desktop\" \"\${entry}\")")
install(FILES ${PACKAGING_OUT}/brakestorm.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ICON_SIZES})
  install(FILES ${PACKAGING_OUT}/icons/${size}x${size}/brakestorm.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PACKAGING_OUT}/${BRAKESTORM_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/brakestorm.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brakestorm)
