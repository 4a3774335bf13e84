// The top of the program: Steam, the main window and Play.
#pragma once
#include "core/core.h"
#include <string>

// --- Steam (steam.cpp) ---
// Starts the Steam API when steam_api64.dll is beside the launcher and returns
// the game's language; without the DLL, the Windows UI language's name.
std::string StartSteamAndGetLanguage();
void ShutdownSteam();
// Name of LanguageNames for a Windows UI language, "english" when none fits.
const char* LanguageNameForUiLanguage(LANGID language);

// --- main window (main_window.cpp) ---
struct ImageButton {
    HBITMAP normalImage;
    HBITMAP highlightImage;
    HBITMAP disabledImage;  // never loaded: a disabled button keeps its picture
    HWND control;
    HWND hoverControl;
    unsigned state;         // 0 normal, 1 highlighted, 3 disabled
    bool enabled;
};

struct ButtonPicture {
    HBITMAP image;  // null: leave the control as it is
    unsigned state;
};
ButtonPicture ChooseButtonPicture(const ImageButton& button, HWND target);

enum class ClickAction { None, Play, Options, DataFiles, Exit, TechSupport };
ClickAction ClickActionFor(int controlId, bool optionsOpen);

extern HWND mainWindow;

// The artwork at 96 DPI: the window, and its buttons' column, each button as
// high as its pictures.
const RECT windowArtwork = {0, 0, 835, 400};
const LONG buttonLeft = 560;
const LONG buttonHeight = 50;
// A rectangle given at 96 DPI, at dpi; its edges rounded, so that rectangles
// that meet at 96 DPI still meet.
RECT ScaleForDpi(RECT at96Dpi, unsigned dpi);
// The DPI that the main window is drawn at: the system's, where the window fits
// the work area at it; else the largest at which it fits, but never below 96.
unsigned ArtworkDpi(unsigned systemDpi, SIZE workArea);

void CreateMainWindow();
// Loads both pictures at the window's DPI, shows the normal one in the main
// window's control and moves the control to (560, top) at 96 DPI, scaled.
ImageButton CreateImageButton(int controlId, int normalPicture, int highlightPicture, int top);
INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void UpdateButtonHover(HWND target);

// --- game launch (game_launch.cpp) ---
bool SoundDeviceAvailable();
void PlayGame();
bool LaunchGame();
