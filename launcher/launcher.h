// The top of the program: Steam, the main window and Play.
#pragma once
#include "core/core.h"
#include <array>
#include <iterator>
#include <string>
#include <vector>

// --- the command line (command_line.cpp) ---
enum class StartAction { ShowLauncher, Uninstall, RecordInstallPath, StraightToGame };
struct StartCommand {
    StartAction action;
    std::wstring gameWords;  // straight to the game: the words for it, as they were given
};
// commandLine: the text behind the program's name, the separating blanks
// removed (null: none). Exactly "-uninstall" uninstalls, exactly "-register"
// (the elevated launcher's) records the install folder; a first word
// "-skiplauncher", in any capitals, goes straight to the game with the words
// after it; anything else shows the launcher.
StartCommand ReadStartCommand(const wchar_t* commandLine);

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

// Everything a start does up to the player's answers to the detection, the
// window shown first when shown; false when another launcher runs (a quit
// request is then posted and nothing is created).
bool CreateMainWindow(bool shown);
void ShowMainWindow();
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

// --- what a screen reader is told (accessible_buttons.cpp) ---
// A picture button as a reader sees it: its name (a catalogue text), whether
// it acts, whether it is lit.
struct ReaderButton {
    unsigned name;
    bool enabled;
    bool lit;
};
// The main window's button shown by control; all zero for any other window.
ReaderButton ButtonForReader(HWND control);
// Presses the button as a click does, once the reader's call has returned.
void PressButtonForReader(HWND control);
// The MSAA state of a picture button: unavailable when inert, else focusable,
// hot-tracked while lit and focused while it has the keyboard focus.
LONG PictureButtonState(bool enabled, bool lit, bool focused);
// The answer to WM_GETOBJECT for the button's client area: an accessible
// object of our own that wraps the standard one; 0 where none can be made.
LRESULT AnswerPictureButtonObject(HWND control, WPARAM flags);

// --- held keys (held_keys.cpp) ---
// The window (top level) that the last first press of Enter, Space and
// Escape reached.
struct HeldKeys {
    HWND window[3];
};
// Whether a key-down of key in window acts: a first press always, and it
// marks the window; a repeat of Enter, Space or Escape (the key held down)
// only in the window that its first press reached. Other keys always.
bool KeyDownActs(HeldKeys& held, WPARAM key, bool repeated, HWND window);
// Whether a message goes on to its window: false for a key message to a
// control that cannot be seen and for a held key's repeat that KeyDownActs
// refuses. Asked by the message loop and, through WatchHeldKeys, by the
// loops of message boxes.
bool KeyGoesOn(const MSG& message);
void WatchHeldKeys();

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
// A dialog or a message box takes one step of a reading, the one that
// matters most: B, then A, then Start (so that B wins over Start, and a
// cancel is never followed by an OK), the pages, then the directions.
// steps must not be empty.
NavigationStep DialogStep(const std::vector<NavigationStep>& steps);
// When a slot was last read, and whether a controller answered.
struct SlotReading {
    bool read;  // false before the first reading since the launcher came to the front
    bool connected;
    DWORD at;
};
// Whether a slot is read at time now (milliseconds): a slot with a
// controller at every poll; an empty one again a second after it was last
// read, as reading an empty slot is XInput's costly call.
bool SlotDue(const SlotReading& last, DWORD now);
// The timer that reads the controllers, through window's messages, while
// one of the launcher's windows is in front; none without XInput.
void StartControllerPolling(HWND window);
void StopControllerPolling();
void OnControllerTimer();

// --- game launch (game_launch.cpp) ---
// The words that the game gets on its command line: those of a start straight
// to the game, for Play too when that start fell back to the window; none
// at any other start.
extern std::wstring gameWords;
bool SoundDeviceAvailable();
void PlayGame();
// Play's start of the game: the sound device, then the game from the install
// folder; false when it did not start (the player has been told why, or the
// install folder's registration has followed).
bool StartGame();
bool LaunchGame();
