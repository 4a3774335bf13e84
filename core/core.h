// What every room uses: the game's identity, the running program, the
// single-instance guard, localized texts, system libraries, window placement
// and combo rows.
#pragma once
#include <windows.h>
#include <string>
#include <string_view>
#include <vector>

// --- identity and process-wide handles (process.cpp) ---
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

// One string block of the catalogue: Steam's name of its language, which a
// longer name may hold; the Windows language of the system's texts beside it;
// its button artwork, which only the whole name picks, or with
// artworkForAnyNameHoldingIt any name that holds it.
struct LanguageBlock {
    const char* steamName;
    LANGID windowsLanguage;
    ArtworkSet artwork;
    bool artworkForAnyNameHoldingIt;
};
// In the string table's order: row languageIndex is the player's block.
extern const LanguageBlock languageBlocks[];
extern const unsigned languageCount;
extern unsigned languageIndex;  // below languageCount, selects the string block

ArtworkSet SelectLanguage(std::string_view name);
// Loads text id (an IDS_ name of resources/resource.h) from the player's
// block, languageIndex * 1000 above it, into one shared 260-character buffer;
// the text stays valid until the next call.
const wchar_t* LoadLocalizedString(unsigned id);
// The same text as a copy, for callers that need two texts at once.
std::wstring LocalizedText(unsigned id);
// The block of the system's own language, 0 (English) where it is none of
// the nine: the player's language before Steam's is asked.
unsigned SystemLanguageIndex();
// The system's text for an error code in the player's language, without the
// final line break; "Error" and its number where the system has no such text.
std::wstring SystemErrorText(unsigned long error);
// "Error" box of the player's language, owned by the message-box owner: a
// settings file that could not be written, named in the box, with the
// system's error code of the refused write.
void ShowSettingsNotSaved(const std::wstring& file, unsigned long error);
// The text of that box: a file held open by another program (or an unknown
// cause) gets the advice, any other cause the system's reason after the path.
std::wstring SettingsNotSavedText(const std::wstring& file, unsigned long error);
// True when the refusal of a file in a folder that exists is one that
// Windows Security's protected folders give ("file not found", "path not
// found", "access denied"): ShowSettingsNotSaved then adds the advice to
// allow the launcher there, once in an action of the player.
bool MayBeProtectedFolder(const std::wstring& file, unsigned long error);
// A new action of the player: that advice may be given again.
void ForgetAdviceGiven();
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

// Lets go of a COM object of a system library, if any, and forgets it.
template <typename Interface>
void ReleaseComObject(Interface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// True under Wine, whose ntdll exports wine_get_version.
bool RunningUnderWine();

// --- placement (placement.cpp) ---
struct MonitorArea {
    RECT monitor;  // the monitor's whole rectangle
    RECT work;     // what the taskbar and docked bars leave of it
};
// The monitor queries; tests replace them, as Wine reports one monitor whose
// work area is all of it.
struct MonitorCalls {
    BOOL(WINAPI* enumDisplayMonitors)(HDC context, LPCRECT clip, MONITORENUMPROC add, LPARAM list);
    BOOL(WINAPI* getMonitorInfo)(HMONITOR monitor, LPMONITORINFO info);
};
extern MonitorCalls monitorCalls;
// Every monitor of the desktop, as the system reports them.
std::vector<MonitorArea> MonitorAreas();

// The work area of the monitor that MonitorFromRect takes for wanted: the one
// whose rectangle it overlaps most, else the nearest one; wanted itself when
// there is no monitor.
RECT WorkAreaFor(RECT wanted, const std::vector<MonitorArea>& monitors);
// The wanted window rectangle when it lies wholly on the work area; otherwise
// moved the least distance that puts it there, and never past the work area's
// left or top edge, so that a window larger than it shows its top-left part.
RECT KeepOnWorkArea(RECT wanted, RECT workArea);

struct SideBySide {
    RECT owner;
    RECT sheet;
};
// A window opened with its top-left corner at its owner's top-right corner:
// there, where it lies wholly on its work area; else, where the owner and it
// fit side by side on the owner's work area, the owner moved just enough (left,
// and up only when needed) for it to fit at the corner; else the owner stays
// and the window alone is kept on its work area, over the owner.
SideBySide PlaceBesideOwner(RECT owner, SIZE window, const std::vector<MonitorArea>& monitors);

// Moves window, without resizing it, onto the work area of the monitor
// nearest its own rectangle.
void MoveOntoWorkArea(HWND window);
// Moves window to the rectangle's top-left corner, keeping its size and z-order.
void MoveWindowTo(HWND window, RECT place);

// --- combo-box rows (combo_rows.cpp); each does nothing for a null combo ---
// Appends a row that carries data, widening the drop-down part to its text.
void AddComboRow(HWND combo, const wchar_t* text, LRESULT data);
// The last row whose item data equals data, or -1.
int FindComboRowByData(HWND combo, LRESULT data);
// The selected row's item data, or 0 when nothing is selected.
LRESULT GetSelectedRowData(HWND combo);
// The selected row's text, empty when nothing is selected.
std::wstring GetSelectedRowText(HWND combo);
