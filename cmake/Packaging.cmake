# The Debian package, made by CPack from the install rules: `cpack -G DEB` in a build folder
# (scripts/make-package.sh builds the release programs and runs it).
include(GNUInstallDirs)

set(FW_PACKAGE_MAINTAINER "Forkwright maintainers <maintainers@forkwright.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME forkwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "link router that opens each link in the right browser")
# The extended description; CPack puts the summary above it and indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Forkwright becomes the desktop's default web browser, so every http and https
link clicked in any application reaches it first. It finds the application
the link was clicked in, checks your ordered rules, and either opens the link
at once in the chosen browser, profile or private window, or shows a small
picker at the pointer.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Depends: exactly the shared libraries the programs link, as dpkg-shlibdeps finds them, plus
# Qt's X11 platform plugin, which Qt loads at run time rather than linking (no window without it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# No maintainer scripts: desktop-file-utils and the icon theme watch /usr/share/applications and
# /usr/share/icons/hicolor with dpkg file triggers and refresh the desktop database and icon cache.

# dpkg and lintian want owner-writable, world-readable folders whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

# Every Debian package carries its copyright and changelog, the changelog compressed.
set(fw_docdir ${CMAKE_INSTALL_DATADIR}/doc/forkwright)
# The date honours SOURCE_DATE_EPOCH, for reproducible packages.
string(TIMESTAMP FW_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(FW_PACKAGE_VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/packaging/changelog > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(fw_package_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
file(READ ${PROJECT_SOURCE_DIR}/packaging/copyright fw_copyright)
file(READ ${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt fw_font_licence)
file(WRITE ${PROJECT_BINARY_DIR}/packaging/copyright "${fw_copyright}${fw_font_licence}")
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${fw_docdir})
# What lintian reports and why it does not apply, one reason per tag in the file itself. Beyond
# that it has only informational tags: hardening-no-bindnow (Debian's own default linker flags)
# and, for a debug build, hardening-no-fortify-functions (fortify needs optimisation).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME forkwright)

include(CPack)
