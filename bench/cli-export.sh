#!/usr/bin/env bash
# Benchmark of tarnwick-cli: exports every icon group of Wine's PE files, times it over
# several rounds and checks the bytes against the Windows build under Wine; then the same
# groups' images as PNG files against icoutils (wrestool, then icotool), pixels compared.
#   bench/cli-export.sh [ROUNDS]        (TW_BUILD_ROOT picks the build folder, as for ./test)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${TW_BUILD_ROOT:-build}
rounds=${1:-5}
source tools/install-deps.sh
source tools/wine-env.sh
tw_install_deps

# Only the two programs are built; a release build is what users run.
[ -f "$build/native/build.ninja" ] ||
  cmake -S . -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/native" --target tarnwick-cli
[ -f "$build/win32/build.ninja" ] ||
  cmake -S . -B "$build/win32" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build/win32" --target tarnwick-cli

tw_wine_up "$root/$build"
trap tw_wine_down EXIT
python3 bench/cli_export_bench.py --cli "$build/native/bin/tarnwick-cli" \
        --exe "$build/win32/bin/tarnwick-cli.exe" --rounds "$rounds"
python3 bench/cli_png_bench.py --cli "$build/native/bin/tarnwick-cli" --rounds "$rounds"
