#!/usr/bin/env bash
# Builds Kurvex.dll and the benchmarks and runs every benchmark under Wine; installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export KX_BUILD="${KX_BUILD:-$PWD/build}"
cmake -S . -B "$KX_BUILD" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$KX_BUILD" -j"$(nproc)" --target benchmarks
source tools/wine-env.sh
kx_start_env
for bench in "$KX_BUILD"/bin/bench_*.exe; do
    echo "== $(basename "$bench")"
    wine "$bench"
done
