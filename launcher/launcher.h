// The top of the program: Steam, the main window and Play.
#pragma once
#include "core/core.h"
#include <array>
#include <iterator>
#include <string>
#include <vector>

// --- Steam (steam.cpp) ---
// Starts the Steam API when steam_api64.dll is beside the launcher and returns
// the game's language; without the DLL, the Windows UI language's name.
std::string StartSteamAndGetLanguage();
void ShutdownSteam();
// Steam's name of the block whose Windows language has the same primary
// language, "english" (the first block's) when none has.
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
// The button that a key lights, of count buttons from top to bottom: the next
// enabled one after lit (step 1) or before it (step -1), round the ends; with
// none lit (-1), the first or the last enabled one. -1 when none is enabled.
int NextLitButton(int lit, int step, const bool* enabled, int count);
// Up, Down, Tab, Shift+Tab, Enter and Space for the main window; false for
// any other message, which goes its usual way.
bool TakeMainWindowKey(const MSG& message);

// --- the artwork's pictures (artwork.cpp) ---
// The sets of pictures in the exe, by the scale that they are drawn for, in
// per cent of 96 DPI: resources of type "PNG<percent>", each picture under
// its id.
const unsigned artworkPercents[] = {100, 150, 200};
const size_t artworkSetCount = std::size(artworkPercents);
struct ArtworkChoice {
    unsigned percent;
    double stretch;  // the window's scale over the set's: above 1 stretches up
};
// The sets to try for a window at dpi, best first: those stretched up by at
// most 5 %, nearest first (by the ratio of the scales), then the others,
// nearest first.
std::array<ArtworkChoice, artworkSetCount> ArtworkSetsFor(unsigned dpi);
// A PNG's pixels in a new 24-bit top-down DIB section; null, with the
// reason in result, when they do not decode.
HBITMAP DecodePng(const void* bytes, size_t size, HRESULT& result);
// Picture id of a set, decoded; null, and a line in the debugger trace,
// when the set lacks it or it does not decode.
HBITMAP DecodeArtworkPicture(int id, unsigned percent);

// --- game controller (controller.cpp) ---
const int padCount = 4;
struct PadState {
    bool connected;
    WORD buttons;  // XINPUT_GAMEPAD_*
    SHORT thumbX;  // the left stick
    SHORT thumbY;
};
enum class NavigationStep { Up, Down, Left, Right, Accept, Back, PreviousPage, NextPage, Confirm };
// What the controllers held at the last poll, the stick's directions as the
// D-pad's buttons.
struct ControllerMemory {
    bool primed;     // false before the first poll since the launcher came to the front
    WORD held;
    WORD ignored;    // held since before the first poll: nothing until let go
    DWORD repeatAt[4];  // when a held up, down, left, right steps again
};
// The steps of one poll of all pads at time now (milliseconds): a press of
// A, B, LB, RB or Start; a direction of the D-pad or the stick as it is
// pressed, and again while it is held, after 400 ms and then every 120 ms.
std::vector<NavigationStep> NavigationSteps(ControllerMemory& memory, const PadState (&pads)[padCount], DWORD now);
// The timer that reads the controllers, through window's messages, while
// one of the launcher's windows is in front; none without XInput.
void StartControllerPolling(HWND window);
void StopControllerPolling();
void OnControllerTimer();

// --- game launch (game_launch.cpp) ---
bool SoundDeviceAvailable();
void PlayGame();
bool LaunchGame();
