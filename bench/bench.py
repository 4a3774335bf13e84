"""Benchmark of the launcher under Wine against floor programs measured in the
same run: start-up, Options, growth with the player's INI files, memory, size.

Run through bench/run.sh, which builds everything first. One Wine prefix on
its own virtual X server with a warm wineserver (the end-to-end harness's
session); every figure is the median of --rounds repetitions after --warmup
discarded ones, with the programs compared taking turns.
"""
import argparse
import ctypes
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import time

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BUILD = os.path.abspath(os.environ.get("NORGAL_BUILD", os.path.join(SOURCE, "build")))
os.environ["NORGAL_BUILD"] = BUILD
os.environ["NORGAL_SOURCE"] = SOURCE
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import harness  # noqa: E402

OPTIONS_TITLE = harness.TITLE + " " + harness.catalogue_text(10022)
PRESET_CAPTION = harness.catalogue_text(10023)
FLOOR_DIALOG, FLOOR_CLICK, FLOOR_CHILD = "Floor Dialog", "Floor Click", "Floor Child"
ULTRA, WINDOWED, OK = 1036, 1015, 1022
# Seconds before every Options click, the same for the launcher and its floor.
SETTLE = 1.0
SIZES = (("normal", 0), ("100 KB", 100 * 1024), ("1 MB", 1024 * 1024))
# Seconds of CPU time counted in front of and behind another program's window.
IDLE_SECONDS = 5.0


def now_ns():
    # The clock that Wine's QueryPerformanceCounter reads.
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW)


class Pointer:
    """Pointer input through the X server's XTest extension, timed to the press."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("no X display " + display)

    def click(self, x, y):
        """Moves, lets the hover settle, then presses and releases; returns the
        monotonic and the wall-clock time of the press."""
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.25)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        stamp, wall = now_ns(), time.time_ns()
        self.x11.XFlush(self.display)
        return stamp, wall


class Figures:
    """Named series of samples, in milliseconds or kilobytes."""

    def __init__(self):
        self.series = {}

    def add(self, name, value):
        self.series.setdefault(name, []).append(value)

    def median(self, name):
        return statistics.median(self.series[name])

    def spread(self, name):
        values = sorted(self.series[name])
        quartiles = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
        return values[0], quartiles[0], quartiles[2], values[-1]


class Bench:
    def __init__(self, arguments):
        self.rounds = arguments.rounds
        self.warmup = arguments.warmup
        self.figures = Figures()
        self.reaper = harness.Reaper()
        self.session = harness.Session("bench", {"dpi": arguments.dpi}, self.reaper)
        self.floor_click = None
        try:
            self.pointer = Pointer(self.session.env["DISPLAY"])
            self.work = os.path.join(self.session.prefix, "drive_c", "bench")
            os.makedirs(self.work)
            for name in ("floor_dialog", "floor_d3d", "floor_click", "floor_start", "benchtool", "bench_ini"):
                shutil.copy(os.path.join(BUILD, "bench", name + ".exe"), self.work)
            # The Options floor, clicked in its small window for every turn.
            self.floor_click = subprocess.Popen(["wine", self.win(os.path.join(self.work, "floor_click.exe"))],
                                                env=self.session.env, stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL)
            self.session.window(FLOOR_CLICK)
            self.launcher = self.session.install_win + "NorgalSELauncher.exe"
            self.prefs = os.path.join(self.session.game_folder, "NorgalPrefs.ini")
            self.game_ini = os.path.join(self.session.game_folder, "Norgal.ini")
            # The launcher's first start provisions Norgal.ini beside the seeded prefs.
            self.startup(self.launcher, harness.TITLE)
            self.normal = {self.prefs: self.session.read(self.prefs, binary=True),
                           self.game_ini: self.session.read(self.game_ini, binary=True)}
        except BaseException:
            self.close()
            raise

    def close(self):
        if self.floor_click:
            self.floor_click.kill()
        self.session.close()
        self.reaper.release()

    # --- programs in the session ---
    def tool_command(self, *args):
        return ["wine", self.win(os.path.join(self.work, "benchtool.exe"))] + list(args)

    def win(self, path):
        return self.session.to_windows(path)

    def startup(self, exe, title):
        """Start-up times and, idle, Windows' and the host's view of its memory (KB)."""
        tool = subprocess.Popen(self.tool_command("startup", exe, title), env=self.session.env,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        line = tool.stdout.readline().split()
        if not line:
            raise RuntimeError("benchtool startup %s failed (%s)" % (exe, tool.wait(timeout=30)))
        host = self.host_memory(exe.replace("\\", "/").rsplit("/", 1)[-1])
        tool.stdin.write(b"\n")
        tool.stdin.close()
        tool.wait(timeout=60)
        visible, idle, peak, working, private = line
        return float(visible), float(idle), int(peak), int(working), int(private), host

    def host_pid(self, name):
        """The Unix process of the program of that file name in this prefix, or None."""
        marker = ("WINEPREFIX=" + self.session.prefix + "\0").encode()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    program = f.read().split(b"\0")[0]
                if not program.lower().endswith(name.lower().encode()):
                    continue
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if marker in f.read():
                        return int(pid)
            except OSError:
                continue
        return None

    def host_memory(self, name):
        """VmHWM, VmRSS and RssAnon of the program's Unix process in this prefix."""
        pid = self.host_pid(name)
        try:
            with open("/proc/%d/status" % pid) as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
        except (OSError, TypeError):
            return {}
        return {key: int(fields[key].split()[0]) for key in ("VmHWM", "VmRSS", "RssAnon")}

    def watch(self, title, state, timeout_ms=20000):
        watcher = subprocess.Popen(self.tool_command("watch", title, state, str(timeout_ms)), env=self.session.env,
                                   stdout=subprocess.PIPE)
        if watcher.stdout.readline().strip() != b"ready":
            raise RuntimeError("watcher did not start")
        return watcher

    @staticmethod
    def seen(watcher):
        line = watcher.stdout.readline().strip()
        if watcher.wait(timeout=30) != 0 or not line:
            raise RuntimeError("watched window did not change")
        return int(line)

    def click_and_time(self, x, y, title, state="show"):
        watcher = self.watch(title, state)
        stamp, wall = self.pointer.click(x, y)
        return (self.seen(watcher) - stamp) / 1e6, wall

    def control_centre(self, title, control):
        lines, _ = self.session.probe("control", title, control)
        x, y, w, h = (int(v) for v in lines[0].split()[:4])
        return x + w // 2, y + h // 2

    def turns(self, items):
        """Warm-up rounds, then measured rounds, the items always in the same order."""
        for number in range(self.warmup + self.rounds):
            for item in items:
                yield number >= self.warmup, item

    # --- 1 and 4: start-up and memory ---
    def measure_startup(self):
        programs = [("launcher", self.launcher, harness.TITLE),
                    ("floor (a)", self.win(os.path.join(self.work, "floor_dialog.exe")), FLOOR_DIALOG),
                    ("floor (b)", self.win(os.path.join(self.work, "floor_d3d.exe")), FLOOR_DIALOG)]
        for measured, (name, exe, title) in self.turns(programs):
            visible, idle, peak, working, private, host = self.startup(exe, title)
            # Each program shows its window before its message loop runs.
            if idle < visible:
                raise RuntimeError("%s input-idle at %.1f ms before visible at %.1f ms" % (name, idle, visible))
            if measured:
                for key, value in (("visible", visible), ("idle", idle), ("peak", peak), ("working", working),
                                   ("private", private), ("host peak", host.get("VmHWM")),
                                   ("host anonymous", host.get("RssAnon"))):
                    if value is not None:
                        self.figures.add("%s %s" % (name, key), value)

    # --- 5: idle cost in front and behind another program ---
    @staticmethod
    def cpu_ms(pids):
        """User and system CPU time of the Unix processes so far, in ms."""
        total = 0
        for pid in pids:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        return total * 1000.0 / os.sysconf("SC_CLK_TCK")

    def cpu_per_second(self, pids):
        before = self.cpu_ms(pids)
        time.sleep(IDLE_SECONDS)
        return (self.cpu_ms(pids) - before) / IDLE_SECONDS

    def measure_idle(self):
        """CPU time of a program and the wineserver while its window is in front, and
        while another program's window is, after a second to settle each time."""
        other = subprocess.Popen(["wine", self.win(os.path.join(BUILD, "tests", "probe.exe")), "front", "Another"],
                                 env=self.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            ox, oy, ow, oh, _, _ = self.session.window("Another")
            # Debian names the 64-bit server so.
            server = self.host_pid("wineserver64") or self.host_pid("wineserver")
            programs = [("launcher", self.launcher, harness.TITLE, "NorgalSELauncher.exe"),
                        ("floor (a)", self.win(os.path.join(self.work, "floor_dialog.exe")), FLOOR_DIALOG,
                         "floor_dialog.exe")]
            for measured, (name, exe, title, file_name) in self.turns(programs):
                program = subprocess.Popen(["wine", exe], env=self.session.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                try:
                    x, y, _, h, _, _ = self.session.window(title)
                    pid = self.host_pid(file_name)
                    self.pointer.click(x + 100, y + h - 50)     # its background, in front
                    time.sleep(1.0)
                    front = self.cpu_per_second([pid, server])
                    self.pointer.click(ox + ow // 2, oy + oh // 2)
                    time.sleep(1.0)
                    behind = self.cpu_per_second([pid, server])
                finally:
                    pid = self.host_pid(file_name)
                    if pid:
                        os.kill(pid, 9)
                    program.wait(timeout=30)
                    self.session.window_gone(title)
                if measured:
                    self.figures.add("%s CPU in front" % name, front)
                    self.figures.add("%s CPU behind" % name, behind)
        finally:
            other.kill()
            other.wait(timeout=30)

    # --- 2: Options ---
    def options_round(self, measured, settle=SETTLE):
        time.sleep(settle)
        x, y, _, _, _, _ = self.session.window()
        opened, _ = self.click_and_time(x + 700, y + 100, OPTIONS_TITLE)
        ultra = self.control_centre(OPTIONS_TITLE, ULTRA)
        confirmed, _ = self.click_and_time(*ultra, PRESET_CAPTION)
        _, button, _ = self.session.message_box(PRESET_CAPTION)
        self.click_and_time(*button, PRESET_CAPTION, "hide")
        # A changed mode gives OK something to write.
        self.pointer.click(*self.control_centre(OPTIONS_TITLE, WINDOWED))
        time.sleep(0.3)
        before = os.stat(self.prefs).st_mtime_ns
        closed, wall = self.click_and_time(*self.control_centre(OPTIONS_TITLE, OK), OPTIONS_TITLE, "hide")
        written = os.stat(self.prefs).st_mtime_ns
        if measured:
            self.figures.add("options visible", opened)
            self.figures.add("preset confirmation", confirmed)
            self.figures.add("OK to dialog closed", closed)
            if written != before:
                self.figures.add("OK to prefs written", (written - wall) / 1e6)

    def floor_round(self, measured, settle=SETTLE):
        time.sleep(settle)
        opened, _ = self.click_and_time(150, 100, FLOOR_CHILD)
        self.click_and_time(*self.control_centre(FLOOR_CHILD, 1), FLOOR_CHILD, "hide")
        if measured:
            self.figures.add("options floor visible", opened)

    def measure_options(self):
        self.session.start_launcher()
        self.session.window()
        try:
            for measured, turn in self.turns([self.options_round, self.floor_round]):
                turn(measured)
            # Reopened at once after closing.
            for turn, name in ((self.options_round, "options visible"), (self.floor_round, "options floor visible")):
                turn(False)
                for _ in range(3):
                    turn(True, settle=0)
                    values = self.figures.series[name]
                    self.figures.add(name + ", reopened at once", values.pop())
        finally:
            self.session.wine("taskkill", "/f", "/im", "NorgalSELauncher.exe", check_exit=False)
            self.restore()

    # --- 3: growth with the player's files ---
    def grown(self, path, size):
        data = self.normal[path]
        filler, number = [data], 0
        while sum(len(piece) for piece in filler) < size:
            lines = ["[Unrelated Section %05d]" % number]
            lines += ["sUnrelatedKey%d=value of an unrelated setting, number %d" % (k, k) for k in range(10)]
            filler.append(("\r\n".join(lines) + "\r\n").encode())
            number += 1
        return b"".join(filler)

    def restore(self):
        for path, data in self.normal.items():
            with open(path, "wb") as f:
                f.write(data)

    def measure_growth(self):
        variants = []
        for path, label in ((self.prefs, "prefs INI"), (self.game_ini, "Norgal.ini")):
            for size_name, size in SIZES:
                if size or path == self.prefs:
                    variants.append(("%s %s" % (label, size_name), path, self.grown(path, size)))
        for measured, (name, path, data) in self.turns(variants):
            self.restore()
            with open(path, "wb") as f:
                f.write(data)
            _, idle, _, _, _, _ = self.startup(self.launcher, harness.TITLE)
            if measured:
                self.figures.add("start-up idle, " + name, idle)
        self.restore()

        sources = []
        for index, (_, size) in enumerate(SIZES):
            source = os.path.join(self.work, "prefs-%d.ini" % index)
            with open(source, "wb") as f:
                f.write(self.grown(self.prefs, size))
            sources.append(source)
        self.count_rewrites(sources)
        total = self.warmup + self.rounds
        pattern = [str(self.rewrites), str(self.profile_calls["WritePrivateProfileStringW"])]
        self.pattern_column = "%s writes in a row, %s changed" % (pattern[1], pattern[0])
        for kind, extra, columns in (
                ("preset", [], ("parse", "ApplyPreset Ultra", "confirmation box made")),
                ("profile", pattern, ("first read", "cached read", "one changed write",
                                      self.pattern_column))):
            lines = self.session.wine(self.win(os.path.join(self.work, "bench_ini.exe")), kind, str(total), *extra,
                                      *[self.win(s) for s in sources], timeout=600).split("\n")
            samples = [line.split() for line in lines if line.strip()]
            for number, sample in enumerate(samples):
                if number < self.warmup * len(sources):
                    continue
                for column, value in zip(columns, sample[1:]):
                    self.figures.add("%s, prefs %s" % (column, SIZES[int(sample[0])][0]), float(value))
        self.restore()

    def count_rewrites(self, sources):
        """Whole-file rewrites and profile calls of one ApplyPreset, from Wine's trace."""
        env = dict(self.session.env, WINEDEBUG="+profile")
        result = subprocess.run(["wine", self.win(os.path.join(self.work, "bench_ini.exe")), "preset", "1",
                                 self.win(sources[0])], env=env, capture_output=True, timeout=120)
        trace = result.stderr.decode(errors="replace").splitlines()
        self.rewrites = sum(1 for line in trace if "Saving" in line)
        self.profile_calls = {name: sum(1 for line in trace if ":" + name + " " in line or ":" + name + "(" in line)
                              for name in ("GetPrivateProfileStringW", "GetPrivateProfileIntW",
                                           "WritePrivateProfileStringW")}
        self.restore()

    # --- 6: straight into the game ---
    def measure_straight(self):
        """From the process's start to the game's first step (the stand-in writes
        its record first thing), for the launcher with -skiplauncher and for a
        program that only starts the game."""
        marker = self.win(os.path.join(self.session.install, "game-started.txt"))
        game = self.session.install_win + "NorgalSE.exe"
        programs = [("launcher -skiplauncher", [self.launcher, "-skiplauncher"]),
                    ("floor (c)", [self.win(os.path.join(self.work, "floor_start.exe")), game])]
        for measured, (name, command) in self.turns(programs):
            code, out, _ = harness.run_captured(self.tool_command("game", marker, *command), self.session.env,
                                                timeout=120)
            if code != 0:
                raise RuntimeError("benchtool game %s failed (%d)" % (name, code))
            started = float(out.split()[0])
            # The stand-in game stays until it is ended.
            self.session.window("Norgal Special Edition")
            os.kill(self.host_pid("NorgalSE.exe"), 9)
            self.session.window_gone("Norgal Special Edition")
            if measured:
                self.figures.add("%s to the game" % name, started)

    # --- 5: size ---
    def measure_size(self):
        exe = os.path.join(BUILD, "NorgalSELauncher.exe")
        with open(exe, "rb") as f:
            image = f.read()
        self.size = len(image)
        self.sections, self.resources = pe_sections_and_resources(image)


def pe_sections_and_resources(image):
    """Raw sizes of the PE sections, and the bytes of each resource type."""
    header = struct.unpack_from("<I", image, 0x3C)[0]
    count = struct.unpack_from("<H", image, header + 6)[0]
    optional_size = struct.unpack_from("<H", image, header + 20)[0]
    table = header + 24 + optional_size
    symbols, symbol_count = struct.unpack_from("<II", image, header + 12)
    strings = symbols + 18 * symbol_count
    sections, rsrc = {}, None
    for i in range(count):
        entry = table + 40 * i
        name = image[entry:entry + 8].rstrip(b"\0").decode()
        if name.startswith("/"):
            # A long name (debug sections) lives in the COFF string table.
            start = strings + int(name[1:])
            name = image[start:image.index(b"\0", start)].decode()
        virtual_address, raw_size, raw_pointer = struct.unpack_from("<III", image, entry + 12)
        sections[name] = raw_size
        if name == ".rsrc":
            rsrc = (virtual_address, raw_pointer)
    resources = {}
    if rsrc:
        base = rsrc[1]

        def leaves(offset):
            named, numbered = struct.unpack_from("<HH", image, base + offset + 12)
            for k in range(named + numbered):
                _, target = struct.unpack_from("<II", image, base + offset + 16 + 8 * k)
                if target & 0x80000000:
                    yield from leaves(target & 0x7FFFFFFF)
                else:
                    yield struct.unpack_from("<I", image, base + target + 4)[0]

        names = {1: "cursor", 2: "bitmaps", 3: "icon images", 5: "dialogs", 6: "strings", 14: "icon group",
                 16: "version", 24: "manifest"}
        named, numbered = struct.unpack_from("<HH", image, base + 12)
        for k in range(named + numbered):
            kind, target = struct.unpack_from("<II", image, base + 16 + 8 * k)
            if kind & 0x80000000:
                # A type of a name (the artwork's PNG100 ...): its length, then UTF-16.
                at = base + (kind & 0x7FFFFFFF)
                length = struct.unpack_from("<H", image, at)[0]
                label = image[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            else:
                label = names.get(kind, "type %d" % kind)
            resources[label] = sum(leaves(target & 0x7FFFFFFF))
    return sections, resources


def report(bench, started_load, ended_load):
    f = bench.figures
    out = []

    def row(name, unit="ms", floor=None, target=None):
        if name not in f.series:
            return
        low, q1, q3, high = f.spread(name)
        median = f.median(name)
        ratio = ""
        if floor and floor in f.series and f.median(floor) > 0:
            ratio = "%.2f ×" % (median / f.median(floor))
        out.append("| %s | %.1f %s | %.1f–%.1f | %.1f–%.1f | %s | %s |" %
                   (name, median, unit, q1, q3, low, high, ratio, target or ""))

    out.append("| measurement | median | middle half | range | ratio | target |")
    out.append("| --- | --- | --- | --- | --- | --- |")
    row("floor (a) visible")
    # Both floors do the same work up to their window: their ratio shows the noise.
    row("floor (b) visible", floor="floor (a) visible")
    row("launcher visible", floor="floor (a) visible", target="≤ 1.15 × floor (a)")
    row("floor (a) idle")
    row("floor (b) idle")
    row("launcher idle", floor="floor (b) idle", target="≤ 1.15 × floor (b)")
    # CPU time of the program and the wineserver while idle.
    row("floor (a) CPU in front", unit="ms/s")
    row("launcher CPU in front", unit="ms/s", floor="floor (a) CPU in front")
    row("floor (a) CPU behind", unit="ms/s")
    row("launcher CPU behind", unit="ms/s", floor="floor (a) CPU behind", target="as floor (a)")
    # A start straight into the game, against a program that only starts it.
    row("floor (c) to the game")
    # The launcher does all of its start-up (floor (b)'s Direct3D work among it) and Play's sound check first.
    row("launcher -skiplauncher to the game", floor="floor (c) to the game")
    row("options floor visible")
    row("options visible", floor="options floor visible", target="≤ 1.2 × floor")
    row("options floor visible, reopened at once")
    row("options visible, reopened at once", floor="options floor visible, reopened at once")
    row("preset confirmation", target="≤ 50 ms")
    row("OK to prefs written", target="≤ 50 ms")
    row("OK to dialog closed")
    for kind, target in (("parse", None), ("ApplyPreset Ultra", "≤ 10 × normal at 1 MB"),
                         ("confirmation box made", None)):
        for size_name, _ in SIZES:
            name = "%s, prefs %s" % (kind, size_name)
            row(name, floor="%s, prefs normal" % kind if size_name != "normal" else None,
                target=target if size_name == "1 MB" else None)
    for column in ("first read", "cached read", "one changed write", getattr(bench, "pattern_column", "")):
        for size_name, _ in SIZES:
            row("%s, prefs %s" % (column, size_name),
                floor="%s, prefs normal" % column if size_name != "normal" else None)
    for label in ("prefs INI", "Norgal.ini"):
        for size_name, _ in SIZES:
            name = "start-up idle, %s %s" % (label, size_name)
            row(name, floor="start-up idle, prefs INI normal" if size_name != "normal" else None,
                target="≤ 1.5 × normal" if size_name == "1 MB" else None)
    for program in ("floor (a)", "floor (b)", "launcher"):
        for key, what in (("peak", "peak working set"), ("working", "working set"), ("private", "private bytes"),
                          ("host peak", "host peak resident (VmHWM)"),
                          ("host anonymous", "host anonymous resident (RssAnon)")):
            name = "%s %s" % (program, key)
            if name in f.series:
                f.series["%s %s" % (program, what)] = [v / 1024 for v in f.series[name]]
                row("%s %s" % (program, what), unit="MB",
                    target="≤ floor (b) + 8 MB" if program == "launcher" and key == "peak" else None)
    lines = ["Rounds: %d measured after %d warm-up; load average %.1f at the start, %.1f at the end (%d CPUs)."
             % (bench.rounds, bench.warmup, started_load, ended_load, os.cpu_count()), ""] + out
    if "launcher peak" in f.series:
        margin = (f.median("launcher peak") - f.median("floor (b) peak")) / 1024
        lines.append("")
        lines.append("Peak working set, launcher − floor (b): %.1f MB (target ≤ 8 MB)." % margin)
    if hasattr(bench, "rewrites"):
        lines.append("One ApplyPreset of Ultra: %d whole-file rewrites of the prefs INI; profile calls %s."
                     % (bench.rewrites, ", ".join("%s %d" % kv for kv in bench.profile_calls.items())))
    if hasattr(bench, "size"):
        lines.append("")
        lines.append("NorgalSELauncher.exe: %d KB. Sections: %s. Resources: %s." % (
            bench.size // 1024, ", ".join("%s %d KB" % (k, v // 1024) for k, v in bench.sections.items()),
            ", ".join("%s %d KB" % (k, v // 1024) for k, v in sorted(bench.resources.items(), key=lambda kv: -kv[1]))))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--dpi", type=int, default=96, help="the system's DPI setting in the prefix (192 for 200 %%)")
    parts = ["startup", "idle", "options", "growth", "straight", "size"]
    parser.add_argument("--only", nargs="*", default=parts, choices=parts)
    arguments = parser.parse_args()
    started_load = os.getloadavg()[0]
    bench = Bench(arguments)
    try:
        for part in arguments.only:
            print("measuring", part, flush=True)
            getattr(bench, "measure_" + part)()
    finally:
        bench.close()
    text = report(bench, started_load, os.getloadavg()[0])
    print(text)
    with open(os.path.join(BUILD, "bench", "samples.json"), "w") as f:
        json.dump(bench.figures.series, f, indent=1)
    path = os.path.join(BUILD, "bench", "results.md")
    with open(path, "w") as f:
        f.write(text + "\n")
    print("\nwritten to", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
