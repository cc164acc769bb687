# forkwright(1), made by help2man from the program's own --help and --version, so the page
# never drifts from what the program says.
include(GNUInstallDirs)

find_program(FW_HELP2MAN help2man)
if(NOT FW_HELP2MAN)
  message(STATUS "help2man is missing (scripts/install-deps.sh installs it): no manual page")
  return()
endif()

set(fw_man ${PROJECT_BINARY_DIR}/man/forkwright.1)
add_custom_command(
  OUTPUT ${fw_man}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
  COMMAND ${FW_HELP2MAN} --no-info --section=1 --source=Forkwright
          "--name=route every link to the right browser and profile" --output=${fw_man} $<TARGET_FILE:forkwright>
  COMMAND gzip -9nf ${fw_man}
  DEPENDS forkwright forkwright-app
  COMMENT "Writing the manual page with help2man")
add_custom_target(fw_manual_page ALL DEPENDS ${fw_man}.gz)
install(FILES ${fw_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
