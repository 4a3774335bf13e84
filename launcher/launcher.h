// Launcher shell: start-up, single instance, language, main window, game launch.
#pragma once
#include <windows.h>
#include <string>
#include <string_view>

// --- identity and process-wide handles (startup.cpp) ---
void SetGameIdentity();
std::wstring DisplayName();   // "Norgal Special Edition": registry key, player's folder
std::wstring ShortName();     // "NorgalSE": game executable name
std::wstring FullTitle();     // "Vaelrun: Norgal Special Edition": window titles

extern HINSTANCE launcherInstance;  // every resource is loaded from it
extern HWND messageBoxOwner;        // owner of the launcher's message boxes

// The running program's full path; empty when it does not fit MAX_PATH.
std::wstring ProgramPath();
// fileName in the folder of programPath; the bare name when the path has no folder.
std::wstring FileBesideProgram(const std::wstring& programPath, const wchar_t* fileName);

// True when another launcher already runs (the player has been told so).
bool AcquireSingleInstance();
// Gives up the mutex so that a launcher started next can take it.
void ReleaseSingleInstance();

// --- language and localized texts (language.cpp) ---
struct ArtworkSet {
    // bitmap ids: normal picture, highlighted picture
    int play[2];
    int options[2];
    int techSupport[2];
    int exit[2];
};

extern unsigned languageIndex;  // 0..8, selects the string block

ArtworkSet SelectLanguage(std::string_view name);
// Loads entry 10000 + k of the player's block into one shared 260-character
// buffer; the text stays valid until the next call.
const wchar_t* LoadLocalizedString(unsigned id);
// The same text as a copy, for callers that need two texts at once.
std::wstring LocalizedText(unsigned id);
// Position of pattern in text compared without case, or npos.
size_t FindSubstringNoCase(std::string_view text, std::string_view pattern);

// --- libraries (system_libraries.cpp) ---
// From here on, a library named without a folder, whether we load it or a
// system library does, is looked for in the system folder only. Called first
// thing in WinMain: the launcher often runs elevated from a folder that the
// player's account can write.
void RestrictLibrarySearchToSystemFolder();
// A system library from the system folder, never a file of that name beside
// the launcher or in the current folder; null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* fileName);

// A DLL export as a function pointer of the caller's type; null when missing.
template <typename Function>
Function LibraryExport(HMODULE module, const char* name)
{
    FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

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

extern bool optionsDialogOpen;
extern HWND mainWindow;

void CreateMainWindow();
// Loads both pictures, shows the normal one in the main window's control and
// moves the control to (560, top).
ImageButton CreateImageButton(int controlId, int normalPicture, int highlightPicture, int top);
INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void UpdateButtonHover(HWND target);

// --- game launch (game_launch.cpp) ---
bool SoundDeviceAvailable();
void PlayGame();
bool LaunchGame();
