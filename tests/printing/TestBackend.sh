#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests' backend (device URI quillmark-test:FOLDER): each job's document goes unchanged into
# FOLDER/PRINTER-JOB.pdf, and what the job asked for (copies, options) into PRINTER-JOB.txt. The
# PDF takes its name only when whole, so a test that sees it may read it.
if [ $# -eq 0 ]; then
  echo 'file quillmark-test "Unknown" "Quillmark test folder"'
  exit 0
fi
umask 022
out="${DEVICE_URI#quillmark-test:}/$PRINTER-$1"
printf 'copies=%s\noptions=%s\n' "$4" "$5" >"$out.txt" || exit 1
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$out.part" || exit 1
# A driver's output is the printer's own commands, not a PDF.
if [ "$(head -c 5 "$out.part")" = "%PDF-" ]; then
  mv "$out.part" "$out.pdf"
else
  mv "$out.part" "$out.prn"
fi
