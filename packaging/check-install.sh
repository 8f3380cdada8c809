#!/bin/sh
# check-install.sh CMAKE BUILD_DIR STAGE: installs the build into a folder of STAGE, moves the
# whole install elsewhere, takes one arena out of its assets, and runs the moved game from
# another folder. The asset check must miss exactly that arena (so the game read the assets
# next to itself, not the source tree's), and a short headless run must end well.
set -eu
cmake=$1
build=$2
stage=$3
rm -rf "$stage"
"$cmake" --install "$build" --prefix "$stage/installed" >/dev/null
mv "$stage/installed" "$stage/moved"
stage="$stage/moved"
rm "$stage/share/velkarn/assets/Mapnew/Map3.tmj"
cd /
if "$stage/bin/velkarn" --check-assets >"$stage/check.txt" 2>&1; then
    echo "the asset check passed without the arena taken out"; exit 1
fi
grep -q "^Mapnew/Map3: missing" "$stage/check.txt" || { cat "$stage/check.txt"; exit 1; }
"$stage/bin/velkarn" --headless --frames 120 --data-dir "$stage/data" >/dev/null 2>&1
test -s "$stage/data/prefs.sqlite"
echo "the installed game runs on its own assets"
