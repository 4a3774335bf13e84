// The install folder recorded in the registry, and its registration.
#include "install/install.h"
#include "core/core.h"
#include "resources/resource.h"
#include <cstdarg>
#include <cwchar>

namespace {

// Ample for a start that writes one registry value; a box of its refusal
// that the player leaves open is not waited for longer.
const DWORD elevatedRecordMilliseconds = 30000;

LSTATUS CreateInstallKey(HKEY root, const wchar_t* subkey, HKEY* key)
{
    return RegCreateKeyExW(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, key, nullptr);
}

BOOL StartProcess(SHELLEXECUTEINFOW* info) { return ShellExecuteExW(info); }

void EndProcess(UINT code) { ExitProcess(code); }

// Looked up at run time: older systems' kernel32.dll does not export it.
DeleteKeyExFunction FindDeleteKeyEx()
{
    return LibraryExport<DeleteKeyExFunction>(GetModuleHandleW(L"kernel32.dll"), "RegDeleteKeyExW");
}

LSTATUS DeleteKey(HKEY root, const wchar_t* subkey) { return RegDeleteKeyW(root, subkey); }

bool ProcessElevated()
{
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size)
        && elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

const wchar_t* const valueName = L"Installed Path";
const wchar_t* const readErrorFormat = L"Error! Failed to read install path! Error = %d";

// Reads the value into a 260-character buffer; 0 on success, else the registry error.
LSTATUS ReadValue(HKEY key, std::wstring& folder)
{
    wchar_t buffer[260];
    DWORD bytes = sizeof buffer;
    DWORD type = REG_NONE;
    LSTATUS result = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    return result == ERROR_SUCCESS ? InstallFolderFromRecord(type, buffer, bytes, folder) : result;
}

void ShowShellExecuteError(DWORD code)
{
    std::wstring text = L"Error! ShellExecuteEx failed with code " + std::to_wstring(code);
    MessageBoxW(messageBoxOwner, text.c_str(), L"Error", MB_OK);
}

// Starts the launcher's own executable anew (verb, parameters and folder may
// be null); false when its path is unknown, else started tells whether the
// start succeeded. The process is the caller's to close when asked for.
bool StartOwnExecutable(const wchar_t* verb, const wchar_t* parameters, const wchar_t* folder, bool wantProcess,
                        HANDLE& process, bool& started)
{
    std::wstring path = ProgramPath();
    if (path.empty())
        return false;
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = wantProcess ? SEE_MASK_NOCLOSEPROCESS : 0;
    info.hwnd = messageBoxOwner;
    info.lpVerb = verb;
    info.lpFile = path.c_str();
    info.lpParameters = parameters;
    info.lpDirectory = folder;
    info.nShow = SW_SHOWNORMAL;
    started = elevationCalls.shellExecuteEx(&info) != FALSE;
    process = started ? info.hProcess : nullptr;
    return true;
}

// As StartOwnExecutable, giving up the single-instance mutex first, so that
// the new launcher can take it.
bool RestartLauncher(const wchar_t* verb, const wchar_t* parameters, bool& started)
{
    ReleaseSingleInstance();
    HANDLE process = nullptr;
    return StartOwnExecutable(verb, parameters, nullptr, false, process, started);
}

// The current directory with a trailing backslash; empty when it does not fit MAX_PATH.
std::wstring CurrentFolder()
{
    wchar_t directory[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, directory);
    return length > 0 && length < MAX_PATH ? std::wstring(directory, length) + L"\\" : std::wstring();
}

// Writes the folder as the record with this process's rights: 0, or the
// refusal of the key or of its value.
LSTATUS WriteInstallRecord(const std::wstring& folder)
{
    HKEY key;
    LSTATUS result = elevationCalls.createKey(HKEY_LOCAL_MACHINE, InstallKeyName().c_str(), &key);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                            static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result;
}

void ShowRecordRefused(LSTATUS error)
{
    ShowErrorWithCode(L"Error! Failed to record install path! Error = %d", static_cast<int>(error));
}

// The elevated launcher only writes the record (started with
// registerCommand) and ends, so that this one goes on in the player's own
// account: the player's folders, Steam and the game are the player's, not
// an administrator's. Waits for it a while; 0, or the start's error
// (ERROR_CANCELLED when the player declined).
DWORD RecordElevated()
{
    std::wstring folder = CurrentFolder();
    HANDLE process = nullptr;
    bool started = false;
    if (!StartOwnExecutable(L"runas", registerCommand, folder.empty() ? nullptr : folder.c_str(), true, process, started))
        return 0;
    if (!started)
        return GetLastError();
    if (process) {
        WaitForSingleObject(process, elevatedRecordMilliseconds);
        CloseHandle(process);
    }
    return 0;
}

// In the player's language, which the main window chooses: until it is up
// (messageBoxOwner set), start-up's asks answer without a box.
void TellNoGameHere()
{
    if (installRecordFailuresTold.noGameThisAction || !messageBoxOwner)
        return;
    installRecordFailuresTold.noGameThisAction = true;
    MessageBoxW(messageBoxOwner, LoadLocalizedString(IDS_GAME_NOT_FOUND), L"Error", MB_OK);
}

}  // namespace

const wchar_t* commandLinePassedOn;
ElevationCalls elevationCalls = {CreateInstallKey, StartProcess, EndProcess, FindDeleteKeyEx, DeleteKey,
                                 ProcessElevated};
InstallRecordFailuresTold installRecordFailuresTold;

void BeginPlayerAction()
{
    ForgetAdviceGiven();
    installRecordFailuresTold.refusedThisAction = false;
    installRecordFailuresTold.noGameThisAction = false;
}

std::wstring InstallKeyName()
{
    return L"Software\\Wow6432Node\\Morvane\\" + DisplayName();
}

DWORD RestartElevated(const wchar_t* parameters)
{
    bool started = false;
    if (!RestartLauncher(L"runas", parameters, started))
        return 0;
    if (!started)
        return GetLastError();
    elevationCalls.exitProcess(0);
    return 0;
}

bool InstallPathFromValue(const wchar_t* data, DWORD bytes, std::wstring& path)
{
    size_t count = bytes / sizeof(wchar_t);
    size_t length = 0;
    while (length < count && data[length] != L'\0')
        ++length;
    // 260 characters without a terminator do not fit the buffer: unreadable.
    if (length == count && count >= 260)
        return false;
    path.assign(data, length);
    return true;
}

LSTATUS InstallFolderFromRecord(DWORD type, const wchar_t* data, DWORD bytes, std::wstring& folder)
{
    // A number or raw bytes name no folder.
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)
        return ERROR_UNSUPPORTED_TYPE;
    std::wstring text;
    if (!InstallPathFromValue(data, bytes, text))
        return ERROR_MORE_DATA;
    if (type == REG_EXPAND_SZ) {
        wchar_t expanded[260];
        DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded, 260);
        if (length == 0)
            return static_cast<LSTATUS>(GetLastError());
        // Expanded beyond the buffer: as unreadable as a record that long.
        if (length > 260)
            return ERROR_MORE_DATA;
        text = expanded;
    }
    // Installers often record a folder without its final backslash: it names
    // the same folder, and the files are named in it after a separator.
    if (!text.empty() && text.back() != L'\\' && text.back() != L'/')
        text += L'\\';
    folder = text;
    return ERROR_SUCCESS;
}

std::wstring FolderToRecord(const std::wstring& currentFolder, const std::wstring& launcherFolder)
{
    if (GameInFolder(currentFolder))
        return currentFolder;
    // Started through a shortcut whose "Start in" is another folder.
    if (GameInFolder(launcherFolder))
        return launcherFolder;
    return std::wstring();
}

int FormatShortMessage(wchar_t (&buffer)[64], const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int written = _vsnwprintf_s(buffer, 64, _TRUNCATE, format, arguments);
    va_end(arguments);
    return written < 0 ? static_cast<int>(wcslen(buffer)) : written;
}

void ShowErrorWithCode(const wchar_t* format, int code)
{
    wchar_t message[64];
    FormatShortMessage(message, format, code);
    MessageBoxW(messageBoxOwner, message, L"Error", MB_OK);
}

bool InstallPathRecorded()
{
    std::wstring subkey = InstallKeyName();
    HKEY key;
    bool opened = RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS
        || RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS;
    bool exists = opened && RegQueryValueExW(key, valueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    if (opened)
        RegCloseKey(key);
    return exists;
}

bool InstallPathKnown()
{
    if (InstallPathRecorded())
        return true;
    RegisterInstallPath();
    return false;
}

std::wstring ReadInstallPath()
{
    // Told once: the later reads give the same answer without asking again.
    if (installRecordFailuresTold.unreadable)
        return L".\\";
    std::wstring path;
    LSTATUS result = ERROR_FILE_NOT_FOUND;
    if (InstallPathKnown()) {
        std::wstring subkey = InstallKeyName();
        HKEY key;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
            result = ReadValue(key, path);
            if (result != ERROR_SUCCESS) {
                installRecordFailuresTold.unreadable = true;
                ShowErrorWithCode(readErrorFormat, static_cast<int>(result));
            }
            RegCloseKey(key);
        } else if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
            result = ReadValue(key, path);
            RegCloseKey(key);
        }
    }
    return result == ERROR_SUCCESS ? path : L".\\";
}

bool PathFits(const std::wstring& folder, const std::wstring& fileName)
{
    return folder.size() + fileName.size() < MAX_PATH;
}

std::wstring InstallFolderFile(const std::wstring& fileName)
{
    std::wstring folder = ReadInstallPath();
    if (PathFits(folder, fileName))
        return folder + fileName;
    // Beyond MAX_PATH the file functions, the profile functions and the shell
    // fail without a word; the folder counts as unreadable for this file.
    if (!installRecordFailuresTold.pathTooLong) {
        installRecordFailuresTold.pathTooLong = true;
        ShowErrorWithCode(readErrorFormat, ERROR_FILENAME_EXCED_RANGE);
    }
    return L".\\" + fileName;
}

bool GameInFolder(const std::wstring& folder)
{
    if (folder.empty())
        return false;
    for (const std::wstring& name : {ShortName() + L".exe", ShortName() + L"Beta.exe"}) {
        if (!PathFits(folder, name))
            continue;
        DWORD attributes = GetFileAttributesW((folder + name).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return true;
    }
    return false;
}

void RegisterInstallPath()
{
    // Told or declined once in an action: asked again, it would be refused again.
    if (installRecordFailuresTold.refusedThisAction)
        return;
    // Only the game's folder is recorded, so that no elevation is asked for
    // another: from any other folder every Play would record it again.
    std::wstring folder = FolderToRecord(CurrentFolder(), FileBesideProgram(ProgramPath(), L""));
    if (folder.empty()) {
        TellNoGameHere();
        return;
    }

    LSTATUS written = WriteInstallRecord(folder);
    if (written != ERROR_SUCCESS) {
        installRecordFailuresTold.refusedThisAction = true;
        // Refused with administrator rights (a policy, a locked key): an elevated
        // start would be refused again.
        if (elevationCalls.processElevated()) {
            ShowRecordRefused(written);
            return;
        }
        DWORD error = RecordElevated();
        if (error != 0 && error != ERROR_CANCELLED)
            ShowShellExecuteError(error);
        // Declined, or refused to the elevated launcher too (which told why).
        if (error != 0 || !InstallPathRecorded())
            return;
    }
    // The restart runs the start-up anew with the record, with our own rights.
    bool started = false;
    if (!RestartLauncher(nullptr, commandLinePassedOn, started))
        return;
    if (!started)
        ShowShellExecuteError(GetLastError());
    elevationCalls.exitProcess(0);
}

void RecordInstallPathElevated()
{
    std::wstring folder = FolderToRecord(CurrentFolder(), FileBesideProgram(ProgramPath(), L""));
    LSTATUS written = folder.empty() ? ERROR_SUCCESS : WriteInstallRecord(folder);
    if (written != ERROR_SUCCESS)
        ShowRecordRefused(written);
}
