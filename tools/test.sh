#!/bin/bash
# Builds everything and runs the whole test suite (unit and end-to-end) under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORGAL_BUILD_DIR:-$root/build}
# One run at a time in a build folder: a second one would replace the unit
# prefix and stop its wineserver under the first one's tests.
mkdir -p "$build"
owner_file=$build/.test-run.pid
(
    flock 9
    owner=$(cat "$owner_file" 2>/dev/null || true)
    # A live process of that id that is a run of this script (ids are reused).
    if [ -n "$owner" ] && tr '\0' ' ' < "/proc/$owner/cmdline" 2>/dev/null | grep -q 'tools/test\.sh'; then
        echo "tools/test.sh: another run (process $owner) is using $build" >&2
        exit 1
    fi
    echo $$ > "$owner_file"
) 9>"$build/.test-run.lock"

"$root/tools/build.sh"

# One prefix template, copied for every end-to-end test; the unit tests share one copy.
"$root/tools/make-prefix.sh" "$build/wine/template"
rm -rf "$build/wine/unit"
cp -a "$build/wine/template" "$build/wine/unit"
export NORGAL_TEST_PREFIX=$build/wine/unit

exec 3< <(Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>&1 2>/dev/null & echo "pid $!")
read -r _ xvfb_pid <&3
read -r display <&3
export DISPLAY=:$display
cleanup() {
    WINEPREFIX=$NORGAL_TEST_PREFIX wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -f "$owner_file"
}
trap cleanup EXIT
WINEPREFIX=$NORGAL_TEST_PREFIX wineserver -p
# Wine's own services start with the first program and keep its output pipes
# open; start them here, away from the pipes through which ctest reads tests.
WINEPREFIX=$NORGAL_TEST_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" setarch -R wine cmd /c exit >/dev/null 2>&1 </dev/null
# The same for Wine's desktop process: kept in use for the whole run, it never
# has to be started again by a test, whose output it would then hold open.
WINEPREFIX=$NORGAL_TEST_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    setarch -R wine "$build/tests/probe.exe" hold >/dev/null 2>&1 </dev/null &

cd "$build"
ctest -j"$(nproc)" --output-on-failure "$@"
