// Display options: the display settings model and the Options dialog.
#pragma once
#include <windows.h>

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
void SaveDisplaySettings();

DisplaySettings WithWindowModeToggled(const DisplaySettings& current, AspectClass desktopAspect);
void ToggleWindowMode();
// row 0 is 16:9, row 1 16:10; any other row changes nothing.
void ChooseAspect(int row);
void ChooseResolution(const wchar_t* text);
void ToggleBorderless();
void SetAntialiasing(AntialiasingMode mode);

// --- Options dialog (options_dialog.cpp) ---
// Null until the dialog is first opened: boxes it owns then have no owner.
extern HWND optionsDialog;

// Information box with string k, captioned with string 10023.
void ShowPresetMessage(unsigned k);

// --- combo-box rows (pending the lists of the Options dialog) ---
// Adds a row with the value as its data and widens the drop-down to the text.
void AddComboRow(HWND combo, const wchar_t* text, LPARAM data);
// Index of the last row whose data equals the value, or -1.
int FindComboRowByData(HWND combo, LPARAM data);
// Data of the selected row, 0 when none is selected.
LPARAM GetSelectedRowData(HWND combo);
