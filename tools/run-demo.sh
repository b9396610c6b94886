#!/usr/bin/env bash
# Builds Kurvex.dll and the demo host and runs the demo under Wine; installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/run-env.sh
kx_configure
cmake --build "$KX_BUILD" -j"$(nproc)" --target demo_host
kx_start_env
wine "$KX_BUILD/bin/demo_host.exe" "$@"
