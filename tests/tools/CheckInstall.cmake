# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into a fresh prefix and checks that everything lands where a Linux
# desktop looks for it, and that the pieces name each other correctly.
# Usage: cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DPYTHON=... -DGUIDE_CHECK=...
#          -P CheckInstall.cmake
set(PREFIX "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE RC OUTPUT_VARIABLE LOG ERROR_VARIABLE LOG)
if(NOT RC EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${LOG}")
endif()

set(FAULTS "")
macro(fault TEXT)
  string(APPEND FAULTS "  ${TEXT}\n")
endmacro()

foreach(PROGRAM quillmark quillmark-ppd)
  find_program(FOUND ${PROGRAM} PATHS "${PREFIX}/bin" NO_DEFAULT_PATH NO_CACHE)
  if(NOT FOUND)
    fault("bin/${PROGRAM} is missing or not executable")
  endif()
  unset(FOUND)
endforeach()

# AppStream metadata: one component whose id names the file, the desktop entry and its launchable.
file(GLOB METAINFOS "${PREFIX}/share/metainfo/*")
set(ID "")
if(METAINFOS MATCHES "^[^;]*/([^/;]+)\\.metainfo\\.xml$")
  set(ID "${CMAKE_MATCH_1}")
  string(REPLACE "." "\\." ID_PATTERN "${ID}")
  file(READ "${METAINFOS}" METAINFO)
  if(NOT METAINFO MATCHES "<id>${ID_PATTERN}</id>" OR NOT METAINFO MATCHES
     "<launchable type=\"desktop-id\">${ID_PATTERN}\\.desktop</launchable>")
    fault("the metainfo's id or launchable is not ${ID}:\n${METAINFO}")
  endif()
else()
  fault("share/metainfo holds '${METAINFOS}', not one ID.metainfo.xml")
endif()
file(GLOB DESKTOPS "${PREFIX}/share/applications/*")
set(DESKTOP "${PREFIX}/share/applications/${ID}.desktop")
if(NOT DESKTOPS STREQUAL DESKTOP)
  fault("share/applications holds '${DESKTOPS}', not the desktop entry ${ID}.desktop")
endif()

set(MIME "${PREFIX}/share/mime/packages/quillmark.xml")
set(PANELS "${PREFIX}/share/quillmark/panels")
set(MAN "${PREFIX}/share/man/man1")
foreach(FILE "${DESKTOP}" "${MIME}" "${PREFIX}/share/icons/hicolor/scalable/apps/quillmark.svg"
             "${MAN}/quillmark.1.gz" "${MAN}/quillmark-ppd.1.gz")
  if(NOT EXISTS "${FILE}")
    fault("${FILE} is missing")
  endif()
endforeach()

# Every bundled panel, and each definition is what the installed tool makes of its description.
file(GLOB BUNDLED RELATIVE "${SOURCE_DIR}/data/panels" "${SOURCE_DIR}/data/panels/*")
file(GLOB INSTALLED RELATIVE "${PANELS}" "${PANELS}/*")
if(NOT BUNDLED MATCHES "\\.ppd" OR NOT INSTALLED STREQUAL BUNDLED)
  fault("share/quillmark/panels holds '${INSTALLED}', not the bundled '${BUNDLED}'")
endif()
foreach(NAME ${INSTALLED})
  if(NAME MATCHES "^(.*)\\.panel$")
    set(MADE "${WORK_DIR}/${CMAKE_MATCH_1}.ppd")
    execute_process(COMMAND "${PREFIX}/bin/quillmark-ppd" "${PANELS}/${NAME}" "${MADE}"
      RESULT_VARIABLE RC ERROR_VARIABLE ERR)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${MADE}"
      "${PANELS}/${CMAKE_MATCH_1}.ppd" RESULT_VARIABLE DIFF)
    if(NOT RC EQUAL 0 OR NOT DIFF EQUAL 0)
      fault("the installed quillmark-ppd does not make ${CMAKE_MATCH_1}.ppd from ${NAME}: ${ERR}")
    endif()
  endif()
endforeach()

# The user guides where the installed program looks for them, whole: their pictures beside them.
set(GUIDE "${PREFIX}/share/quillmark/guide/index.html")
execute_process(COMMAND "${PYTHON}" "${GUIDE_CHECK}" "${GUIDE}" RESULT_VARIABLE RC
  OUTPUT_VARIABLE OUT ERROR_VARIABLE OUT)
if(NOT RC EQUAL 0)
  fault("share/quillmark/guide: ${OUT}")
endif()
execute_process(COMMAND "${PYTHON}" "${GUIDE_CHECK}" "${PREFIX}/share/quillmark/guide/de/index.html"
  --title "Quillmark-Benutzerhandbuch" RESULT_VARIABLE RC OUTPUT_VARIABLE OUT ERROR_VARIABLE OUT)
if(NOT RC EQUAL 0)
  fault("share/quillmark/guide/de: ${OUT}")
endif()

# The desktop entry: started with the file the file manager opens (%f), in the installed panels
# folder, with its icon and MIME types installed.
if(EXISTS "${DESKTOP}")
  file(READ "${DESKTOP}" ENTRY)
  if(NOT ENTRY MATCHES "\nExec=quillmark %f\n")
    fault("the desktop entry does not run 'quillmark %f'")
  endif()
  if(NOT ENTRY MATCHES "\nPath=([^\n]*)\n" OR NOT CMAKE_MATCH_1 STREQUAL PANELS)
    fault("the desktop entry starts in '${CMAKE_MATCH_1}', not in ${PANELS}")
  endif()
  string(REGEX MATCH "\nIcon=([^\n]*)\n" ICON "${ENTRY}")
  if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/${CMAKE_MATCH_1}.svg")
    fault("the desktop entry's icon '${CMAKE_MATCH_1}' is not installed")
  endif()
  string(REGEX MATCH "\nMimeType=([^\n]*)\n" TYPES "${ENTRY}")
  string(REGEX MATCHALL "[^;]+" TYPES "${CMAKE_MATCH_1}")
  set(EXPECTED_TYPES application/x-quillmark-document application/x-quillmark-panel)
  if(NOT TYPES STREQUAL EXPECTED_TYPES)
    fault("the desktop entry's MIME types are '${TYPES}'")
  endif()
  file(READ "${MIME}" MIME_XML)
  foreach(TYPE ${TYPES})
    string(REPLACE "/" "-" ICON "${TYPE}")
    if(NOT MIME_XML MATCHES "<mime-type type=\"${TYPE}\">")
      fault("${TYPE} is not declared in quillmark.xml")
    endif()
    if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/mimetypes/${ICON}.svg")
      fault("the icon of ${TYPE} is not installed")
    endif()
  endforeach()
endif()

# The validators of the desktop's own tools, where they are installed.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate NO_CACHE)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${DESKTOP}" RESULT_VARIABLE RC
    OUTPUT_VARIABLE OUT ERROR_VARIABLE OUT)
  if(NOT RC EQUAL 0)
    fault("desktop-file-validate: ${OUT}")
  endif()
endif()
# Errors and warnings fail; pedantic remarks are not shown without --pedantic.
find_program(APPSTREAMCLI appstreamcli NO_CACHE)
if(APPSTREAMCLI AND ID)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${METAINFOS}" RESULT_VARIABLE RC
    OUTPUT_VARIABLE OUT ERROR_VARIABLE OUT)
  if(NOT RC EQUAL 0 OR OUT MATCHES "(^|\n)[EW]: ")
    fault("appstreamcli validate: ${OUT}")
  endif()
endif()
find_program(XMLLINT xmllint NO_CACHE)
if(XMLLINT)
  file(GLOB_RECURSE SVGS "${PREFIX}/share/icons/*.svg")
  execute_process(COMMAND "${XMLLINT}" --noout "${MIME}" ${SVGS} RESULT_VARIABLE RC
    ERROR_VARIABLE OUT)
  if(NOT RC EQUAL 0)
    fault("xmllint: ${OUT}")
  endif()
endif()
find_program(UPDATE_MIME_DATABASE update-mime-database NO_CACHE)
if(UPDATE_MIME_DATABASE)
  file(COPY "${MIME}" DESTINATION "${WORK_DIR}/mime/packages")
  execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${WORK_DIR}/mime" RESULT_VARIABLE RC
    OUTPUT_VARIABLE OUT ERROR_VARIABLE OUT)
  set(GLOBS "")
  if(EXISTS "${WORK_DIR}/mime/globs2")
    file(READ "${WORK_DIR}/mime/globs2" GLOBS)
  endif()
  # *.ppd below the default weight of 50, so that printer descriptions keep it where claimed.
  if(NOT RC EQUAL 0 OR NOT GLOBS MATCHES "\n50:application/x-quillmark-document:\\*\\.ppf\n"
     OR NOT GLOBS MATCHES "\n40:application/x-quillmark-panel:\\*\\.ppd\n")
    fault("update-mime-database does not make the expected globs: ${OUT}\n${GLOBS}")
  endif()
endif()

if(FAULTS)
  message(FATAL_ERROR "The installation in ${PREFIX} is faulty:\n${FAULTS}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
