# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time (after the variables set just before it in cmake_install.cmake) and
# writes the desktop entry with the panels folder under the prefix being installed to.
if(IS_ABSOLUTE "${QM_PANEL_DIR}")
  set(QM_PANEL_PATH "${QM_PANEL_DIR}")
else()
  set(QM_PANEL_PATH "${CMAKE_INSTALL_PREFIX}/${QM_PANEL_DIR}")
endif()
if(IS_ABSOLUTE "${QM_APPLICATIONS_DIR}")
  set(QM_APPLICATIONS_PATH "${QM_APPLICATIONS_DIR}")
else()
  set(QM_APPLICATIONS_PATH "${CMAKE_INSTALL_PREFIX}/${QM_APPLICATIONS_DIR}")
endif()
configure_file("${QM_DESKTOP_TEMPLATE}" "${QM_DESKTOP_STAGING}" @ONLY)
file(INSTALL "${QM_DESKTOP_STAGING}" DESTINATION "${QM_APPLICATIONS_PATH}")
