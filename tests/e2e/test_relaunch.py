"""Hand-over between launchers of different file versions: an older launcher
started from elsewhere starts the newer one in the install folder and ends."""
import os
import shutil

from harness import BUILD, TITLE, check, wait_until

INSTALLED = "C:\\Games\\Norgal\\NorgalSELauncher.exe"


def place_launcher(s, version, folder, name="NorgalSELauncher.exe"):
    """A launcher of the build at that file version, copied into folder."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    shutil.copy(os.path.join(BUILD, "tests", "launchers", version, "NorgalSELauncher.exe"), path)
    return path


def downloads(s):
    return os.path.join(s.prefix, "drive_c", "users", "root", "Downloads")


def window_owner(s):
    """Path of the program whose main window is up, and its process id."""
    lines, _ = s.probe("owner", TITLE, 15000)
    return lines[0], int(lines[1])


def check_runs_alone(s, path):
    """The window belongs to the launcher at path and stays with it: it did
    not hand over again."""
    owner, pid = window_owner(s)
    check(owner.lower() == path.lower(), "window of %r" % owner)
    s.window()
    check(window_owner(s) == (owner, pid), "the window changed hands")


def case_older_launcher_elsewhere_starts_installed_newer(s):
    place_launcher(s, "1.0.0.7", s.install)
    older = place_launcher(s, "1.0.0.5", downloads(s))
    first = s.start_launcher(exe=older, cwd=downloads(s))
    check(wait_until(lambda: first.poll() is not None, timeout=15), "the older launcher kept running")
    check(first.returncode == 0, "exit code %r" % first.returncode)
    check_runs_alone(s, INSTALLED)
    s.screenshot("newer-launcher")


def case_launcher_under_another_name_hands_over_to_any_installed_one(s):
    # Its own file is looked up by the launcher's name, which it does not carry.
    renamed = place_launcher(s, "1.2.0.0", downloads(s), "Norgal Launcher.exe")
    first = s.start_launcher(exe=renamed, cwd=downloads(s))
    check(wait_until(lambda: first.poll() is not None, timeout=15), "the renamed launcher kept running")
    check(first.returncode == 0, "exit code %r" % first.returncode)
    check_runs_alone(s, INSTALLED)


def case_newer_launcher_elsewhere_runs_itself(s):
    place_launcher(s, "1.1.9.9", s.install)
    newer = place_launcher(s, "1.2.0.0", downloads(s))
    first = s.start_launcher(exe=newer, cwd=downloads(s))
    check_runs_alone(s, s.to_windows(newer))
    check(first.poll() is None, "the launcher ended")


def case_installed_launcher_never_starts_itself(s):
    # An older copy in the current directory is not the launcher's own file.
    place_launcher(s, "1.0.0.7", s.install)
    place_launcher(s, "1.0.0.5", downloads(s))
    first = s.start_launcher(cwd=downloads(s))
    check_runs_alone(s, INSTALLED)
    check(first.poll() is None, "the installed launcher ended")


def case_uninstall_with_newer_installed_launcher_starts_it_without_arguments(s):
    place_launcher(s, "1.0.0.7", s.install)
    older = place_launcher(s, "1.0.0.5", downloads(s))
    first = s.start_launcher("-uninstall", exe=older, cwd=downloads(s))
    check(wait_until(lambda: first.poll() is not None, timeout=15), "the older launcher kept running")
    check(first.returncode == 0, "exit code %r" % first.returncode)
    check_runs_alone(s, INSTALLED)
    check(s.registered_path() == "C:\\Games\\Norgal\\", "record %r" % s.registered_path())
