// The Play action: a sound device, then the game from the install folder.
#include "launcher/launcher.h"
#include "install/install.h"
#include "resources/resource.h"
#include <mmsystem.h>
#include <dsound.h>

std::wstring gameWords;

bool SoundDeviceAvailable()
{
    CoInitialize(nullptr);
    // DirectSound is not one of the libraries that Windows always takes from
    // the system folder: loaded from there by hand, only for the check.
    HMODULE library = LoadSystemLibrary(L"dsound.dll");
    auto directSoundCreate8 = LibraryExport<decltype(&DirectSoundCreate8)>(library, "DirectSoundCreate8");
    IDirectSound8* sound = nullptr;
    HRESULT result = directSoundCreate8 ? directSoundCreate8(nullptr, &sound, nullptr) : E_FAIL;
    if (sound)
        sound->Release();
    CoUninitialize();
    if (library)
        FreeLibrary(library);
    return SUCCEEDED(result);
}

void PlayGame()
{
    BeginPlayerAction();
    if (StartGame())
        PostQuitMessage(0);
}

bool StartGame()
{
    if (!SoundDeviceAvailable()) {
        MessageBoxW(mainWindow, LoadLocalizedString(IDS_NO_SOUND_DEVICE), L"Error", MB_OK);
        return false;
    }
    if (InstallPathKnown() && LaunchGame())
        return true;
    RegisterInstallPath();
    return false;
}

namespace {

bool StartThroughShell(const std::wstring& executable)
{
    const wchar_t* parameters = gameWords.empty() ? nullptr : gameWords.c_str();
    auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, nullptr, executable.c_str(), parameters, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace

bool LaunchGame()
{
    std::wstring game = ShortName() + L".exe";
    std::wstring executable = InstallFolderFile(game);
    // The folder before the start, for a registration after a failed start: it records
    // the folder the launcher runs in, not the recorded one that failed.
    wchar_t folderBeforeStart[MAX_PATH] = L"";
    DWORD folderBeforeStartLength = GetCurrentDirectoryW(MAX_PATH, folderBeforeStart);
    SetCurrentDirectoryW(executable.substr(0, executable.size() - game.size()).c_str());

    wchar_t directory[255] = L"";
    GetCurrentDirectoryW(255, directory);
    OutputDebugStringW(directory);

    // No working directory is passed: the game inherits the install folder.
    if (StartThroughShell(executable) || StartThroughShell(InstallFolderFile(ShortName() + L"Beta.exe")))
        return true;
    if (folderBeforeStartLength > 0 && folderBeforeStartLength < MAX_PATH)
        SetCurrentDirectoryW(folderBeforeStart);
    return false;
}
