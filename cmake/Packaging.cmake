# Installation as a Debian desktop application and the .deb built by CPack
# (scripts/package). Programs go to bin/, the lamp pictures and the program
# icon to share/kx4host/image, where the installed program looks for them when
# no image/ folder stands beside it.
include(GNUInstallDirs)

set(KX4_APP_ID org.kx4host.kx4host)
set(KX4_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

set(KX4_PROGRAMS kx4host)
foreach(program kx4sim kx4cli)
  if(TARGET ${program})
    list(APPEND KX4_PROGRAMS ${program})
  endif()
endforeach()
install(TARGETS ${KX4_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB KX4_INSTALL_IMAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/image/*)
install(FILES ${KX4_INSTALL_IMAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kx4host/image)

install(FILES ${KX4_PACKAGING_DIR}/${KX4_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KX4_PACKAGING_DIR}/${KX4_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KX4_PACKAGING_DIR}/icons/${KX4_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${KX4_PACKAGING_DIR}/icons/${KX4_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${KX4_APP_ID}.png)
endforeach()

# Manual pages and the changelog compressed as Debian keeps them: gzip -9,
# without name and time stamp, so that the package reproduces.
find_program(GZIP gzip REQUIRED)
set(KX4_GZIPPED)
function(kx4_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(KX4_GZIPPED ${KX4_GZIPPED} ${output} PARENT_SCOPE)
endfunction()
foreach(program ${KX4_PROGRAMS})
  if(EXISTS ${KX4_PACKAGING_DIR}/man/${program}.1)
    kx4_gzip(${KX4_PACKAGING_DIR}/man/${program}.1 ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
kx4_gzip(${KX4_PACKAGING_DIR}/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man ${CMAKE_BINARY_DIR}/doc)
add_custom_target(kx4_gzipped ALL DEPENDS ${KX4_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${KX4_PACKAGING_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: Debian's own Qt packages, found by dpkg-shlibdeps; the platform
# plugins (xcb, wayland) are no library the programs link, so they are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kx4host)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kx4host developers <kx4host@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "host program for KX4S1A/S2AU motion controllers")
# CPack puts the summary first and indents these lines, an empty one as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kx4host talks to the 1-axis (KX4S1) and 2-axis (KX4S2) pulse-train motion
controllers of the KX4S1A/S2AU family over a serial port. It shows positions,
speeds, lamps and error codes, jogs and homes the axes, runs the programs
stored in the controller, and edits, uploads and downloads the parameters and
programs, which it also keeps in data files.

The controller simulator kx4sim is included, so that the program can be tried
without hardware.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
