// Display options: the display settings model, the Options dialog, and the
// auto-detection and presets that fill it.
#pragma once
#include "hardware/hardware.h"
#include <windows.h>
#include <d3d9.h>
#include <array>
#include <functional>
#include <string>
#include <vector>

// 0 neither 16:9 nor 16:10, 1 16:9, 2 16:10 ([Launcher] uLastAspectRatio).
using AspectClass = unsigned;
// 0 off, 1 FXAA, 2 TAA (item data of the antialiasing list rows).
using AntialiasingMode = unsigned;

// --- display settings model (display_settings.cpp) ---
struct DisplaySettings {
    unsigned width;
    unsigned height;
    // The size kept for the other window mode; never in a file.
    unsigned otherWidth;
    unsigned otherHeight;
    bool fullScreen;
    bool borderless;
    AspectClass aspect;
    AntialiasingMode antialiasing;
};

// The start-up detection may save it before the Options dialog ever loaded it.
extern DisplaySettings displaySettings;

struct WindowedSize {
    unsigned width;
    unsigned height;
};
// The windowed size that the last load read; 0 x 0 after a full-screen one.
extern WindowedSize loadedWindowedSize;

// The display keys as LoadDisplaySettings reads them.
struct DisplayKeys {
    unsigned width;
    unsigned height;
    AntialiasingMode antialiasing;
    bool fullScreen;
    bool borderless;
};

AspectClass AspectClassOf(unsigned width, unsigned height);
AspectClass DesktopAspectClass();

DisplayKeys ReadDisplayKeys();
// The model after a load on a desktop of the given aspect class; the size
// kept for the other window mode stays.
DisplaySettings LoadedDisplaySettings(const DisplaySettings& current, const DisplayKeys& keys,
                                      AspectClass desktopAspect);
// Loads from the current settings file and sets the states of the dialog's
// "Windowed Mode" box (1015) and aspect ratio list (1128); dialog may be null.
void LoadDisplaySettings(HWND dialog);
void ReadPresetAntialiasing();
// Writes every key; a field that the player left as Options loaded it keeps
// the text the file holds at the save (an edit made from outside meanwhile).
// False when the file refused any key.
bool SaveDisplaySettings();
// The texts that the fields set, in the order of the save: iSize W, iSize H,
// bUseTAA, bFXAAEnabled, bFull Screen, bBorderless, uLastAspectRatio.
using DisplayTexts = std::array<std::wstring, 7>;
DisplayTexts DisplayTextsOf(const DisplaySettings& settings);
// Bit i is set for key i when each key of its field (the size, antialiasing,
// window mode, border, aspect) would be saved with the text that Options
// loaded; nothing is kept before Options loaded.
unsigned KeptDisplayKeys(const DisplayTexts& saved, const DisplayTexts& loaded);

DisplaySettings WithWindowModeToggled(const DisplaySettings& current, AspectClass desktopAspect);
void ToggleWindowMode();
// row 0 is 16:9, row 1 16:10; any other row changes nothing.
void ChooseAspect(int row);
void ChooseResolution(const wchar_t* text);
void ToggleBorderless();
void SetAntialiasing(AntialiasingMode mode);

// --- resolution, aspect and antialiasing lists (display_lists.cpp) ---
// One full-screen candidate: the size shown and stored, and the display mode
// that the game switches to; they differ for a letterboxed size.
struct ModeRecord {
    int displayWidth;
    int displayHeight;
    int modeWidth;
    int modeHeight;
};
// At most 127 candidates, then a terminator whose displayWidth is 0.
const int modeRecordCapacity = 128;

// The rows of the windowed table for an aspect class that fit on the desktop.
std::vector<std::wstring> WindowedResolutionRows(AspectClass aspect, unsigned desktopWidth, unsigned desktopHeight);
// The rows with the player's own windowed size added in its place by width,
// then height, when it is of the aspect class, fits the desktop, is at least
// 640 wide and is not among them yet.
std::vector<std::wstring> WithOwnWindowedRow(std::vector<std::wstring> rows, AspectClass aspect, unsigned width,
                                             unsigned height, unsigned desktopWidth, unsigned desktopHeight);
// Mode index of an adapter's D3DFMT_X8R8G8B8 modes -> the mode; false when it
// cannot be enumerated.
using ModeSource = std::function<bool(unsigned index, D3DDISPLAYMODE& mode)>;
// Candidates among the modes, taken from the last mode down until the records
// are full; target is the chosen aspect. Writes the terminator and returns the
// count.
int CollectModeRecords(ModeRecord (&records)[modeRecordCapacity], unsigned modeCount, const ModeSource& modeAt,
                       AspectClass target, unsigned desktopWidth, unsigned desktopHeight);
// The full-screen rows of the candidates, ascending by width; a letterboxed
// size carries the suffix.
std::vector<std::wstring> FullScreenResolutionRows(const ModeRecord* records, int count,
                                                   const std::wstring& letterboxSuffix);

struct ResolutionSelection {
    int row;  // -1 for an empty list
    unsigned width;
    unsigned height;
};
// The first row that begins with the model's size (without regard to case),
// else row 0, and the size that the model takes from that row.
ResolutionSelection SelectResolutionRow(const std::vector<std::wstring>& rows, unsigned width, unsigned height);

// Fills the records from the Direct3D adapter's modes; returns the count.
int EnumFullScreenModes(ModeRecord (&records)[modeRecordCapacity], int adapter);
void FillAspectList();
// Returns the rows it listed.
std::vector<std::wstring> FillResolutionList();
void FillAntialiasingList();
// Shows the model in the Options dialog's lists and check boxes and takes the
// size of the selected resolution row; does nothing without the dialog.
void RefreshDisplayControls();

// --- Options dialog (options_dialog.cpp) ---
// Null until the dialog is first opened: boxes it owns then have no owner.
extern HWND optionsDialog;
// Set by the opener once the dialog shows; cleared when it closes.
extern bool optionsDialogOpen;

// A dialog owned by owner, which owns the message boxes again once it
// closes. False only when the dialog window cannot be created.
bool OpenOptionsDialog(HWND owner);
INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CloseOptionsDialog();
void LocalizeOptionsLabels();

// Information box with text k (an IDS_ id), captioned IDS_DISPLAY_SETTINGS.
void ShowPresetMessage(unsigned k);
// "Error" box of the player's language, owned by the message-box owner: a
// preset file that holds no settings.
void ShowPresetMissing();

// --- auto-detection and presets (auto_detect.cpp) ---
// The description as wide text, through the system code page.
std::wstring WidenDescription(std::string_view description);

struct ScreenOutput {
    unsigned width;
    unsigned height;
    unsigned aspect;  // AspectClass; 0 means the game runs windowed
};
// The output size and aspect class that the detection takes from a screen size.
ScreenOutput OutputForScreen(unsigned screenWidth, unsigned screenHeight);

// Preset file name in the install folder, or null for a level without one.
const wchar_t* PresetFileName(QualityLevel level);

bool HardwareChanged();
void AutoDetect();
QualityLevel DetectQualityLevel();
// False, with the missing-file box and nothing written or changed, when the
// level's preset file is missing, unreadable or holds none of a preset's keys;
// false without a box for a level that has no preset. A refused write is told
// instead of the confirmation.
bool ApplyPreset(QualityLevel level);
void WriteGpuReport();
