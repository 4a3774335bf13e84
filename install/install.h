// Installation and user files: install-path record, player's folders, INI provisioning.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <string>

// --- install path record (install_path.cpp) ---
// True when the record exists; nothing is registered.
bool InstallPathRecorded();
// True when the record exists; when it is missing the registration has
// already been started (and, when it succeeded, this process has ended).
bool InstallPathKnown();
// The install folder with its trailing backslash, or ".\" when unreadable.
std::wstring ReadInstallPath();
// A file of the install folder: the folder + fileName when that path fits
// the platform's MAX_PATH, else (told once) ".\" + fileName, as an
// unreadable record reads.
std::wstring InstallFolderFile(const std::wstring& fileName);
// True when folder + fileName is at most MAX_PATH - 1 characters long.
bool PathFits(const std::wstring& folder, const std::wstring& fileName);
// True when the folder (with its trailing backslash) holds the game's
// executable or its fallback.
bool GameInFolder(const std::wstring& folder);
// The folder to record as the install folder: the current one when it holds
// the game, else the launcher's own when that does; empty when neither does.
std::wstring FolderToRecord(const std::wstring& currentFolder, const std::wstring& launcherFolder);
// Records the FolderToRecord of the current directory and the launcher's own
// folder and restarts the launcher, which ends this process; else tells the
// player to start the launcher from the game's folder. Without the rights
// for it, an elevated launcher writes the record alone while this one waits
// (a declined prompt is asked again only in the player's next action).
void RegisterInstallPath();
// The command line of that elevated launcher.
const wchar_t* const registerCommand = L"-register";
// What that launcher does: records the folder with its rights, telling a
// refusal, and never asks for elevation itself.
void RecordInstallPathElevated();
// Formats into a 64-character buffer; returns the number of characters written.
int FormatShortMessage(wchar_t (&buffer)[64], const wchar_t* format, ...);
// An "Error" box whose text is the format (one %d) filled with the code, in 64 characters.
void ShowErrorWithCode(const wchar_t* format, int code);

// Text of a registry string value as read into a 260-character buffer:
// the text up to its first null, or false when it does not fit.
bool InstallPathFromValue(const wchar_t* data, DWORD bytes, std::wstring& path);
// The install folder that a record of that registry type names, with its
// final backslash: a text as it stands, an expandable text expanded. 0, or
// the error that makes it unreadable (ERROR_UNSUPPORTED_TYPE for a type
// without text, ERROR_MORE_DATA beyond 259 characters).
LSTATUS InstallFolderFromRecord(DWORD type, const wchar_t* data, DWORD bytes, std::wstring& folder);

// "Software\Wow6432Node\Morvane\" + display name, under HKEY_LOCAL_MACHINE.
std::wstring InstallKeyName();
// The command line that the launcher passes on when it starts a launcher in
// its place (a newer one, or itself again once the install folder is
// recorded); null for none.
extern const wchar_t* commandLinePassedOn;
// Starts the launcher's own executable elevated ("runas") with the parameters
// (may be null), giving up the single-instance mutex first, and ends this
// process. When it could not: the start's error code (ERROR_CANCELLED when the
// player declined), or 0 when the executable's path is unknown.
DWORD RestartElevated(const wchar_t* parameters);

using DeleteKeyExFunction = LSTATUS(WINAPI*)(HKEY root, const wchar_t* subkey, REGSAM view, DWORD reserved);

// The few calls whose refusal Wine cannot produce (a write or deletion
// without rights, a declined elevation prompt, a process without elevation,
// a kernel32 without RegDeleteKeyExW); tests replace them.
struct ElevationCalls {
    LSTATUS (*createKey)(HKEY root, const wchar_t* subkey, HKEY* key);
    BOOL (*shellExecuteEx)(SHELLEXECUTEINFOW* info);
    void (*exitProcess)(UINT code);
    // RegDeleteKeyExW as kernel32.dll exports it; null where it does not.
    DeleteKeyExFunction (*findDeleteKeyEx)();
    LSTATUS (*deleteKey)(HKEY root, const wchar_t* subkey);
    // True when the process token is elevated (administrator rights in use).
    bool (*processElevated)();
};
extern ElevationCalls elevationCalls;

// The failures of the install record that the player has been told of;
// later asks take the same answer without a box.
struct InstallRecordFailuresTold {
    // Told once per process: the launcher goes on from ".\" in their place.
    bool unreadable;         // the record could not be read: later reads give ".\"
    bool pathTooLong;        // a file of the install folder was beyond MAX_PATH
    // Told once per action of the player (start-up, a click): they stop the
    // action, so the next one must say why it does nothing.
    bool refusedThisAction;  // recording refused with administrator rights, or the elevation declined
    bool noGameThisAction;   // neither the current nor the launcher's folder holds the game
};
extern InstallRecordFailuresTold installRecordFailuresTold;
// A new action of the player: the failures that stop an action are told again.
void BeginPlayerAction();

// --- launcher relaunch (relaunch.cpp) ---
// File version a.b.c.d of an executable as a * 2^48 + b * 2^32 + c * 2^16 + d;
// 0 when the file has no readable version.
long long FileVersionNumber(const std::wstring& path);
// True when the installed launcher is to be started in place of this one:
// its version is above the own file's.
bool InstalledLauncherTakesOver(const std::wstring& ownFile, const std::wstring& installedFile);
// Starts a newer launcher from the install folder and ends this process.
// For the uninstall command a missing record is left missing.
void RelaunchIfNewer(bool uninstalling);

// --- uninstall command (uninstall.cpp) ---
// Deletes the install record's key. Refused without administrator rights it
// restarts the launcher elevated with "-uninstall" and ends this process;
// refused with them it tells the player. Posts a quit request; always true.
bool UninstallGame();

// --- player's folders (user_folders.cpp) ---
// Documents + "\My Games\" + display name + "\"
std::wstring PlayerGameFolder();
// Local application data + "\" + display name + "\"
std::wstring PlayerLocalDataFolder();
// Creates the player's folders; false, told with the system's reason, when
// the Documents folder cannot be found (the start then provisions nothing).
bool CreatePlayerFolders();

// --- INI provisioning (provisioning.cpp) ---
// Copies that fail are told, naming the file, and leave it as it was; an
// empty player's file counts as missing.
void ProvisionIniFiles();
// Set when a copy failed at this start, or the Documents folder could not be
// found: the start then records and detects nothing and Options stays off,
// so that no save makes a prefs INI without the shipped settings; the next
// start copies again.
extern bool iniProvisioningFailed;
