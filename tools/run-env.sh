# Sourced by the run scripts, from the repository's top folder: installs what is
# missing and configures the build (kx_configure); a throwaway Wine prefix, one
# wine server and an Xvfb display for the whole run, ended when the script exits
# (kx_start_env).
export KX_BUILD="${KX_BUILD:-$PWD/build}"
export WINEPREFIX="$KX_BUILD/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
kx_xvfb_pid=""
kx_configure() {
    bash tools/install-deps.sh
    cmake -S . -B "$KX_BUILD" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}
kx_stop_env() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$kx_xvfb_pid" ] && kill "$kx_xvfb_pid" >/dev/null 2>&1 || true
}
kx_start_env() {
    rm -rf "$WINEPREFIX"
    local n=$(( 90 + RANDOM % 400 ))
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    kx_xvfb_pid=$!
    export DISPLAY=":$n"
    trap kx_stop_env EXIT
    wineserver -p </dev/null >/dev/null 2>&1 &
    wine wineboot </dev/null >/dev/null 2>&1 || true
}
