// Identity of the game, the running program's path and the single-instance guard.
#include "core/core.h"

HINSTANCE launcherInstance;
HWND messageBoxOwner;

namespace {

struct GameIdentity {
    std::wstring displayName;
    std::wstring shortName;
    std::wstring fullTitle;
};

GameIdentity identity;
HANDLE singleInstanceMutex;

}  // namespace

void SetGameIdentity()
{
    identity.displayName = L"Norgal Special Edition";
    identity.shortName = L"NorgalSE";
    identity.fullTitle = L"Vaelrun: Norgal Special Edition";
}

std::wstring DisplayName() { return identity.displayName; }
std::wstring ShortName() { return identity.shortName; }
std::wstring FullTitle() { return identity.fullTitle; }

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

std::wstring FileBesideProgram(const std::wstring& programPath, const wchar_t* fileName)
{
    size_t folderEnd = programPath.find_last_of(L'\\');
    return (folderEnd == std::wstring::npos ? std::wstring() : programPath.substr(0, folderEnd + 1)) + fileName;
}

bool AcquireSingleInstance()
{
    singleInstanceMutex = CreateMutexW(nullptr, FALSE, L"NorgalSELauncherMutex");
    DWORD error = GetLastError();
    // A launcher running elevated or as another account holds a mutex that
    // this one may only wait on, not open whole: it runs all the same.
    bool heldElsewhere = !singleInstanceMutex && error == ERROR_ACCESS_DENIED;
    if (error != ERROR_ALREADY_EXISTS && !heldElsewhere)
        return false;
    // Let go before the box: left open, it would refuse every later launcher
    // after the running one has ended. In front, where the player can answer
    // it, but not above every program: the game that the running launcher
    // started may hold the screen.
    ReleaseSingleInstance();
    MessageBoxW(messageBoxOwner, L"ERROR, already running!", L"ERROR", MB_OK | MB_SETFOREGROUND);
    return true;
}

void ReleaseSingleInstance()
{
    if (singleInstanceMutex) {
        CloseHandle(singleInstanceMutex);
        singleInstanceMutex = nullptr;
    }
}
