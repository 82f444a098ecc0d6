#!/bin/sh
# Writes the example figures again, checks each one and draws the manual's
# pictures from them:  examples/generator/regenerate.sh [BUILD-FOLDER]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target make-examples veltragon-cli
"$build"/examples/generator/make-examples examples
export QT_QPA_PLATFORM=offscreen
mkdir -p document/images
for figure in euler-line nine-point-circle simson-line inversion-of-a-circle angle-in-a-semicircle \
              napoleon-theorem limacon regular-polygons triangle-centres; do
  "$build"/src/app/veltragon-cli check "examples/$figure.qx4"
  # The box around the figure at the window's scale: the page shows the picture
  # at its own size, so its labels stay as legible as in the window.
  "$build"/src/app/veltragon-cli export "examples/$figure.qx4" "document/images/$figure.png" --fit figure
done
