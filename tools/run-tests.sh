#!/usr/bin/env bash
# Builds Kurvex.dll and its tests and runs them under Wine; installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/run-env.sh
kx_configure
kx_start_env  # the build lists the tests by running the test programs
cmake --build "$KX_BUILD" -j"$(nproc)"
cd "$KX_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
