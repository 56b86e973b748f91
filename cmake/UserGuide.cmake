# SPDX-License-Identifier: GPL-3.0-or-later
# The user guide that Help > User Guide opens: the README's "Using Quillmark" section as an HTML
# page with its pictures, and the German guide written from it (docs/user-guide.de.md) in guide/de.
# It is made beside the executable, where the program looks for it in the build tree, and
# installed into share/quillmark/guide, where it looks once installed.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(QM_CMARK cmark REQUIRED)
set(QM_GUIDE_DIR ${PROJECT_BINARY_DIR}/guide)
file(GLOB QM_GUIDE_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
add_custom_command(OUTPUT ${QM_GUIDE_DIR}/index.html ${QM_GUIDE_DIR}/de/index.html
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/MakeUserGuide.py
          ${QM_CMARK} ${QM_GUIDE_DIR} ${PROJECT_SOURCE_DIR}/README.md
          de=${PROJECT_SOURCE_DIR}/docs/user-guide.de.md
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/user-guide.de.md
          ${PROJECT_SOURCE_DIR}/cmake/MakeUserGuide.py ${QM_GUIDE_PICTURES}
  COMMENT "Making the user guides from README.md and docs/user-guide.de.md" VERBATIM)
add_custom_target(user-guide ALL DEPENDS ${QM_GUIDE_DIR}/index.html ${QM_GUIDE_DIR}/de/index.html)
install(DIRECTORY ${QM_GUIDE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmark/guide)
# run.sh builds the program alone; the guide comes with it.
add_dependencies(quillmark user-guide)
