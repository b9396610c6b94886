#!/usr/bin/env bash
# Builds Kurvex.dll and the benchmarks and runs every benchmark under Wine; installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/run-env.sh
kx_configure
cmake --build "$KX_BUILD" -j"$(nproc)" --target benchmarks
kx_start_env
for bench in "$KX_BUILD"/bin/bench_*.exe; do
    echo "== $(basename "$bench")"
    wine "$bench"
done
