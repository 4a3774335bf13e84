// Installation and user files: install-path record, player's folders, INI provisioning.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <string>

// --- install path record (install_path.cpp) ---
// True when the record exists; when it is missing the registration has
// already been started (and, when it succeeded, this process has ended).
bool InstallPathKnown();
// The install folder with its trailing backslash, or ".\" when unreadable.
std::wstring ReadInstallPath();
void RegisterInstallPath();
// Formats into a 64-character buffer; returns the number of characters written.
int FormatShortMessage(wchar_t (&buffer)[64], const wchar_t* format, ...);

// Text of a registry string value as read into a 260-character buffer:
// the text up to its first null, or false when it does not fit.
bool InstallPathFromValue(const wchar_t* data, DWORD bytes, std::wstring& path);

// The few calls whose refusal Wine cannot produce (a write without rights,
// a declined elevation prompt); tests replace them.
struct ElevationCalls {
    LSTATUS (*createKey)(HKEY root, const wchar_t* subkey, HKEY* key);
    BOOL (*shellExecuteEx)(SHELLEXECUTEINFOW* info);
    void (*exitProcess)(UINT code);
};
extern ElevationCalls elevationCalls;

// --- player's folders (user_folders.cpp) ---
// Documents + "\My Games\" + display name + "\"
std::wstring PlayerGameFolder();
// Local application data + "\" + display name + "\"
std::wstring PlayerLocalDataFolder();
void CreatePlayerFolders();

// --- INI provisioning (provisioning.cpp) ---
void ProvisionIniFiles();
