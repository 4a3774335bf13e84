// Picks display settings for a new graphics card and applies quality presets.
#include "options/options.h"
#include "advanced/advanced.h"
#include "core/core.h"
#include "install/install.h"
#include "resources/resource.h"
#include "settings/settings.h"

namespace {

// True when the current settings file holds one of the keys that a preset sets.
bool HoldsPresetKeys()
{
    return HoldsAdvancedKeys() || !ReadIniText(L"Display", L"bUseTAA").empty()
        || !ReadIniText(L"Display", L"bFXAAEnabled").empty();
}

}  // namespace

// Through the system code page, so that a name with accented letters comes
// back unchanged from the prefs INI; widened byte by byte with sign extension
// it became characters that the INI stores as "?" and the card counted as new
// at every start, overwriting the player's settings with a preset each time.
std::wstring WidenDescription(std::string_view description)
{
    if (description.empty())
        return std::wstring();
    int count = MultiByteToWideChar(CP_ACP, 0, description.data(), static_cast<int>(description.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_ACP, 0, description.data(), static_cast<int>(description.size()), wide.data(), count);
    return wide;
}

ScreenOutput OutputForScreen(unsigned screenWidth, unsigned screenHeight)
{
    ScreenOutput output = {screenWidth, screenHeight, AspectClassOf(screenWidth, screenHeight)};
    if (output.aspect == 0)
        output.height = screenWidth * 9 / 16;
    // The game's output is capped at 1920 wide.
    if (output.width >= 1920) {
        output.width = 1920;
        output.height = output.aspect == 1 ? 1080 : 1200;
    }
    return output;
}

const wchar_t* PresetFileName(QualityLevel level)
{
    // An unidentified card gets the Low preset.
    const wchar_t* const names[] = {L"Low.ini", L"Low.ini", L"Medium.ini", L"High.ini", L"Ultra.ini"};
    return level < 5 ? names[level] : nullptr;
}

bool HardwareChanged()
{
    // The card that is rated, by the name that it is classified by, so that a
    // card seen through Wine's stand-in counts as the same card at the next
    // start, and a game moved to another card is detected anew.
    RatedCard card = FindRatedCard();
    std::wstring device = WidenDescription(card.name);
    std::wstring recorded = ReadIniText(L"Launcher", L"sD3DDevice");
    bool underWine = RunningUnderWine();
    bool changed = !IsRecordedCard(recorded, device, WidenDescription(card.description), underWine);
    // Rated without its table, a new card would keep that rating for good:
    // the detection waits for a start that can read it, and records nothing.
    if (changed && !WaitForLevelTable(LevelTablePath()))
        return false;
    // A real name recorded before stays while Wine shows only its stand-in.
    if (!changed && IsUnresolvedStandIn(underWine, device))
        device = recorded;
    // The profile reader strips the quotes again. Saved only when the file
    // holds another text, so that a start with the same card writes nothing.
    // A refusal is told by the detection's save that follows a change.
    const std::wstring record = L"\"" + device + L"\"";
    if (ReadIniTextAsHeld(L"Launcher", L"sD3DDevice") != record)
        SaveSettingsFile([&record] { return WriteIniText(L"Launcher", L"sD3DDevice", record); });
    return changed;
}

void AutoDetect()
{
    QualityLevel level = DetectQualityLevel();
    DisplaySettings before = displaySettings;
    ScreenOutput output = OutputForScreen(static_cast<unsigned>(GetSystemMetrics(SM_CXSCREEN)),
                                          static_cast<unsigned>(GetSystemMetrics(SM_CYSCREEN)));
    if (output.aspect == 0)
        displaySettings.fullScreen = false;
    displaySettings.aspect = output.aspect;
    displaySettings.width = output.width;
    displaySettings.height = output.height;
    // Without its preset the detection leaves the settings as they were.
    if (!ApplyPreset(level))
        displaySettings = before;
}

QualityLevel DetectQualityLevel()
{
    std::wstring caption = LocalizedText(IDS_HARDWARE_CAPTION);
    std::wstring text = LocalizedText(IDS_HARDWARE_DETECTION);
    MessageBoxW(messageBoxOwner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
    // A quit request that arrived while the box was open is left for the
    // message loop; the player then gets the Low preset without waiting.
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (message.message == WM_QUIT)
            return 1;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return ClassifyGpu();
}

bool ApplyPreset(QualityLevel level)
{
    const wchar_t* presetFile = PresetFileName(level);
    if (!presetFile)
        return false;
    // The card's name is for support whatever becomes of its preset.
    if (level == 0)
        WriteGpuReport();
    const std::wstring prefsIni = PlayerGameFolder() + L"NorgalPrefs.ini";
    SetCurrentSettingsFile(InstallFolderFile(presetFile));
    // Read as empty, it would set every setting to nothing.
    if (!HoldsPresetKeys()) {
        SetCurrentSettingsFile(prefsIni);
        ShowPresetMissing();
        return false;
    }
    ReadPresetAntialiasing();
    LoadAdvancedSettings();
    MarkEveryAdvancedFieldChanged();
    SetCurrentSettingsFile(prefsIni);
    bool written = SaveSettingsFile([] {
        bool advanced = SaveAdvancedSettings();
        return SaveDisplaySettings() && advanced;
    });
    // The open Options dialog and Advanced Options sheet show what was just applied.
    RefreshDisplayControls();
    ShowAdvancedSettings();

    if (!written) {
        ShowSettingsNotSaved(prefsIni, LastRefusalError());
        return true;
    }
    if (level > 0) {
        ShowPresetMessage(IDS_PRESET_APPLIED_LOW + level - 1);
        return true;
    }
    std::wstring text = LocalizedText(IDS_CARD_UNKNOWN);
    std::wstring caption = LocalizedText(IDS_CARD_UNKNOWN_CAPTION);
    MessageBoxW(optionsDialog, text.c_str(), caption.c_str(), MB_OK);
    return true;
}

void WriteGpuReport()
{
    // The name that was classified, which is the one to add a table line for.
    std::string description = FindRatedCard().name;
    HANDLE file = CreateFileW(L"gpu.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The install folder under Program Files is not the player's to write.
    if (file == INVALID_HANDLE_VALUE)
        file = CreateFileW((PlayerGameFolder() + L"gpu.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, description.data(), static_cast<DWORD>(description.size()), &written, nullptr);
    CloseHandle(file);
}
