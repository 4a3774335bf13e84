// The in-memory display settings and their keys in the prefs INI.
#include "options/options.h"
#include "settings/settings.h"

DisplaySettings displaySettings = {1920, 1080, 1920, 1080, true, false, 1, 0};
WindowedSize loadedWindowedSize;

namespace {

const int windowedModeBox = 1015;
const int aspectRatioList = 1128;

// The keys of DisplayTexts, with the field that sets each.
struct DisplayKey {
    const wchar_t* section;
    const wchar_t* key;
    unsigned field;
};
const DisplayKey displayKeys[] = {
    {L"Display", L"iSize W", 0},      {L"Display", L"iSize H", 0},      {L"Display", L"bUseTAA", 1},
    {L"Display", L"bFXAAEnabled", 1}, {L"Display", L"bFull Screen", 2}, {L"Display", L"bBorderless", 3},
    {L"Launcher", L"uLastAspectRatio", 4},
};

// As the last load of Options found them; empty until then.
DisplayTexts loadedDisplayTexts;

template <typename Writer, typename Value>
bool WriteDisplayKey(unsigned index, unsigned kept, Writer writer, Value value)
{
    const DisplayKey& key = displayKeys[index];
    std::wstring held = (kept >> index & 1) ? ReadIniText(key.section, key.key) : std::wstring();
    return held.empty() ? writer(key.section, key.key, value) : WriteIniText(key.section, key.key, held);
}

}  // namespace

AspectClass AspectClassOf(unsigned width, unsigned height)
{
    if (width / 16 == height / 10)
        return 2;
    if (width / 16 == height / 9)
        return 1;
    return 0;
}

AspectClass DesktopAspectClass()
{
    return AspectClassOf(static_cast<unsigned>(GetSystemMetrics(SM_CXSCREEN)),
                         static_cast<unsigned>(GetSystemMetrics(SM_CYSCREEN)));
}

DisplayKeys ReadDisplayKeys()
{
    DisplayKeys keys;
    keys.width = static_cast<unsigned>(ReadIniInt(L"Display", L"iSize W"));
    keys.height = static_cast<unsigned>(ReadIniInt(L"Display", L"iSize H"));
    keys.antialiasing = ReadAntialiasingMode();
    keys.fullScreen = ReadIniInt(L"Display", L"bFull Screen") != 0;
    // Not read for a full-screen game, which loads as borderless.
    keys.borderless = !keys.fullScreen && ReadIniInt(L"Display", L"bBorderless") != 0;
    return keys;
}

DisplaySettings LoadedDisplaySettings(const DisplaySettings& current, const DisplayKeys& keys,
                                      AspectClass desktopAspect)
{
    DisplaySettings loaded = current;
    loaded.width = keys.width;
    loaded.height = keys.height;
    loaded.antialiasing = keys.antialiasing;
    loaded.fullScreen = keys.fullScreen;
    // Decided while still full screen, so a forced window keeps the border off.
    loaded.borderless = keys.fullScreen || keys.borderless;
    // The game cannot run full screen on a desktop that is neither 16:9 nor 16:10.
    if (loaded.fullScreen && desktopAspect == 0)
        loaded.fullScreen = false;
    loaded.aspect = AspectClassOf(loaded.width, loaded.height);
    return loaded;
}

void LoadDisplaySettings(HWND dialog)
{
    DisplayKeys keys = ReadDisplayKeys();
    for (size_t i = 0; i < loadedDisplayTexts.size(); ++i)
        loadedDisplayTexts[i] = ReadIniText(displayKeys[i].section, displayKeys[i].key);
    displaySettings = LoadedDisplaySettings(displaySettings, keys, DesktopAspectClass());
    loadedWindowedSize = displaySettings.fullScreen ? WindowedSize{0, 0}
                                                    : WindowedSize{displaySettings.width, displaySettings.height};
    if (keys.fullScreen && !displaySettings.fullScreen)
        EnableWindow(GetDlgItem(dialog, windowedModeBox), FALSE);
    EnableWindow(GetDlgItem(dialog, aspectRatioList), !displaySettings.fullScreen);
}

void ReadPresetAntialiasing()
{
    displaySettings.antialiasing = ReadAntialiasingMode();
}

bool SaveDisplaySettings()
{
    const DisplaySettings& s = displaySettings;
    unsigned kept = KeptDisplayKeys(DisplayTextsOf(s), loadedDisplayTexts);
    // Every key is written, refused or not.
    bool written = WriteIniInt(L"Display", L"iAdapter", 0);
    written = WriteDisplayKey(0, kept, WriteIniInt, static_cast<int>(s.width)) && written;
    written = WriteDisplayKey(1, kept, WriteIniInt, static_cast<int>(s.height)) && written;
    written = WriteDisplayKey(2, kept, WriteIniBool, s.antialiasing == 2) && written;
    written = WriteDisplayKey(3, kept, WriteIniBool, s.antialiasing == 1) && written;
    written = WriteDisplayKey(4, kept, WriteIniBool, s.fullScreen) && written;
    written = WriteDisplayKey(5, kept, WriteIniBool, s.fullScreen || s.borderless) && written;
    return WriteDisplayKey(6, kept, WriteIniInt, static_cast<int>(s.aspect)) && written;
}

DisplayTexts DisplayTextsOf(const DisplaySettings& s)
{
    return {IniTextOfInt(static_cast<int>(s.width)), IniTextOfInt(static_cast<int>(s.height)),
            IniTextOfBool(s.antialiasing == 2),       IniTextOfBool(s.antialiasing == 1),
            IniTextOfBool(s.fullScreen),              IniTextOfBool(s.fullScreen || s.borderless),
            IniTextOfInt(static_cast<int>(s.aspect))};
}

unsigned KeptDisplayKeys(const DisplayTexts& saved, const DisplayTexts& loaded)
{
    unsigned changedFields = 0;
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i] != loaded[i])
            changedFields |= 1u << displayKeys[i].field;
    }
    unsigned kept = 0;
    for (size_t i = 0; i < saved.size(); ++i) {
        if (!(changedFields >> displayKeys[i].field & 1))
            kept |= 1u << i;
    }
    return kept;
}

DisplaySettings WithWindowModeToggled(const DisplaySettings& current, AspectClass desktopAspect)
{
    DisplaySettings toggled = current;
    toggled.fullScreen = !current.fullScreen;
    toggled.width = current.otherWidth;
    toggled.height = current.otherHeight;
    toggled.otherWidth = current.width;
    toggled.otherHeight = current.height;
    if (toggled.fullScreen)
        toggled.aspect = desktopAspect;
    return toggled;
}

void ToggleWindowMode()
{
    displaySettings = WithWindowModeToggled(displaySettings, DesktopAspectClass());
}

void ChooseAspect(int row)
{
    if (row == 0) {
        displaySettings.aspect = 1;
        displaySettings.height = (displaySettings.width * 9) >> 4;
    } else if (row == 1) {
        displaySettings.aspect = 2;
        displaySettings.height = (displaySettings.width * 10) >> 4;
    }
}

void ChooseResolution(const wchar_t* text)
{
    // Fields that the scan does not convert keep their values.
    int width = static_cast<int>(displaySettings.width);
    int height = static_cast<int>(displaySettings.height);
    ParseResolutionText(text, width, height);
    displaySettings.width = static_cast<unsigned>(width);
    displaySettings.height = static_cast<unsigned>(height);
}

void ToggleBorderless()
{
    displaySettings.borderless = !displaySettings.borderless;
}

void SetAntialiasing(AntialiasingMode mode)
{
    displaySettings.antialiasing = mode;
}
