#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG (needs rsvg-convert from
# librsvg2-bin). The PNGs are kept in the repository so building needs no SVG renderer; run this
# after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 22 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.tessaro.Tessaro.svg -o "${size}x${size}/org.tessaro.Tessaro.png"
done
