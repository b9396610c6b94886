#!/usr/bin/env bash
# Builds Kurvex.dll and the demo host and runs the demo under Wine; installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export KX_BUILD="${KX_BUILD:-$PWD/build}"
cmake -S . -B "$KX_BUILD" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$KX_BUILD" -j"$(nproc)" --target demo_host
source tools/wine-env.sh
kx_start_env
wine "$KX_BUILD/bin/demo_host.exe" "$@"
