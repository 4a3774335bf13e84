"""First start with a new graphics card: the detection notice, the output size
from the screen, the preset of the card's level in the player's prefs, and a
quiet second start with the same card."""
import configparser
import os

from harness import catalogue_text, check, setup, wait_until

ADVANCED_KEYS = [
    ("Display", "iShadowMapResolution"), ("Display", "iNumFocusShadow"), ("Display", "fShadowDistance"),
    ("Decals", "bDecals"), ("Decals", "bSkinnedDecals"), ("Decals", "uMaxDecals"), ("Decals", "uMaxSkinDecals"),
    ("Decals", "iMaxDecalsPerFrame"), ("Decals", "iMaxSkinDecalsPerFrame"),
    ("Display", "bVolumetricLightingEnable"), ("Display", "iVolumetricLightingQuality"),
    ("Display", "bScreenSpaceReflectionEnabled"), ("Display", "bSAOEnable"), ("Display", "bUsePrecipitationOcclusion"),
    ("Display", "bEnableImprovedSnow"), ("Display", "bEnableProjecteUVDiffuseNormals"), ("Display", "bToggleSparkles"),
    ("ImageSpace", "bLensFlare"), ("Display", "bIBLFEnable"), ("Display", "bUse64bitsHDRRenderTarget"),
    ("LOD", "fLODFadeOutMultObjects"), ("LOD", "fLODFadeOutMultActors"), ("Grass", "fGrassStartFadeDistance"),
    ("LOD", "fLODFadeOutMultItems"), ("General", "uLargeRefLODGridSize"),
    ("TerrainManager", "fTreeLoadDistance"), ("TerrainManager", "fBlockLevel0Distance"),
    ("TerrainManager", "fBlockLevel1Distance"), ("TerrainManager", "fBlockMaximumDistance"),
    ("TerrainManager", "fSplitDistanceMult"), ("Display", "fMeshLODLevel1FadeDist"), ("Display", "fMeshLODLevel2FadeDist"),
]
LEVEL_MESSAGES = {"Low.ini": 10018, "Medium.ini": 10019, "High.ini": 10020, "Ultra.ini": 10021}

NVIDIA, AMD, INTEL = 0x10DE, 0x1002, 0x8086


def ini(path):
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    with open(path, encoding="utf-8", errors="replace") as f:
        parser.read_string(f.read())
    return parser


def first_start(s, preset, identified=True):
    """Starts a new player's launcher (known_card=False: no prefs yet) and
    answers the detection as a player does."""
    s.start_launcher()
    text, owner = s.answer_message_box(catalogue_text(10056))
    check(text == catalogue_text(10057), "notice %r" % text)
    check(owner == "Vaelrun: Norgal Special Edition", "notice owned by %r" % owner)
    if identified:
        text, _ = s.answer_message_box(catalogue_text(10023))
        check(text == catalogue_text(LEVEL_MESSAGES[preset]), "confirmation %r" % text)
    else:
        text, owner = s.answer_message_box(catalogue_text(10059))
        check(text == catalogue_text(10060), "message %r" % text)
        check(owner == "", "box owned by %r" % owner)
    s.window()
    return ini(os.path.join(s.game_folder, "NorgalPrefs.ini"))


def report(s):
    """gpu.txt, which follows the not-identified box once it is answered."""
    path = os.path.join(s.install, "gpu.txt")
    check(wait_until(lambda: os.path.isfile(path) and os.path.getsize(path) > 0), "no gpu.txt")
    return s.read(path, binary=True)


def check_prefs(s, prefs, preset, description, size, full_screen, aspect):
    check(prefs.get("Launcher", "sD3DDevice") == '"%s"' % description,
          "sD3DDevice %r" % prefs.get("Launcher", "sD3DDevice"))
    got = (prefs.get("Display", "iSize W"), prefs.get("Display", "iSize H"))
    check(got == (str(size[0]), str(size[1])), "size %r, expected %r" % (got, size))
    check(prefs.get("Display", "bFull Screen") == str(int(full_screen)), "bFull Screen %r" % prefs.get("Display", "bFull Screen"))
    # A full-screen game is borderless; a window from the detection has its border.
    check(prefs.get("Display", "bBorderless") == str(int(full_screen)), "bBorderless %r" % prefs.get("Display", "bBorderless"))
    check(prefs.get("Launcher", "uLastAspectRatio") == str(aspect), "uLastAspectRatio %r" % prefs.get("Launcher", "uLastAspectRatio"))
    source = ini(os.path.join(s.install, preset))
    for section, key in ADVANCED_KEYS + [("Display", "bUseTAA"), ("Display", "bFXAAEnabled")]:
        written, expected = prefs.get(section, key), source.get(section, key)
        check(float(written) == float(expected), "%s %s=%s, %s has %s" % (section, key, written, preset, expected))


# name: screen, card (None: Wine's own default), preset, the card's description,
# the size written, full screen, aspect class
SCREENS = {
    "1920x1080_gtx1080_gets_ultra": ((1920, 1080), (NVIDIA, 0x1B80), "Ultra.ini", "NVIDIA GeForce GTX 1080", (1920, 1080), True, 1),
    "2560x1440_rx480_gets_ultra_at_1920x1080": ((2560, 1440), (AMD, 0x67DF), "Ultra.ini", "Radeon (TM) RX 480 Graphics", (1920, 1080), True, 1),
    "3840x2160_r9_290x_gets_high": ((3840, 2160), (AMD, 0x67B0), "High.ini", "AMD Radeon R9 290X", (1920, 1080), True, 1),
    "1920x1200_intel_hd530_gets_low": ((1920, 1200), (INTEL, 0x1912), "Low.ini", "Intel(R) HD Graphics 530", (1920, 1200), True, 2),
    "1680x1050_default_gtx470_gets_low": ((1680, 1050), None, "Low.ini", "NVIDIA GeForce GTX 470", (1680, 1050), True, 2),
    "1366x768_gtx970_gets_ultra": ((1366, 768), (NVIDIA, 0x13C2), "Ultra.ini", "NVIDIA GeForce GTX 970", (1366, 768), True, 1),
    "1280x1024_is_windowed_1280x720": ((1280, 1024), (NVIDIA, 0x1401), "Ultra.ini", "NVIDIA GeForce GTX 960", (1280, 720), False, 0),
}


def screen_case(screen, card, preset, description, size, full_screen, aspect):
    options = dict(desktop=screen, known_card=False)
    if card:
        options["card"] = card

    @setup(**options)
    def case(s):
        prefs = first_start(s, preset)
        check_prefs(s, prefs, preset, description, size, full_screen, aspect)
        s.screenshot("after-detection")
    return case


for name, row in SCREENS.items():
    globals()["case_" + name] = screen_case(*row)


@setup(desktop=(2560, 1080), card=(NVIDIA, 0x1C82), known_card=False)
def case_2560x1080_unidentified_card_gets_low_and_report(s):
    # Without the install folder's level table, which knows this card.
    os.remove(os.path.join(s.install, "GpuLevels.ini"))
    prefs = first_start(s, "Low.ini", identified=False)
    check_prefs(s, prefs, "Low.ini", "NVIDIA GeForce GTX 1050 Ti", (1920, 1200), False, 0)
    written = report(s)
    check(written == b"NVIDIA GeForce GTX 1050 Ti", "gpu.txt holds %r" % written)


@setup(card=(NVIDIA, 0x1C82), known_card=False, unprivileged=True)
def case_report_goes_to_the_players_folder_where_the_install_folder_is_read_only(s):
    # As under Program Files for a player without administrator rights.
    os.remove(os.path.join(s.install, "GpuLevels.ini"))
    os.chmod(s.install, 0o555)
    try:
        first_start(s, "Low.ini", identified=False)
        path = os.path.join(s.game_folder, "gpu.txt")
        check(wait_until(lambda: os.path.isfile(path) and os.path.getsize(path) > 0), "no gpu.txt in the player's folder")
        check(s.read(path, binary=True) == b"NVIDIA GeForce GTX 1050 Ti", "gpu.txt holds %r" % s.read(path, binary=True))
        check(not os.path.exists(os.path.join(s.install, "gpu.txt")), "gpu.txt in the read-only install folder")
    finally:
        os.chmod(s.install, 0o755)


@setup(card=(NVIDIA, 0x1B80), known_card=False)
def case_second_start_with_same_card_is_quiet(s):
    first_start(s, "Ultra.ini")
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 200)                  # Exit
    s.processes[0].wait(timeout=10)
    # The same card, recorded without quotes: it reads the same, and the
    # launcher writes it back in its own form.
    prefs_path = os.path.join(s.game_folder, "NorgalPrefs.ini")
    content = s.read(prefs_path)
    check('sD3DDevice="NVIDIA GeForce GTX 1080"' in content, "card not recorded")
    with open(prefs_path, "w", newline="") as f:
        f.write(content.replace('sD3DDevice="NVIDIA GeForce GTX 1080"', "sD3DDevice=NVIDIA GeForce GTX 1080"))
    before = ini(prefs_path)
    s.start_launcher()
    s.window()
    check(s.window_absent(catalogue_text(10056), timeout_ms=2000), "the detection notice came again")
    check('sD3DDevice="NVIDIA GeForce GTX 1080"' in s.read(prefs_path), "sD3DDevice was not rewritten")
    after = ini(prefs_path)
    for section, key in ADVANCED_KEYS:
        check(after.get(section, key) == before.get(section, key), "%s changed" % key)


@setup(known_card=False)
def case_first_start_without_its_preset_is_told_and_writes_nothing(s):
    # Wine's default card is not identified: the detection takes Low.ini.
    os.remove(os.path.join(s.install, "Low.ini"))
    s.start_launcher()
    s.answer_message_box(catalogue_text(10056))
    text, owner = s.answer_message_box("Error")
    check(text == catalogue_text(10063), "message %r" % text)
    check(owner == "Vaelrun: Norgal Special Edition", "box owned by %r" % owner)
    s.window()
    for caption in (catalogue_text(10023), catalogue_text(10059)):
        check(s.window_absent(caption, timeout_ms=1500), "%r came up" % caption)
    prefs = ini(os.path.join(s.game_folder, "NorgalPrefs.ini"))
    provided = ini(os.path.join(s.install, "Norgal", "NorgalPrefs.ini"))
    for section, key in ADVANCED_KEYS + [("Display", "iSize W"), ("Display", "bFull Screen")]:
        check(prefs.get(section, key) == provided.get(section, key), "%s changed to %s" % (key, prefs.get(section, key)))
    check(not os.path.exists(os.path.join(s.install, "gpu.txt")), "gpu.txt written")


@setup(known_card=False)
def case_a_player_folder_that_is_a_file_is_told_instead_of_low_quality(s):
    os.makedirs(os.path.dirname(s.game_folder))
    with open(s.game_folder, "w") as f:
        f.write("not a folder")
    s.start_launcher()
    # The first file that cannot be made is told, and nothing is detected.
    text, _ = s.answer_message_box("Error")
    # The folder cannot be made: the system's reason follows the path.
    lead = catalogue_text(10066) + "\n\n" + s.to_windows(os.path.join(s.game_folder, "Norgal.ini")) + "\n\n"
    check(text.lower().startswith(lead.lower()) and text[len(lead):].strip(), "message %r" % text)
    s.window()
    check(s.window_gone("Error"), "the box stayed")
    for caption in (catalogue_text(10056), catalogue_text(10023), catalogue_text(10059), "Error"):
        check(s.window_absent(caption, timeout_ms=1500), "%r came up" % caption)
    check(s.read(s.game_folder) == "not a folder", "the file in the folder's place changed")
