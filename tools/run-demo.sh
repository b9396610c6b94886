#!/usr/bin/env bash
# Builds Kurvex.dll and the demo host and runs the demo under Wine; installs what is missing.
# With a display (DISPLAY set) the trend window opens there and runs until closed.
# Without one the demo runs on a virtual display for a few seconds and saves a
# picture of its window (build/demo-window.png), printing where.
# Arguments go to the demo host (--seconds N, --png FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
user_display="${DISPLAY:-}"
source tools/run-env.sh
kx_configure
cmake --build "$KX_BUILD" -j"$(nproc)" --target demo_host
if [ -n "$user_display" ]; then
    rm -rf "$WINEPREFIX"
    trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
    wineserver -p </dev/null >/dev/null 2>&1 &
    wine wineboot </dev/null >/dev/null 2>&1 || true
    wine "$KX_BUILD/bin/demo_host.exe" "$@"
else
    kx_start_env
    png="$KX_BUILD/demo-window.png"
    rm -f "$png"
    wine "$KX_BUILD/bin/demo_host.exe" --seconds 4 --png "$(winepath -w "$png")" "$@"
    echo "run-demo: no display; the demo ran on a virtual one, picture of its window: $png"
fi
