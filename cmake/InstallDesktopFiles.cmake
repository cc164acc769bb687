# Runs during installation (see Install.cmake): writes the desktop entry and the D-Bus service
# file for the prefix being installed to and installs them.

function(fw_install_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

fw_install_path(fw_bindir "${FW_BINDIR}")
fw_install_path(fw_datadir "${FW_DATADIR}")
set(fw_program "${fw_bindir}/forkwright")

if(fw_program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(FW_EXEC "${fw_program}")
  set(FW_DBUS_EXEC "${fw_program}")
else()
  # A prefix such as a home folder with a space: a quoted Exec word. In a desktop entry the
  # quoting escapes are written once more for the key file, so one backslash becomes four.
  set(quoted "${fw_program}")
  string(REPLACE "\\" "\\\\\\\\" quoted "${quoted}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" quoted "${quoted}")
  endforeach()
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(FW_EXEC "\"${quoted}\"")
  # The session bus splits Exec like a shell: single quotes, with ' written as '\''.
  string(REPLACE "'" "'\\''" quoted "${fw_program}")
  set(FW_DBUS_EXEC "'${quoted}'")
endif()

set(fw_id app.forkwright.Forkwright)
configure_file("${FW_DATA_SOURCE_DIR}/${fw_id}.desktop.in" "${FW_DATA_BINARY_DIR}/${fw_id}.desktop" @ONLY)
configure_file("${FW_DATA_SOURCE_DIR}/${fw_id}.service.in" "${FW_DATA_BINARY_DIR}/${fw_id}.service" @ONLY)
file(INSTALL DESTINATION "${fw_datadir}/applications" TYPE FILE FILES "${FW_DATA_BINARY_DIR}/${fw_id}.desktop")
file(INSTALL DESTINATION "${fw_datadir}/dbus-1/services" TYPE FILE FILES "${FW_DATA_BINARY_DIR}/${fw_id}.service")

# GIO finds the handlers of a link type through the folder's mimeinfo.cache, not the entries
# themselves: without it Forkwright would not be offered for web links. Packagers (DESTDIR) leave
# this to the package manager's triggers.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(FW_UPDATE_DESKTOP_DATABASE update-desktop-database)
  if(FW_UPDATE_DESKTOP_DATABASE)
    execute_process(COMMAND "${FW_UPDATE_DESKTOP_DATABASE}" -q "${fw_datadir}/applications")
  else()
    message(STATUS "update-desktop-database (desktop-file-utils) is missing: run it on "
                   "${fw_datadir}/applications so that Forkwright is offered for web links")
  endif()
endif()
