#!/usr/bin/env bash
# Renders the built-in pictures of resource/QH77/ from their SVG sources in
# resource/QH77/svg/ with a small QtSvg program (libqt5svg5-dev). The PNGs are
# committed, so a normal build never needs this; run it after editing a drawing.
# The logo's lettering uses the DejaVu Sans font (fonts-dejavu-core).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++17 -O1 -fPIC -Wall -Wextra -o "$work/qh-render-icons" \
  "$root/tools/icons/render_icons.cpp" $(pkg-config --cflags --libs Qt5Svg Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/qh-render-icons" "$root/resource/QH77/svg" "$root/resource/QH77"
