# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package with cpack and checks what it holds and says.
# Usage: cmake -DBUILD_DIR=... -DCPACK=... -DVERSION=... -DWORK_DIR=... -P CheckPackage.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
  RESULT_VARIABLE RC OUTPUT_VARIABLE LOG ERROR_VARIABLE LOG)
file(GLOB DEB "${WORK_DIR}/quillmark_*.deb")
list(LENGTH DEB COUNT)
if(NOT RC EQUAL 0 OR NOT COUNT EQUAL 1)
  message(FATAL_ERROR "cpack made no single quillmark_*.deb:\n${LOG}")
endif()

set(FAULTS "")
macro(fault TEXT)
  string(APPEND FAULTS "  ${TEXT}\n")
endmacro()

foreach(FIELD Package Section Version Architecture Depends Maintainer Description)
  execute_process(COMMAND dpkg-deb -f "${DEB}" ${FIELD} OUTPUT_VARIABLE ${FIELD}
    OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
if(NOT Package STREQUAL "quillmark" OR NOT Section STREQUAL "graphics")
  fault("package '${Package}' in section '${Section}'")
endif()
if(NOT Version MATCHES "^${VERSION}(-[0-9]+)?$")
  fault("version '${Version}' is not the project's ${VERSION}")
endif()
if(NOT DEB MATCHES "/quillmark_${Version}_${Architecture}\\.deb$")
  fault("the file name ${DEB} is not Debian's")
endif()
# The fonts by hand, the Qt libraries and libcsv found by dpkg-shlibdeps.
foreach(DEPENDENCY fonts-liberation fonts-dejavu-core qt6-qpa-plugins libqt6widgets6 libqt6svg6
                   libcsv3 libc6)
  if(NOT Depends MATCHES "(^|, )${DEPENDENCY}( |,|$)")
    fault("Depends '${Depends}' lacks ${DEPENDENCY}")
  endif()
endforeach()
if(Maintainer STREQUAL "" OR NOT Description MATCHES "\n .*\n \\.\n ")
  fault("maintainer '${Maintainer}' or a description without synopsis and paragraphs")
endif()

execute_process(COMMAND dpkg-deb -x "${DEB}" "${WORK_DIR}/root" RESULT_VARIABLE RC)
set(ROOT "${WORK_DIR}/root/usr")
foreach(FILE bin/quillmark bin/quillmark-ppd share/applications/quillmark.desktop
             share/icons/hicolor/scalable/apps/quillmark.svg share/mime/packages/quillmark.xml
             share/icons/hicolor/scalable/mimetypes/application-x-quillmark-document.svg
             share/icons/hicolor/scalable/mimetypes/application-x-quillmark-panel.svg)
  if(NOT EXISTS "${ROOT}/${FILE}")
    fault("/usr/${FILE} is not in the package")
  endif()
endforeach()
file(GLOB PANELS "${ROOT}/share/quillmark/panels/*.ppd")
if(NOT PANELS)
  fault("no panel definitions in /usr/share/quillmark/panels")
endif()
# The entry must name the panels folder of the installed package, not the staging folder.
if(EXISTS "${ROOT}/share/applications/quillmark.desktop")
  file(READ "${ROOT}/share/applications/quillmark.desktop" ENTRY)
  if(NOT ENTRY MATCHES "\nPath=/usr/share/quillmark/panels\n")
    fault("the desktop entry does not start in /usr/share/quillmark/panels:\n${ENTRY}")
  endif()
endif()

if(FAULTS)
  message(FATAL_ERROR "${DEB} is faulty:\n${FAULTS}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
