# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates one bundled panel definition and compares it with the committed file.
execute_process(COMMAND ${TOOL} ${DESCRIPTION} ${OUTPUT} RESULT_VARIABLE RC)
if(NOT RC EQUAL 0)
  message(FATAL_ERROR "quillmark-ppd failed on ${DESCRIPTION}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE DIFF)
if(NOT DIFF EQUAL 0)
  message(FATAL_ERROR "${EXPECTED} is not what ${DESCRIPTION} makes: run scripts/make-panels.sh")
endif()
