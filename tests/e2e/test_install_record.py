"""The install record's failures, each told once in a run: an unreadable
record, a record refused to a launcher with administrator rights, and install
folders whose files would lie beyond the platform's path limit."""
import os
import shutil

from harness import INSTALL_KEY, TITLE, catalogue_id, catalogue_text, check, setup, wait_until

OPTIONS_TITLE = TITLE + " " + catalogue_text(catalogue_id("IDS_OPTIONS_TITLE"))
SHEET_TITLE = TITLE + " " + catalogue_text(10010) + " " + catalogue_text(10022)
ADVANCED, ACTOR_FADE = 1038, 1054
PLAY, OPTIONS = (700, 50), (700, 100)


def click_main(s, button):
    x, y, _, _, _, _ = s.window()
    s.click(x + button[0], y + button[1])


def no_error_box(s, when):
    check(s.window_absent("Error", timeout_ms=0), "a further error box %s" % when)


@setup(registered=False)
def case_refused_record_is_told_at_start_and_at_each_click(s):
    # The key is there without its value, and writing is refused even to
    # administrators: the launcher must neither restart itself nor ask again
    # within one action, and each click that it stops says why.
    s.probe("readonlykey", INSTALL_KEY.split("\\", 1)[1])
    launcher = s.start_launcher()
    text, _ = s.answer_message_box("Error")
    check(text == "Error! Failed to record install path! Error = 5", "message %r" % text)
    s.window()
    no_error_box(s, "at start")
    for button in (OPTIONS, PLAY):
        click_main(s, button)
        text, _ = s.answer_message_box("Error")
        check(text == "Error! Failed to record install path! Error = 5", "message %r" % text)
        # The window answers again only once the click is handled.
        s.window()
        no_error_box(s, "after the click's box")
    check(launcher.poll() is None, "the launcher ended")
    check(s.game_started() is None, "the game started")
    check(s.registered_path() is None, "recorded %r" % s.registered_path())


def recorded(s):
    """The record's type and text as the registry holds them."""
    out = s.wine("reg", "query", INSTALL_KEY, "/v", "Installed Path", check_exit=False)
    for line in out.splitlines():
        if "Installed Path" in line:
            kind, text = line.split("Installed Path", 1)[1].split(None, 1)
            return kind, text.strip()
    return None


def record_form(kind, text):
    """A record that an installer left in another form than the launcher's own."""
    @setup(registered=False)
    def case(s):
        s.wine("reg", "add", INSTALL_KEY, "/v", "Installed Path", "/t", kind, "/d", text, "/f")
        # A first start: the player's Norgal.ini does not exist yet.
        check(not os.path.exists(os.path.join(s.game_folder, "Norgal.ini")), "a Norgal.ini before the start")
        launcher = s.start_launcher()
        s.window()
        no_error_box(s, "at start")
        check(os.path.exists(os.path.join(s.game_folder, "Norgal.ini")), "Norgal.ini was not provisioned")

        click_main(s, OPTIONS)
        s.window(OPTIONS_TITLE)
        s.click_control(1033, OPTIONS_TITLE)   # Low
        message, _ = s.answer_message_box(catalogue_text(10023))
        check(message == catalogue_text(10018), "confirmation %r" % message)
        s.click_control(1023, OPTIONS_TITLE)   # Cancel
        check(s.window_gone(OPTIONS_TITLE), "Options stayed open")

        click_main(s, PLAY)
        started = wait_until(s.game_started, timeout=15)
        check(started and started[0].rstrip("\\") == "C:\\Games\\Norgal", "game started %r" % started)
        check(wait_until(lambda: launcher.poll() is not None, timeout=15), "the launcher did not end after Play")
        check(len(s.processes) == 1 and recorded(s) == (kind, text), "the record changed: %r" % (recorded(s),))
    return case


case_record_without_its_final_backslash = record_form("REG_SZ", "C:\\Games\\Norgal")
case_expandable_record = record_form("REG_EXPAND_SZ", "%SystemDrive%\\Games\\Norgal\\")


def long_install_folder(s, length):
    """A copy of the install folder whose recorded path, trailing backslash
    included, is that many characters long; its presets bound Actor Fade to
    [30, 120] where the sample's bound it to [40, 150]."""
    parts, left = [], length - len("C:\\Games\\")
    while left > 0:
        part = min(100, left - 1)
        if left - (part + 1) == 1:
            part -= 1
        parts.append("%c" % (ord("a") + len(parts)) * part)
        left -= part + 1
    folder = os.path.join(s.prefix, "drive_c", "Games", *parts)
    shutil.copytree(s.install, folder)
    for name, value in (("Low.ini", "3"), ("Ultra.ini", "12")):
        path = os.path.join(folder, name)
        text = "".join(line if not line.startswith("fLODFadeOutMultActors=") else "fLODFadeOutMultActors=%s\r\n" % value
                       for line in s.read(path).splitlines(True))
        with open(path, "w", newline="") as f:
            f.write(text)
    record = "C:\\Games\\" + "\\".join(parts) + "\\"
    check(len(record) == length, "a record of %d characters" % len(record))
    return folder, record


# The launcher starts in the sample install folder. A file of the install
# folder whose path would pass MAX_PATH - 1 characters is refused with one
# message and looked for there instead, as with a record that cannot be read.
LENGTHS = {
    # length: (message, the install folder's own presets and game are used)
    240: ("Error! Failed to read install path! Error = 206", True),   # its NorgalSELauncher.exe: 260
    258: ("Error! Failed to read install path! Error = 206", False),  # Low.ini: 265
    259: ("Error! Failed to read install path! Error = 206", False),
    260: ("Error! Failed to read install path! Error = 234", False),  # no room for the terminator
    261: ("Error! Failed to read install path! Error = 234", False),
}


def install_path_of(length):
    message, own_files = LENGTHS[length]

    @setup(registered=False)
    def case(s):
        from test_advanced import open_sheet, show_page, slider
        folder, record = long_install_folder(s, length)
        s.register(record)
        launcher = s.start_launcher()
        text, _ = s.answer_message_box("Error")
        check(text == message, "message %r" % text)
        s.window()
        no_error_box(s, "at start")

        click_main(s, OPTIONS)
        s.window(OPTIONS_TITLE)
        open_sheet(s)
        show_page(s, 1)
        bounds = slider(s, ACTOR_FADE)[0]
        expected = (80, 30, 120) if own_files else (80, 40, 150)
        check(bounds == expected, "Actor Fade %s, not %s" % (bounds, expected))
        no_error_box(s, "with Advanced open")
        s.click_control(1023, OPTIONS_TITLE)   # Cancel
        check(s.window_gone(OPTIONS_TITLE), "Options stayed open")

        click_main(s, PLAY)
        game_folder = folder if own_files else s.install
        started_file = os.path.join(game_folder, "game-started.txt")
        check(wait_until(lambda: os.path.exists(started_file), timeout=15), "no game started in %s" % game_folder)
        started = s.read(started_file).splitlines()
        check(started[0].rstrip("\\") == s.to_windows(game_folder), "game's working directory %r" % started[0])
        check(wait_until(lambda: launcher.poll() is not None, timeout=15), "the launcher did not end after Play")
        check(launcher.returncode == 0, "exit code %r" % launcher.returncode)
        check(len(s.processes) == 1 and s.registered_path() == record, "the record changed: %r" % s.registered_path())
    return case


for _length in LENGTHS:
    globals()["case_install_path_of_%d_characters" % _length] = install_path_of(_length)


@setup(registered=False, known_card=False)
def case_the_elevated_start_only_records_and_ends(s):
    # What a launcher without administrator rights starts elevated: it records
    # the folder and ends, and the player's own launcher goes on.
    launcher = s.start_launcher("-register")
    check(wait_until(lambda: launcher.poll() is not None, timeout=15), "the elevated launcher kept running")
    check(launcher.returncode == 0, "exit code %r" % launcher.returncode)
    check(s.registered_path() == s.install_win, "recorded %r" % s.registered_path())
    check(s.window_absent(timeout_ms=0), "it opened a window")
    check(not os.path.exists(s.game_folder), "it made the player's folder")
