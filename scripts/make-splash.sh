#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the start picture shown by the splash window and the about box: a patch panel with a
# label strip and a quill on a dark blue ground, 400 x 250 pixels. The version text is drawn by
# the windows at (23, 72)-(127, 94) in white, so that area is left dark.
# Usage: scripts/make-splash.sh [OUTPUT]   (default src/ui/resources/splash.jpg)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-src/ui/resources/splash.jpg}"
convert=/usr/bin/convert

ports=()
# Two groups of eight ports under the label strip.
for i in $(seq 0 15); do
  x=$((62 + i * 18 + (i / 8) * 12))
  ports+=(-draw "roundrectangle $x,171 $((x + 13)),186 2,2")
  ports+=(-draw "rectangle $((x + 4)),186 $((x + 9)),189")
done

labels=()
# Little coloured fields and bars on the strip, as a finished label would have.
labels+=(-fill '#ffe066' -draw "rectangle 62,150 132,162")
labels+=(-fill '#9fd3ff' -draw "rectangle 206,150 262,162")
labels+=(-fill '#b7f0a8' -draw "rectangle 292,150 340,162")
labels+=(-stroke '#c0392b' -strokewidth 2 -draw "line 140,156 198,156"
         -draw "line 140,152 140,160" -draw "line 198,152 198,160" -stroke none)
labels+=(-fill '#1a1a1a' -font Liberation-Sans-Bold -pointsize 9
         -annotate +70+160 'SERVER' -annotate +212+160 'VOIP' -annotate +300+160 'WLAN')

"$convert" -size 400x250 gradient:'#0a1a33-#22497f' \
  -fill '#13294d' -draw "rectangle 0,0 399,4" \
  -fill '#ffd54a' -font Liberation-Sans-Bold -pointsize 46 -annotate +19+62 'Quillmark' \
  -fill '#9fc4ff' -font Liberation-Sans -pointsize 13 -annotate +146+90 'patch panel labels' \
  -fill '#5a5f66' -draw "roundrectangle 8,138 392,204 4,4" \
  -fill '#a9aeb5' -draw "roundrectangle 10,140 390,200 3,3" \
  -fill '#8c9198' -draw "rectangle 10,140 40,200" -draw "rectangle 360,140 390,200" \
  -fill '#2b2f35' -draw "circle 25,156 25,161" -draw "circle 25,184 25,189" \
  -draw "circle 375,156 375,161" -draw "circle 375,184 375,189" \
  -fill white -stroke '#6b7078' -draw "rectangle 56,147 348,165" -stroke none \
  "${labels[@]}" \
  -fill '#15181c' "${ports[@]}" \
  -fill '#f4efe2' -stroke '#c9bfa4' -strokewidth 1 \
  -draw "path 'M 330,146 C 338,112 352,70 386,22 C 372,58 366,96 336,140 Z'" \
  -stroke '#8d8470' -draw "line 333,143 380,32" -stroke none \
  -fill '#2b2f35' -draw "polygon 328,150 333,139 337,142" \
  -fill '#c7d3e6' -font Liberation-Sans -pointsize 10 -annotate +20+236 \
  'Design, place and print the labels of your patch panels.' \
  -quality 90 -sampling-factor 2x2 -strip "$out"
echo "wrote $out"
