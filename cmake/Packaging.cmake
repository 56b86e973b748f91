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

# AppStream wants a reverse-DNS id and the desktop entry named after it. The project has no domain
# of its own yet, so the id takes example.org, as the maintainer's address does.
set(QM_APP_ID org.example.quillmark)
configure_file(data/quillmark.metainfo.xml.in ${QM_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${QM_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's documentation of the package: its licence in the machine-readable format, and its
# changelog and the manual pages compressed as Debian wants them (gzip -9n: no name, no time, so
# the bytes do not change from build to build).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(QM_GZIP gzip REQUIRED)
set(QM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillmark)
set(QM_PACKAGE_DOCS ${PROJECT_BINARY_DIR}/package-docs)
configure_file(data/man/quillmark.1.in ${QM_PACKAGE_DOCS}/quillmark.1 @ONLY)
configure_file(data/debian/changelog ${QM_PACKAGE_DOCS}/changelog.Debian COPYONLY)
foreach(DOC quillmark.1 changelog.Debian)
  add_custom_command(OUTPUT ${QM_PACKAGE_DOCS}/${DOC}.gz
    COMMAND ${QM_GZIP} -9nkf ${DOC}
    DEPENDS ${QM_PACKAGE_DOCS}/${DOC}
    WORKING_DIRECTORY ${QM_PACKAGE_DOCS} VERBATIM)
endforeach()
# The tool's help text is its manual; the page is made from it so that the two cannot drift apart.
add_custom_command(OUTPUT ${QM_PACKAGE_DOCS}/quillmark-ppd.1.gz
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/HelpToMan.py
          $<TARGET_FILE:quillmark-ppd> quillmark-ppd.1
  COMMAND ${QM_GZIP} -9nkf quillmark-ppd.1
  DEPENDS quillmark-ppd ${PROJECT_SOURCE_DIR}/cmake/HelpToMan.py
  WORKING_DIRECTORY ${QM_PACKAGE_DOCS} VERBATIM)
add_custom_target(package-docs ALL DEPENDS ${QM_PACKAGE_DOCS}/quillmark.1.gz
  ${QM_PACKAGE_DOCS}/quillmark-ppd.1.gz ${QM_PACKAGE_DOCS}/changelog.Debian.gz)
install(FILES ${QM_PACKAGE_DOCS}/quillmark.1.gz ${QM_PACKAGE_DOCS}/quillmark-ppd.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/debian/copyright ${QM_PACKAGE_DOCS}/changelog.Debian.gz
  DESTINATION ${QM_DOC_DIR})
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME quillmark)

# The desktop entry starts the program in the panels folder, so its Path= must name the prefix
# the files really go to. That is only known when installing (cmake --install --prefix, or the
# package's /usr), so the entry is written then.
install(CODE "
  set(QM_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/data/quillmark.desktop.in\")
  set(QM_DESKTOP_STAGING \"${PROJECT_BINARY_DIR}/install/${QM_APP_ID}.desktop\")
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
# the same. The program's own translations are built into it; Qt's (the standard dialogs'
# buttons in the desktop's language) come from qt6-translations-l10n.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
