# Desktop integration installed beside the programs (src/app installs those): the desktop entry,
# the D-Bus activation file and the icon. The entry and the service file name the program by its
# absolute path under the prefix in force at install time (`cmake --install --prefix` included),
# so they are written during installation rather than when configuring.
include(GNUInstallDirs)

install(CODE "
  set(FW_DATA_SOURCE_DIR \"${PROJECT_SOURCE_DIR}/data\")
  set(FW_DATA_BINARY_DIR \"${PROJECT_BINARY_DIR}/data\")
  set(FW_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(FW_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopFiles.cmake\")
")
install(FILES ${PROJECT_SOURCE_DIR}/data/app.forkwright.Forkwright.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
