# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package with cpack and checks what it holds and says.
# Usage: cmake -DBUILD_DIR=... -DCPACK=... -DVERSION=... -DWORK_DIR=... -DPYTHON=...
#          -DGUIDE_CHECK=... -P CheckPackage.cmake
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
file(GLOB METAINFO "${ROOT}/share/metainfo/*.metainfo.xml")
get_filename_component(ID "${METAINFO}" NAME)
string(REGEX REPLACE "\\.metainfo\\.xml$" "" ID "${ID}")
set(DOC share/doc/quillmark)
foreach(FILE bin/quillmark bin/quillmark-ppd share/applications/${ID}.desktop
             share/icons/hicolor/scalable/apps/quillmark.svg share/mime/packages/quillmark.xml
             share/icons/hicolor/scalable/mimetypes/application-x-quillmark-document.svg
             share/icons/hicolor/scalable/mimetypes/application-x-quillmark-panel.svg
             share/metainfo/${ID}.metainfo.xml share/man/man1/quillmark.1.gz
             share/man/man1/quillmark-ppd.1.gz ${DOC}/copyright ${DOC}/changelog.Debian.gz
             share/lintian/overrides/quillmark)
  if(NOT EXISTS "${ROOT}/${FILE}")
    fault("/usr/${FILE} is not in the package")
  endif()
endforeach()
file(GLOB PANELS "${ROOT}/share/quillmark/panels/*.ppd")
if(NOT PANELS)
  fault("no panel definitions in /usr/share/quillmark/panels")
endif()
# The user guides, English and German, with every picture they show.
execute_process(COMMAND "${PYTHON}" "${GUIDE_CHECK}" "${ROOT}/share/quillmark/guide/index.html"
  RESULT_VARIABLE RC OUTPUT_VARIABLE OUT ERROR_VARIABLE OUT)
if(NOT RC EQUAL 0)
  fault("/usr/share/quillmark/guide: ${OUT}")
endif()
execute_process(COMMAND "${PYTHON}" "${GUIDE_CHECK}" "${ROOT}/share/quillmark/guide/de/index.html"
  --title "Quillmark-Benutzerhandbuch" RESULT_VARIABLE RC OUTPUT_VARIABLE OUT ERROR_VARIABLE OUT)
if(NOT RC EQUAL 0)
  fault("/usr/share/quillmark/guide/de: ${OUT}")
endif()
# The entry must name the panels folder of the installed package, not the staging folder.
if(EXISTS "${ROOT}/share/applications/${ID}.desktop")
  file(READ "${ROOT}/share/applications/${ID}.desktop" ENTRY)
  if(NOT ENTRY MATCHES "\nPath=/usr/share/quillmark/panels\n")
    fault("the desktop entry does not start in /usr/share/quillmark/panels:\n${ENTRY}")
  endif()
endif()

# gzip -9n: the best compression, and neither the file's name nor its time in the header, so that
# a rebuild gives the same bytes.
file(GLOB_RECURSE ZIPPED "${ROOT}/*.gz")
foreach(FILE ${ZIPPED})
  file(READ "${FILE}" HEADER LIMIT 10 HEX)
  if(NOT HEADER STREQUAL "1f8b0800000000000203")
    fault("${FILE} is not compressed with gzip -9n: header ${HEADER}")
  endif()
endforeach()

# The newest changelog entry and AppStream release are the ones of this version.
if(EXISTS "${ROOT}/${DOC}/changelog.Debian.gz")
  execute_process(COMMAND gzip -dc "${ROOT}/${DOC}/changelog.Debian.gz"
    OUTPUT_FILE "${WORK_DIR}/changelog")
  foreach(FIELD Source Version)
    execute_process(COMMAND dpkg-parsechangelog -l "${WORK_DIR}/changelog" -S ${FIELD}
      OUTPUT_VARIABLE CHANGELOG_${FIELD} ERROR_VARIABLE ERR OUTPUT_STRIP_TRAILING_WHITESPACE)
  endforeach()
  if(NOT CHANGELOG_Source STREQUAL Package OR NOT CHANGELOG_Version STREQUAL Version)
    fault("the changelog's newest entry is ${CHANGELOG_Source} ${CHANGELOG_Version}: ${ERR}")
  endif()
endif()
if(METAINFO)
  file(READ "${METAINFO}" XML)
  string(REGEX MATCH "<release version=\"([^\"]*)\"" RELEASE "${XML}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fault("the metainfo's newest release is '${CMAKE_MATCH_1}', not ${VERSION}")
  endif()
endif()

# Debian's machine-readable copyright, pointing at the licence's full text on the system.
if(EXISTS "${ROOT}/${DOC}/copyright")
  file(READ "${ROOT}/${DOC}/copyright" COPYRIGHT)
  set(DEP5 "https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/")
  if(NOT COPYRIGHT MATCHES "^Format: ${DEP5}\n"
     OR NOT COPYRIGHT MATCHES "\nUpstream-Name: Quillmark\n"
     OR NOT COPYRIGHT MATCHES "\nFiles: \\*\nCopyright: [^\n]+\nLicense: GPL-3\\.0\\+\n"
     OR NOT COPYRIGHT MATCHES "\nLicense: GPL-3\\.0\\+\n .*/usr/share/common-licenses/GPL-3")
    fault("the copyright file is not a DEP-5 one for GPL-3.0+:\n${COPYRIGHT}")
  endif()
endif()

# The tool's manual page is made from its help: every heading of the help and its version.
set(PPD_PAGE "${ROOT}/share/man/man1/quillmark-ppd.1.gz")
if(EXISTS "${PPD_PAGE}")
  execute_process(COMMAND gzip -dc "${PPD_PAGE}" OUTPUT_VARIABLE PAGE)
  execute_process(COMMAND "${ROOT}/bin/quillmark-ppd" --help OUTPUT_VARIABLE HELP)
  execute_process(COMMAND "${ROOT}/bin/quillmark-ppd" --version OUTPUT_VARIABLE TOOL_VERSION
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCHALL "(^|\n)[A-Z][A-Z ]*\n" HEADINGS "${HELP}")
  if(NOT HEADINGS OR NOT PAGE MATCHES "\n\\.TH QUILLMARK-PPD 1 \"\" \"${TOOL_VERSION}\"")
    fault("the manual page of quillmark-ppd does not carry the version '${TOOL_VERSION}'")
  endif()
  foreach(HEADING ${HEADINGS})
    string(STRIP "${HEADING}" HEADING)
    if(NOT PAGE MATCHES "\n\\.SH \"${HEADING}\"\n")
      fault("the manual page of quillmark-ppd has no section ${HEADING}")
    endif()
  endforeach()
endif()

if(FAULTS)
  message(FATAL_ERROR "${DEB} is faulty:\n${FAULTS}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
