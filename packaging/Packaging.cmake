# What a Debian package of PETALYS holds beyond the program and its pictures: the menu entry,
# the SVG and PNG icons, the manual page, the AppStream metadata, the
# licence and the changelog; and the package itself:
#   cmake --preset package && cmake --build --preset package && cpack --preset package
# makes build/package/petalys_<version>_<arch>.deb, installing to /usr.

set(PETALYS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PETALYS_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(PETALYS_APPSTREAM_ID example.petalys.petalys)

# The menu entry and its icon.
install(FILES ${PETALYS_PACKAGING_DIR}/petalys.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PETALYS_PACKAGING_DIR}/petalys.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# ---------------------------------------------------------------- files drawn or filled in
# The icon at the sizes menus ask for most, drawn by the same code as the window's icon.
add_executable(iconpng ${CMAKE_SOURCE_DIR}/tools/iconpng.cpp ${CMAKE_SOURCE_DIR}/host/Icon.cpp)
target_include_directories(iconpng PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(iconpng PRIVATE PNG::PNG)
set(PETALYS_ICON_SIZES 32 48 64 128 256)
set(petalys_packaging_outputs)
foreach(size IN LISTS PETALYS_ICON_SIZES)
  set(icon ${PETALYS_PACKAGING_OUT}/icons/${size}x${size}/petalys.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PETALYS_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND iconpng ${size} ${icon}
    DEPENDS iconpng
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND petalys_packaging_outputs ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${PETALYS_PACKAGING_DIR}/petalys.1.in ${PETALYS_PACKAGING_OUT}/petalys.1 @ONLY)
configure_file(${PETALYS_PACKAGING_DIR}/${PETALYS_APPSTREAM_ID}.metainfo.xml
               ${PETALYS_PACKAGING_OUT}/${PETALYS_APPSTREAM_ID}.metainfo.xml @ONLY)

# Compressed as Debian wants them, without a name or time stamp, so that a rebuild is identical.
find_program(PETALYS_GZIP gzip REQUIRED)
foreach(file petalys.1 changelog)
  if(file STREQUAL "changelog")
    set(source ${PETALYS_PACKAGING_DIR}/changelog)
  else()
    set(source ${PETALYS_PACKAGING_OUT}/${file})
  endif()
  add_custom_command(
    OUTPUT ${PETALYS_PACKAGING_OUT}/${file}.gz
    COMMAND ${PETALYS_GZIP} -9nc ${source} > ${PETALYS_PACKAGING_OUT}/${file}.gz
    DEPENDS ${source}
    COMMENT "Compressing ${file}")
  list(APPEND petalys_packaging_outputs ${PETALYS_PACKAGING_OUT}/${file}.gz)
endforeach()
add_custom_target(petalys_packaging_files ALL DEPENDS ${petalys_packaging_outputs})

# ---------------------------------------------------------------- install
install(FILES ${PETALYS_PACKAGING_OUT}/petalys.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PETALYS_PACKAGING_OUT}/${PETALYS_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PETALYS_PACKAGING_DIR}/copyright ${CMAKE_SOURCE_DIR}/LICENSE
              ${PETALYS_PACKAGING_OUT}/changelog.gz ${CMAKE_SOURCE_DIR}/docs/notes-enseignant.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---------------------------------------------------------------- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME petalys)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The PETALYS developers")
set(CPACK_PACKAGE_CONTACT "PETALYS maintainers <maintainers@users.noreply.c-seed-a5d6c428.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "botany lesson in French about flowers and how fruits form")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The booklet asks fontconfig for DejaVu Sans and DejaVu Sans Mono by name; the libraries' own
# dependencies bring them only as one of several alternatives. Added to the computed list.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
PETALYS is the third volume of the VERDISCAN botany series, re-created for
today's computers with the look, sound and feel of an IBM PC with a colour
graphics adapter: a two-colour screen, the colour text mode, PC-speaker sound
and keyboard menus.
.
A main menu offers three lessons made of framed pages and labelled drawings
(GENERALITES, FORMES, FLEURS), with contents and help, a glossary of 40 terms
and a clock. It also runs as a scripted session without a window, and prints
a booklet of its screens.")
include(CPack)

# ---------------------------------------------------------------- test
# Makes the package from this build and checks it (tests/packaging/deb_test.sh).
if(BUILD_TESTING)
  set(petalys_debugging_build)
  if(PETALYS_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(petalys_debugging_build debugging)
  endif()
  add_test(NAME deb_package
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/deb_test.sh ${CMAKE_CPACK_COMMAND}
                   ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/deb-test ${PROJECT_VERSION}
                   ${CMAKE_SOURCE_DIR} ${petalys_debugging_build})
  set_tests_properties(deb_package PROPERTIES LABELS install SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
