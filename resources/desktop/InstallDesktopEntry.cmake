# Runs at install time (cmake --install): writes the program entry
# com.quartzline.ventorix.desktop naming the installed executable, then
# refreshes the desktop's file-type and program caches where their tools
# exist. Expects VENTORIX_DESKTOP_SOURCE (this folder).
set(_prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# The Exec line quotes the path; inside the quotes \ " ` $ are escaped, and
# the entry file's own escaping doubles every backslash once more.
set(_exe "${CMAKE_INSTALL_PREFIX}/bin/Ventorix")
string(REPLACE "\\" "\\\\" _exe "${_exe}")
string(REPLACE "\"" "\\\"" _exe "${_exe}")
string(REPLACE "`" "\\`" _exe "${_exe}")
string(REPLACE "$" "\\$" _exe "${_exe}")
string(REPLACE "\\" "\\\\" VENTORIX_EXECUTABLE_QUOTED "${_exe}")
set(VENTORIX_EXECUTABLE "${CMAKE_INSTALL_PREFIX}/bin/Ventorix")
string(REPLACE "\\" "\\\\" VENTORIX_EXECUTABLE "${VENTORIX_EXECUTABLE}")

set(_entry "${_prefix}/share/applications/com.quartzline.ventorix.desktop")
message(STATUS "Installing: ${_entry}")
configure_file("${VENTORIX_DESKTOP_SOURCE}/com.quartzline.ventorix.desktop.in" "${_entry}" @ONLY)

# A failure here is harmless: the package manager or the next login
# refreshes the caches.
find_program(_mime update-mime-database)
if(_mime)
  execute_process(COMMAND "${_mime}" "${_prefix}/share/mime" OUTPUT_QUIET ERROR_QUIET)
endif()
find_program(_desktop update-desktop-database)
if(_desktop)
  execute_process(COMMAND "${_desktop}" "${_prefix}/share/applications" OUTPUT_QUIET ERROR_QUIET)
endif()
