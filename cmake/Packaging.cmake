# SPDX-License-Identifier: GPL-3.0-or-later
# Installation into the usual Linux places and the Debian package made from it.
include(GNUInstallDirs)

install(TARGETS quillmark quillmark-ppd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The bundled panel definitions, with the descriptions they are made from.
set(QM_PANEL_DIR ${CMAKE_INSTALL_DATADIR}/quillmark/panels)
file(GLOB QM_BUNDLED_PANELS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/panels/*.ppd ${PROJECT_SOURCE_DIR}/data/panels/*.panel)
install(FILES ${QM_BUNDLED_PANELS} DESTINATION ${QM_PANEL_DIR})
# A label sheet for File > Import Labels... on the 2U panel, beside the panels folder.
install(FILES data/sample-labels.csv DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmark)

install(FILES data/icons/quillmark.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/icons/application-x-quillmark-document.svg
              data/icons/application-x-quillmark-panel.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
install(FILES data/quillmark.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The desktop entry starts the program in the panels folder, so its Path= must name the prefix
# the files really go to. That is only known when installing (cmake --install --prefix, or the
# package's /usr), so the entry is written then.
install(CODE "
  set(QM_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/data/quillmark.desktop.in\")
  set(QM_DESKTOP_STAGING \"${PROJECT_BINARY_DIR}/install/quillmark.desktop\")
  set(QM_PANEL_DIR \"${QM_PANEL_DIR}\")
  set(QM_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
")
install(SCRIPT cmake/InstallDesktopEntry.cmake)

set(QM_PACKAGE_MAINTAINER "Quillmark developers <quillmark@example.org>"
  CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "Quillmark developers")
set(CPACK_PACKAGE_CONTACT "${QM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patch panel label designer")
# Wrapped by hand: the control file keeps line breaks as they are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Quillmark designs the paper labels that slide into the label strips of\n"
  "network patch panels. It shows a panel from its definition, places texts,\n"
  "bars and coloured fields on the label rows, snapped to the ports, and\n"
  "prints them at real size with cut marks.\n"
  "\n"
  "Port labels can come from a CSV sheet of one line per port, or from a\n"
  "numbering pattern, and go back out as such a sheet.\n"
  "\n"
  "The companion tool quillmark-ppd makes panel definitions from a text\n"
  "description, exports a document to a PDF, SVG or PNG of its printout,\n"
  "checks its design and fills a document from a label sheet, with no\n"
  "display or printer; the common panels come with the package.")
set(CPACK_STRIP_FILES ON)
# The DEB generator stages with DESTDIR, so the install step sees the package's /usr as
# CMAKE_INSTALL_PREFIX and the desktop entry's Path= is right (tests/tools/CheckPackage.cmake).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries, so dpkg-shlibdeps cannot see them: the screen font the panel numbers are drawn
# in, the sans serif of the menus and dialogs (with Liberation alone they fall to its
# typewriter face), and the Qt platform plugins without which no window opens. Qt's SVG module,
# which the export writes SVG files with, is a library dpkg-shlibdeps finds too; it is named all
# the same.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
