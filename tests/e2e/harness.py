"""End-to-end harness: each case runs the real launcher in a fresh Wine prefix
on its own virtual X server, and acts on it as a player does.

A test module defines functions named case_<name>(s) that take a Session;
decorate one with @setup(...) to change the screen size, the sound device,
the Steam stand-in or the registry before the launcher starts.

    harness.py --list tests/e2e/test_x.py       prints the case names
    harness.py --run tests/e2e/test_x.py NAME   runs one case (exit 0 = passed)
"""
import ctypes
import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

BUILD = os.environ.get("NORGAL_BUILD", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
SOURCE = os.environ.get("NORGAL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
INSTALL_KEY = r"HKLM\Software\Wow6432Node\Morvane\Norgal Special Edition"
TITLE = "Vaelrun: Norgal Special Edition"
# A case that has not ended by then fails with a screenshot; CTest's own
# timeout (which kills the harness outright) lies beyond it.
CASE_SECONDS = 90
# Every Wine program of a case, with the address space laid out without
# randomisation: about one Wine start in a few thousand here ended at once
# with exit code 1 and no word, none of 4000 started this way.
WINE = ["setarch", "-R", "wine"]


def setup(**options):
    """Options: screen=(w, h), sound=True, steam=None|'current'|'old',
    steam_language=str|bytes, steam_no_apps=False, registered=True,
    known_card=True (the player's prefs already name the emulated card), lang='C',
    desktop=None|(w, h) (a Wine virtual desktop of that size on a screen of that size),
    card=(vendor, device) (the PCI ids of the card that Direct3D reports),
    dpi=96 (the system's DPI setting, 144 for 150 %),
    controller=None|'xinput1_4'|'xinput9_1_0' (a stand-in XInput under that name in system32,
    and the newer name switched off for the older one; Session.pad plays it),
    unprivileged=False (Wine and its server without root's override of file permissions,
    so that a read-only file or folder refuses writes as on a player's machine)."""
    def mark(function):
        function.options = options
        return function
    return mark


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(predicate, timeout=10.0, interval=0.1):
    deadline = time.time() + timeout
    while True:
        value = predicate()
        if value or time.time() > deadline:
            return value
        time.sleep(interval)


def run_captured(command, env, cwd=None, timeout=30):
    """Runs a program to its end: (exit code, output, errors). The output goes
    through files, not pipes: a Wine process that the program starts and that
    outlives it (the desktop process, wineboot, a service) inherits them, and
    a pipe would then end with that process, not with the program."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        try:
            code = process.wait(timeout=timeout)
        except BaseException:
            process.kill()
            process.wait()
            raise
        out.seek(0)
        err.seek(0)
        return code, out.read(), err.read()


def start_time(pid):
    """The kernel's start time of a process, so that a reused id is never taken for it."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[19]
    except (OSError, IndexError):
        return None


class Reaper:
    """A process in a session of its own that outlives the harness. It learns
    the ids of what the harness starts; when the harness ends without saying
    that it cleaned up (a signal, or CTest's timeout killing it), it ends them."""

    def __init__(self):
        self.process = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--reap"],
                                        stdin=subprocess.PIPE, start_new_session=True, text=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def tell(self, *words):
        self.process.stdin.write(" ".join(str(w) for w in words) + "\n")
        self.process.stdin.flush()

    def track(self, pid):
        self.tell("pid", pid, start_time(pid))

    def release(self):
        """Everything has been cleaned up: the reaper has nothing to do."""
        self.tell("done")
        self.process.stdin.close()
        self.process.wait(timeout=30)


def unmount(folder):
    subprocess.run(["umount", folder], stderr=subprocess.DEVNULL, timeout=30)
    if os.path.ismount(folder):
        subprocess.run(["umount", "-l", folder], stderr=subprocess.DEVNULL, timeout=30)


def reap():
    prefix, processes, mounts, done = None, [], [], False
    for line in sys.stdin:
        words = line.split()
        if words[0] == "prefix":
            prefix = line.split(" ", 1)[1].rstrip("\n")
        elif words[0] == "mount":
            mounts.append(line.split(" ", 1)[1].rstrip("\n"))
        elif words[0] == "pid":
            processes.append((int(words[1]), words[2]))
        elif words[0] == "done":
            done = True
    if done:
        return 0
    if prefix:
        env = dict(os.environ, WINEPREFIX=prefix)
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL, timeout=30)
    for pid, started in processes:
        if start_time(pid) == started:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
    for folder in mounts:
        unmount(folder)
    return 0


class Launcher:
    """A launcher started through the probe, which keeps the exit code that
    Windows reports: Wine may kill a finished program's Unix process when it
    is slow to go, so its Unix exit status says nothing of how it ended."""

    def __init__(self, process, exit_file):
        self.process = process
        self.pid = process.pid
        self.exit_file = exit_file

    @property
    def returncode(self):
        if self.process.returncode is None:
            return None
        try:
            with open(self.exit_file) as f:
                return int(f.read())
        except (OSError, ValueError):
            return self.process.returncode

    def poll(self):
        self.process.poll()
        return self.returncode

    def wait(self, timeout=None):
        self.process.wait(timeout)
        return self.returncode

    def kill(self):
        self.process.kill()


class MapWatcher:
    """Every top-level window that the X server maps (shows) from its start on,
    with the name that it has then: Wine gives each top-level window an X
    window of its own and maps it when it is shown, however briefly, which
    no look at the windows afterwards can see."""
    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, display_name):
        x = self.x11 = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_void_p)]
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window gone before its name is read is an error of the protocol,
        # which Xlib would otherwise answer by ending the harness.
        self.ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(self.ignore_errors)
        self.display = x.XOpenDisplay(display_name.encode())
        if not self.display:
            raise Failure("no X display " + display_name)
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display), self.SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self.display, 0)
        self.mapped = []
        self.lock = threading.Lock()
        self.running = True
        # Names are read as the maps arrive, while their windows still exist.
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        connection = self.x11.XConnectionNumber(self.display)
        while self.running:
            select.select([connection], [], [], 0.05)
            with self.lock:
                self._take_events()

    def _take_events(self):
        event = (ctypes.c_ubyte * 192)()  # an XEvent
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, event)
            if ctypes.c_int.from_buffer(event, 0).value != self.MAP_NOTIFY:
                continue
            # XMapEvent: type, serial, send_event, display, event, then the window.
            window = ctypes.c_ulong.from_buffer(event, 40).value
            # Wine's own window of every process for confining the pointer: one pixel, off the screen.
            place = [ctypes.c_int(), ctypes.c_int()]
            size = [ctypes.c_uint(), ctypes.c_uint()]
            unused = [ctypes.c_ulong(), ctypes.c_uint(), ctypes.c_uint()]
            if self.x11.XGetGeometry(self.display, window, ctypes.byref(unused[0]), *map(ctypes.byref, place),
                                     *map(ctypes.byref, size), *map(ctypes.byref, unused[1:])) \
                    and [v.value for v in place + size] == [-1, -1, 1, 1]:
                continue
            name = ctypes.c_void_p()
            self.x11.XFetchName(self.display, window, ctypes.byref(name))
            self.mapped.append(ctypes.string_at(name).decode(errors="replace") if name.value else None)
            if name.value:
                self.x11.XFree(name)

    def shown(self):
        """The names of the windows mapped so far, None for one gone before its
        name was read; every request that the server has had is counted."""
        with self.lock:
            self.x11.XSync(self.display, 0)
            self._take_events()
            return list(self.mapped)

    def close(self):
        self.running = False
        self.thread.join(timeout=5)
        self.x11.XCloseDisplay(self.display)


class Session:
    def __init__(self, name, options, reaper):
        self.reaper = reaper
        self.options = options
        self.dir = os.path.abspath(os.path.join(BUILD, "e2e", name))
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.prefix = os.path.join(self.dir, "prefix")
        reaper.tell("prefix", self.prefix)
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self._copy_prefix()
        if options.get("sound", True):
            with open(os.path.join(self.home, ".asoundrc"), "w") as f:
                f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.install = os.path.join(self.prefix, "drive_c", "Games", "Norgal")
        self.install_win = "C:\\Games\\Norgal\\"
        self._lay_out_install()
        self.documents = os.path.join(self.prefix, "drive_c", "users", "root", "Documents")
        self.game_folder = os.path.join(self.documents, "My Games", "Norgal Special Edition")
        self.xvfb = None
        self.map_watcher = None
        self.holder = None
        self.mounts = []
        self.small_disk_folder = None
        self.processes = []
        self.helpers = []
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", HOME=self.home,
                        WINEDLLOVERRIDES="mscoree,mshtml=", LANG=options.get("lang", "C"),
                        LC_ALL=options.get("lang", "C"))
        self.env.pop("LANGUAGE", None)
        self.desktop = options.get("desktop")
        self._start_display(*(self.desktop or options.get("screen", (1920, 1080))))
        # Dropped from the bounding set, the powers are gone after the programs' exec.
        unprivileged = ["setpriv", "--bounding-set=-dac_override,-dac_read_search"] if options.get("unprivileged") else []
        self.wine_command = unprivileged + WINE
        subprocess.run(unprivileged + ["wineserver", "-p"], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wine's services start with the first program and inherit its output
        # pipes; start them with none, so later captures end with their program.
        subprocess.run(self.wine_command + ["cmd", "/c", "exit"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        # Likewise Wine's desktop process, which would otherwise end when the
        # desktop is unused for a moment and come back holding the output of
        # whichever captured command needs it next.
        self.holder = self._start_quietly(self.wine_command + [os.path.join(BUILD, "tests", "probe.exe"), "hold"])
        self._steam(options)
        self._controller(options)
        if options.get("dpi", 96) != 96:
            # Read by each Wine program as it starts: the launcher sees it.
            self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                      "/d", str(options["dpi"]), "/f")
        if options.get("registered", True):
            self.register(self.install_win)
        if "card" in options:
            self.choose_card(*options["card"])
        if options.get("known_card", True):
            self.seed_known_card()

    # --- set-up ---
    def _copy_prefix(self):
        template = os.path.join(BUILD, "wine", "template")
        os.makedirs(self.prefix)
        for entry in os.listdir(template):
            source = os.path.join(template, entry)
            if entry == "drive_c":
                continue
            subprocess.run(["cp", "-a", source, self.prefix], check=True)
        drive = os.path.join(self.prefix, "drive_c")
        os.makedirs(drive)
        for entry in os.listdir(os.path.join(template, "drive_c")):
            source = os.path.join(template, "drive_c", entry)
            # Wine only reads its own system files: hard links save copying them.
            flags = "-al" if entry == "windows" else "-a"
            subprocess.run(["cp", flags, source, drive], check=True)

    def _lay_out_install(self):
        shutil.copytree(os.path.join(SOURCE, "sample", "install"), self.install)
        shutil.copy(os.path.join(BUILD, "NorgalSELauncher.exe"), self.install)
        shutil.copy(os.path.join(BUILD, "tests", "NorgalSE.exe"), self.install)

    def _start_display(self, width, height):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "%dx%dx24" % (width, height), "-nolisten", "tcp"],
                                     pass_fds=(write,), stderr=subprocess.DEVNULL)
        self.reaper.track(self.xvfb.pid)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _steam(self, options):
        flavour = options.get("steam")
        if not flavour:
            return
        shutil.copy(os.path.join(BUILD, "stubs", flavour, "steam_api64.dll"), self.install)
        language = options.get("steam_language", "english")
        path = os.path.join(self.dir, "steam-language")
        with open(path, "wb") as f:
            f.write(language if isinstance(language, bytes) else language.encode())
        self.env["STEAM_STUB_LANGUAGE_FILE"] = self.to_windows(path)
        self.env["STEAM_STUB_LOG"] = self.to_windows(os.path.join(self.dir, "steam.log"))
        if options.get("steam_no_apps"):
            self.env["STEAM_STUB_NO_APPS"] = "1"

    def _controller(self, options):
        name = options.get("controller")
        if not name:
            return
        system32 = os.path.join(self.prefix, "drive_c", "windows", "system32")
        target = os.path.join(system32, name + ".dll")
        # The prefix's system files are hard links to the template's: replace the link, never write through it.
        if os.path.exists(target):
            os.remove(target)
        shutil.copy(os.path.join(BUILD, "stubs", "xinput", name + ".dll"), target)
        self.env["WINEDLLOVERRIDES"] += {"xinput1_4": ";xinput1_4=n", "xinput9_1_0": ";xinput1_4=;xinput9_1_0=n"}[name]
        self.pad_states = os.path.join(self.dir, "pad-states")
        self.pad_log = os.path.join(self.dir, "pad-log")
        self.pad_sequence = 0
        self._write_pads([])
        self.env["XINPUT_STANDIN_STATES"] = self.to_windows(self.pad_states)
        self.env["XINPUT_STANDIN_LOG"] = self.to_windows(self.pad_log)

    def close(self):
        if self.map_watcher:
            self.map_watcher.close()
        try:
            subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL, timeout=30)
        except subprocess.TimeoutExpired:
            pass
        for process in self.processes + self.helpers + [self.holder, self.xvfb]:
            if process and process.poll() is None:
                process.kill()
                process.wait()
        for folder in self.mounts:
            unmount(folder)

    def seed_known_card(self, description="NVIDIA GeForce GTX 470"):
        """A player who has started the launcher before with this card:
        the start-up detection has nothing to do."""
        os.makedirs(self.game_folder, exist_ok=True)
        prefs = self.read(self.install, "Norgal", "NorgalPrefs.ini")
        with open(os.path.join(self.game_folder, "NorgalPrefs.ini"), "w", newline="") as f:
            f.write(prefs + 'sD3DDevice="%s"\r\n' % description)

    def choose_card(self, vendor, device):
        """The graphics card that Wine's Direct3D reports, by PCI ids."""
        for name, value in (("VideoPciVendorID", vendor), ("VideoPciDeviceID", device)):
            self.wine("reg", "add", r"HKCU\Software\Wine\Direct3D", "/v", name, "/t", "REG_DWORD",
                      "/d", "0x%x" % value, "/f")

    def hold_open(self, path, shared=False):
        """Another program holds the file open without sharing, so that the
        launcher can neither read nor write it, or shared for reading, writing
        and deleting, as scanners and sync tools do; returns what lets it go."""
        return self._hold("%s was not held open" % path, "share" if shared else "lock", self.to_windows(path))

    def hold_guard(self):
        """The launcher's single-instance guard held as a launcher running
        elevated or as another account holds it: others may only wait on it.
        Returns what lets it go."""
        return self._hold("the guard was not held", "guard")

    def _hold(self, failure, *command):
        """A probe that holds something until the returned function lets it go."""
        ready = os.path.join(self.dir, "held-%d" % len(self.helpers))
        holder = self._start_quietly(self.wine_command + [os.path.join(BUILD, "tests", "probe.exe")] + list(command)
                                     + [self.to_windows(ready)])
        self.helpers.append(holder)
        if not wait_until(lambda: os.path.exists(ready), timeout=15):
            raise Failure(failure)

        def release():
            os.remove(ready)
            holder.wait(timeout=15)
        return release

    def small_disk(self, kilobytes=64):
        """The player's Documents on a disk of its own that holds only so much
        (drive D:); the player's folder starts empty. Returns the disk's folder."""
        disk = os.path.join(self.dir, "disk")
        os.makedirs(disk)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dk" % kilobytes, "tmpfs", disk], check=True, timeout=30)
        self.mounts.append(disk)
        self.reaper.tell("mount", disk)
        os.symlink(disk, os.path.join(self.prefix, "dosdevices", "d:"))
        folders = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer"
        for key, kind in (("User Shell Folders", "REG_EXPAND_SZ"), ("Shell Folders", "REG_SZ")):
            self.wine("reg", "add", folders + "\\" + key, "/v", "Personal", "/t", kind, "/d", r"D:\Documents", "/f")
        self.small_disk_folder = disk
        self.documents = os.path.join(disk, "Documents")
        self.game_folder = os.path.join(self.documents, "My Games", "Norgal Special Edition")
        os.makedirs(self.documents)
        return disk

    def fill_disk(self, disk, free_pages=0):
        """Fills the disk up to the given number of free 4 KB pages."""
        filler = os.path.join(disk, "filler")
        descriptor = os.open(filler, os.O_WRONLY | os.O_CREAT | os.O_APPEND)
        try:
            while os.write(descriptor, b"\0" * 4096) == 4096:
                pass
        except OSError:
            pass
        finally:
            os.close(descriptor)
        os.truncate(filler, max(0, os.path.getsize(filler) // 4096 - free_pages) * 4096)
        return filler

    def launcher_unix_pid(self):
        """The Unix process of this session's launcher: the one whose environment
        names the session's prefix and whose program is the launcher."""
        marker = ("WINEPREFIX=" + self.prefix).encode()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/environ" % entry, "rb") as f:
                    if marker not in f.read().split(b"\0"):
                        continue
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    program = f.read().split(b"\0")[0]
            except OSError:
                continue
            if program.lower().endswith(b"\\norgalselauncher.exe"):
                return int(entry)
        return None

    # --- Wine ---
    def to_windows(self, unix_path):
        drive = os.path.join(self.prefix, "drive_c")
        path = os.path.abspath(unix_path)
        if self.small_disk_folder and path.startswith(self.small_disk_folder + os.sep):
            return "D:\\" + path[len(self.small_disk_folder) + 1:].replace("/", "\\")
        if path.startswith(drive + os.sep):
            return "C:\\" + path[len(drive) + 1:].replace("/", "\\")
        return "Z:" + path.replace("/", "\\")

    def wine(self, *args, cwd=None, timeout=30, check_exit=True):
        code, out, err = run_captured(self.wine_command + list(args), self.env, cwd or self.dir, timeout)
        if check_exit and code != 0:
            raise Failure("wine %s exited %d: %s%s" % (args, code, out.decode(errors="replace"), err.decode(errors="replace")))
        return out.decode("utf-8", errors="replace")

    def register(self, path):
        self.wine("reg", "add", INSTALL_KEY, "/v", "Installed Path", "/t", "REG_SZ", "/d", path, "/f")

    def registered_path(self):
        out = self.wine("reg", "query", INSTALL_KEY, "/v", "Installed Path", check_exit=False)
        for line in out.splitlines():
            if "Installed Path" in line:
                return line.split("REG_SZ", 1)[1].strip()
        return None

    def launcher_outside_the_game(self):
        """A copy of the launcher in C:\\Tools, a folder without the game; its path."""
        tools = os.path.join(self.prefix, "drive_c", "Tools")
        os.makedirs(tools, exist_ok=True)
        for name in ("NorgalSELauncher.exe", "steam_api64.dll"):
            if os.path.exists(os.path.join(self.install, name)):
                shutil.copy(os.path.join(self.install, name), tools)
        return os.path.join(tools, "NorgalSELauncher.exe")

    def start_launcher(self, *args, cwd=None, exe=None, trace=None):
        """trace: a file that gets the launcher's debugger output (see debugger_trace)."""
        command = list(self.wine_command)
        if self.desktop:
            # A Wine virtual desktop of that size: the screen the launcher sees.
            command += ["explorer", "/desktop=norgal,%dx%d" % self.desktop]
        exit_file = os.path.join(self.dir, "exit-code-%d" % len(self.processes))
        program = self.to_windows(exe or os.path.join(self.install, "NorgalSELauncher.exe"))
        command += [os.path.join(BUILD, "tests", "probe.exe"), "launch", self.to_windows(exit_file), program]
        process = Launcher(self._start_quietly(command + list(args), cwd=cwd or self.install, trace=trace), exit_file)
        self.processes.append(process)
        return process

    def _start_quietly(self, command, cwd=None, trace=None):
        """A program that runs beside the case, with no output to wait for;
        with a trace file, Wine's report of its debugger output goes there."""
        env, errors = self.env, None
        if trace:
            # Wine 8 reports OutputDebugString as a warning of its seh channel.
            env, errors = dict(self.env, WINEDEBUG="-all,warn+seh"), open(trace, "wb")
        try:
            process = subprocess.Popen(command, env=env, cwd=cwd or self.dir, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=errors or subprocess.DEVNULL)
        finally:
            if errors:
                errors.close()
        self.reaper.track(process.pid)
        return process

    def debugger_trace(self, trace):
        """The lines that the programs started with this trace file sent to the debugger."""
        lines = []
        for line in self.read(trace, binary=True).decode("utf-8", errors="replace").splitlines():
            if ":warn:seh:OutputDebugStringA " in line:
                text = line.split(":warn:seh:OutputDebugStringA ", 1)[1].strip()
                lines.append(text.strip('"').replace("\\n", "").replace("\\t", "\t"))
        return lines

    def probe(self, *args, check_exit=True, timeout=30):
        env = dict(self.env)
        if self.desktop:
            env["NORGAL_DESKTOP"] = "norgal"
        # Non-ASCII characters travel as \uXXXX, whatever the locale (Latin-1
        # ones too, which a plain backslash escape would give as \xXX).
        args = ["".join(c if c.isascii() else "\\u%04x" % ord(c) for c in str(a)) for a in args]
        code, out, err = run_captured(self.wine_command + [os.path.join(BUILD, "tests", "probe.exe")] + args, env,
                                      self.dir, timeout)
        shown = out.decode("utf-8", errors="replace").replace("\r", "")
        if check_exit and code != 0:
            raise Failure("probe %s found nothing (exit code %d)\n%s\n%s" % (args, code, shown.strip(),
                                                                           err.decode("utf-8", errors="replace").strip()))
        return shown.splitlines(), code

    def reader(self, *args, check_exit=True):
        """What a screen reader is told (tests/support/reader/reader.cpp): its lines, tab-separated."""
        env = dict(self.env)
        if self.desktop:
            env["NORGAL_DESKTOP"] = "norgal"
        code, out, err = run_captured(WINE + [os.path.join(BUILD, "tests", "reader.exe")] + [str(a) for a in args],
                                      env, self.dir, 30)
        shown = out.decode("utf-8", errors="replace").replace("\r", "")
        if check_exit and code != 0:
            raise Failure("reader %s failed (exit code %d)\n%s\n%s" % (args, code, shown.strip(),
                                                                   err.decode("utf-8", errors="replace").strip()))
        return [line.split("\t") for line in shown.splitlines()]

    def focus_events(self):
        """Starts listening to every program's focus events as a screen reader
        does; returns what gives the events heard so far, as (control id, name)."""
        path = os.path.join(self.dir, "focus-events")
        ready = os.path.join(self.dir, "focus-listening")
        self.helpers.append(self._start_quietly(WINE + [os.path.join(BUILD, "tests", "reader.exe"), "listen",
                                                        self.to_windows(path), self.to_windows(ready)]))
        if not wait_until(lambda: os.path.exists(ready), timeout=15):
            raise Failure("the focus listener did not start")

        def heard():
            lines = self.read(path).splitlines() if os.path.exists(path) else []
            return [(int(line.split("\t")[0]), line.split("\t", 1)[1]) for line in lines if "\t" in line]
        return heard

    def window(self, title=TITLE, timeout_ms=15000):
        """(x, y, width, height, style, exstyle) of a visible top-level window."""
        # The probe waits for the window, then as long again for its program to be idle.
        lines, _ = self.probe("window", title, timeout_ms, timeout=2 * timeout_ms / 1000 + 15)
        x, y, w, h, style, exstyle = lines[0].split()
        return int(x), int(y), int(w), int(h), int(style, 16), int(exstyle, 16)

    def window_absent(self, title=TITLE, timeout_ms=3000):
        _, code = self.probe("absent", title, timeout_ms, check_exit=False)
        return code == 0

    def answers(self, title=TITLE, timeout_ms=5000):
        """Whether the window's program answers a message, not stuck in a loop."""
        _, code = self.probe("answers", title, timeout_ms, check_exit=False)
        return code == 0

    def controls_in_order(self, title=TITLE):
        """The window's controls in their window order, a sheet's pages each followed by
        its own: (depth, id, class, style, (x, y, w, h) on the screen)."""
        lines, _ = self.probe("order", title)
        controls = []
        for line in lines:
            depth, control, kind, style, x, y, w, h = line.split()
            controls.append((int(depth), int(control), kind, int(style, 16), (int(x), int(y), int(w), int(h))))
        return controls

    def active(self, title=TITLE):
        """The title of the foreground window, and whether it is that window."""
        lines, code = self.probe("active", title, check_exit=False)
        return (lines[0] if lines else ""), code == 0

    def image(self, control_id, title=TITLE):
        lines, _ = self.probe("image", title, control_id)
        return lines[0]

    def control(self, control_id, title=TITLE):
        """(x, y, width, height, enabled, checked) of a control, in screen pixels."""
        lines, _ = self.probe("control", title, control_id)
        x, y, w, h, enabled, checked = (int(v) for v in lines[0].split())
        return x, y, w, h, bool(enabled), checked == 1

    def combo(self, control_id, title=TITLE):
        """(rows, selected row or -1) of a combo box."""
        lines, _ = self.probe("combo", title, control_id)
        return lines[1:], int(lines[0].split()[0])

    def click_control(self, control_id, title=TITLE):
        x, y, w, h, _, _ = self.control(control_id, title)
        self.click(x + w // 2, y + h // 2)

    def choose_row(self, control_id, row, title=TITLE):
        """Drops a combo box's list with the pointer and clicks one of its rows."""
        x, y, w, h, _, _ = self.control(control_id, title)
        self.click(x + w // 2, y + h // 2)
        state = wait_until(lambda: self._dropped_combo(control_id, title))
        if not state:
            raise Failure("the list of %d did not drop" % control_id)
        item_height, top = state
        # The dropped list opens right below the box, one border pixel in.
        self.click(x + w // 2, y + h + 1 + (row - top) * item_height + item_height // 2)
        if not wait_until(lambda: self._dropped_combo(control_id, title) is None):
            raise Failure("the list of %d stayed dropped" % control_id)

    def _dropped_combo(self, control_id, title):
        lines, _ = self.probe("combo", title, control_id)
        _, item_height, top, dropped = (int(v) for v in lines[0].split())
        return (item_height, top) if dropped else None

    def watch_windows(self):
        """From now on, every window that is shown, however briefly: see windows_shown."""
        self.map_watcher = MapWatcher(self.env["DISPLAY"])

    def windows_shown(self):
        """The titles of the windows shown since watch_windows, in order; None for
        one that was gone before its title could be read. Wait for the programs
        to end first (launcher_unix_pid): what they asked of the X server before
        is then counted."""
        return self.map_watcher.shown()

    def window_gone(self, title=TITLE, timeout=10.0):
        """Waits until no visible window has the title."""
        return wait_until(lambda: self.window_absent(title, timeout_ms=0), timeout=timeout)

    def input_handled(self, title=TITLE):
        """Waits until the launcher has handled the pointer's clicks so far: the
        pointer goes onto the background and then over Exit, which lights up
        only after them (and never while a box that the window owns is open).
        For cases whose pointer has not been over Exit yet."""
        x, y, _, _, _, _ = self.window(title)
        self.move(x + 100, y + 300)
        normal = self.image(1006, title)
        self.move(x + 700, y + 200)
        lit = wait_until(lambda: self.image(1006, title) != normal, timeout=10)
        self.move(x + 100, y + 300)
        if not lit:
            raise Failure("the launcher did not take the pointer's move over Exit")

    def message_box(self, caption, timeout_ms=15000):
        """Waits for a message box; returns (text, (x, y) of its button, owner title)."""
        lines, _ = self.probe("msgbox", caption, timeout_ms)
        x, y = lines[-2].split()
        return "\n".join(lines[:-2]), (int(x), int(y)), lines[-1]

    def answer_message_box(self, caption, timeout_ms=15000):
        """Reads a message box and presses its button with the pointer."""
        text, (x, y), owner = self.message_box(caption, timeout_ms)
        self.click(x, y)
        return text, owner

    # --- the player's pointer ---
    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True, timeout=30)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)
        time.sleep(0.3)

    def click(self, x, y):
        self.xdotool("mousemove", x, y)
        time.sleep(0.2)
        self.xdotool("click", 1)
        time.sleep(0.3)

    def drag(self, x, y, to_x, to_y):
        self.xdotool("mousemove", x, y)
        time.sleep(0.2)
        self.xdotool("mousedown", 1)
        time.sleep(0.3)
        steps = 8
        for i in range(1, steps + 1):
            self.xdotool("mousemove", x + (to_x - x) * i // steps, y + (to_y - y) * i // steps)
            time.sleep(0.05)
        time.sleep(0.3)
        self.xdotool("mouseup", 1)
        time.sleep(0.5)

    def screenshot(self, name):
        """The screen once two captures in a row agree, so that a window still
        painting its controls is not caught half drawn; after 3 s as it is."""
        path = os.path.join(self.dir, name + ".png")
        previous = None
        deadline = time.monotonic() + 3.0
        while True:
            # Without the time chunks, equal pictures give equal files.
            subprocess.run(["import", "-window", "root", "-define", "png:exclude-chunks=date,time", path],
                           env=self.env, check=True, timeout=30)
            shot = self.read(path, binary=True)
            if shot == previous or time.monotonic() > deadline:
                return path
            previous = shot
            time.sleep(0.1)

    # --- the player's controller ---
    def _write_pads(self, pads):
        self.pad_sequence += 1
        lines = ["seq %d" % self.pad_sequence] + ["%d %d %d %d" % pad for pad in pads]
        # Whole or not at all: the stand-in reads it at every call.
        with open(self.pad_states + ".new", "w") as f:
            f.write("\n".join(lines) + "\n")
        os.replace(self.pad_states + ".new", self.pad_states)

    def pad_reads(self):
        """The states that the launcher has read so far, as their numbers, one for each poll."""
        if not os.path.exists(self.pad_log):
            return []
        return self.read(self.pad_log).split("\n")[:-1]

    def pad(self, buttons=0, x=0, y=0, pads=(0,)):
        """Plays the controllers' state (XINPUT_GAMEPAD_* buttons, the left stick) and
        waits until the launcher has read it; pads=() is none connected."""
        self._write_pads([(pad, buttons, x, y) for pad in pads])
        sequence = str(self.pad_sequence)
        if not wait_until(lambda: sequence in self.pad_reads(), timeout=10):
            raise Failure("the launcher did not read the controller (is it in front?)")

    def pad_press(self, buttons, x=0, y=0):
        """Presses and lets go, each seen by the launcher."""
        self.pad(buttons, x, y)
        self.pad(0)

    def key(self, *keys):
        """Keys through the X server, to the window that Wine activated last."""
        self.xdotool("key", *keys)

    def hold_key(self, key, seconds=1.5):
        """A key held down, repeated by the X server as a held key is."""
        self.xdotool("keydown", key)
        time.sleep(seconds)
        self.xdotool("keyup", key)

    # --- files ---
    def read(self, *parts, binary=False):
        with open(os.path.join(*parts), "rb") as f:
            data = f.read()
        return data if binary else data.decode("utf-8", errors="replace")

    def game_started(self):
        path = os.path.join(self.install, "game-started.txt")
        return self.read(path).splitlines() if os.path.exists(path) else None


def catalogue_names():
    """The texts' names of resources/resource.h, with their ids in the English block."""
    import re
    with open(os.path.join(SOURCE, "resources", "resource.h"), encoding="utf-8") as f:
        return {name: int(value) for name, value in re.findall(r"#define\s+(IDS_\w+)\s+(\d+)", f.read())}


def catalogue_id(name):
    return catalogue_names()[name]


def catalogue_text(string_id):
    """A text of the launcher's string table, as its resource file writes it:
    a name of resources/resource.h, then the block's distance from English."""
    import glob
    import re
    names = catalogue_names()
    for path in glob.glob(os.path.join(SOURCE, "resources", "lang", "*.rc")):
        with open(path, encoding="utf-8") as f:
            for line in f:
                match = re.match(r'\s*(IDS_\w+)(?:\s*\+\s*(\d+))?\s+"(.*)"\s*$', line)
                if match and names[match.group(1)] + int(match.group(2) or 0) == string_id:
                    return match.group(3).replace('""', '"').replace("\\n", "\n")
    raise KeyError(string_id)


def load(script):
    spec = importlib.util.spec_from_file_location(os.path.basename(script)[:-3], script)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class CaseTimeout(AssertionError):
    pass


def end_on_signal(number, frame):
    raise SystemExit("ended by signal %d" % number)


def out_of_time(number, frame):
    raise CaseTimeout("the case did not end within %d s" % CASE_SECONDS)


def main():
    command, script = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None
    if command == "--reap":
        return reap()
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    module = load(script)
    if command == "--list":
        print(";".join(name[5:] for name in dir(module) if name.startswith("case_")))
        return 0
    case = getattr(module, "case_" + sys.argv[3])
    name = os.path.basename(script)[:-3] + "." + sys.argv[3]
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, end_on_signal)
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(CASE_SECONDS)
    reaper = Reaper()
    session = None
    try:
        session = Session(name, getattr(case, "options", {}), reaper)
        case(session)
        print("passed; files in", session.dir)
        return 0
    except BaseException:
        traceback.print_exc()
        try:
            if session:
                print("screenshot:", session.screenshot("failure"))
        except Exception:
            pass
        return 1
    finally:
        signal.alarm(0)
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            signal.signal(number, signal.SIG_IGN)
        if session:
            session.close()
            reaper.release()


if __name__ == "__main__":
    sys.exit(main())
