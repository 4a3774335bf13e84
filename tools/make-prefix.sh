#!/bin/bash
# Creates a Wine prefix for the tests: wineboot once, with the user folders as
# real folders inside the prefix (Wine links them to $HOME by default).
set -euo pipefail
prefix=$1
[ -f "$prefix/.norgal-ready" ] && exit 0
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
for link in "$prefix"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link"; mkdir "$link"; fi
done
link="$prefix/drive_c/users/root/AppData/Roaming/Microsoft/Windows/Templates"
if [ -L "$link" ]; then rm "$link"; mkdir "$link"; fi
# A crashing program must not wait for someone to close a crash dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# The virtual X servers run no window manager: Wine must not wait for one to
# confirm that a window is hidden (two seconds for every closed message box).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w
touch "$prefix/.norgal-ready"
