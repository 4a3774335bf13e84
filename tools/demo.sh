#!/bin/bash
# Builds everything and starts the launcher on the sample install folder in a
# project-local Wine prefix: on $DISPLAY when set, else on a virtual X server,
# saving a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORGAL_BUILD_DIR:-$root/build}
"$root/tools/build.sh"

prefix=$build/demo/prefix
"$root/tools/make-prefix.sh" "$prefix"
install=$prefix/drive_c/Games/Norgal
mkdir -p "$install"
cp -r "$root/sample/install/." "$install/"
cp "$build/NorgalSELauncher.exe" "$build/tests/NorgalSE.exe" "$install/"
mkdir -p "$build/demo/home"
printf 'pcm.!default { type null }\n' > "$build/demo/home/.asoundrc"
export WINEPREFIX=$prefix WINEDEBUG=-all HOME=$build/demo/home

if [ -z "${DISPLAY:-}" ]; then
    exec 3< <(Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>&1 2>/dev/null & echo "pid $!")
    read -r _ xvfb_pid <&3
    read -r display <&3
    export DISPLAY=:$display
    trap 'wineserver -k 2>/dev/null || true; kill $xvfb_pid 2>/dev/null || true' EXIT
    # Started from the install folder, the launcher records it on its first run.
    (cd "$install" && wine NorgalSELauncher.exe) &
    # Answer the first-start hardware messages as a player would.
    for caption in "Hardware Detection" "Display Settings"; do
        wine "$build/tests/probe.exe" msgbox "$caption" 20000 >/dev/null 2>&1 || true
        xdotool search --name "^$caption\$" key Return 2>/dev/null || true
        sleep 1
    done
    wine "$build/tests/probe.exe" window "Vaelrun: Norgal Special Edition" 20000 >/dev/null
    sleep 2
    import -window root "$build/demo/launcher.png"
    echo "The launcher ran on a virtual X server; screenshot: $build/demo/launcher.png"
else
    cd "$install"
    wine NorgalSELauncher.exe
fi
