// The player's INI files, created from the install folder's defaults at start-up.
#include "install/install.h"
#include "core/core.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include <cstdlib>
#include <io.h>

bool iniProvisioningFailed;

namespace {

bool FileExists(const std::wstring& path) { return _waccess(path.c_str(), 0) == 0; }

// An empty file is what a copy cut off by a full disk left: it is made again.
bool PlayersFilePresent(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
           (data.nFileSizeLow != 0 || data.nFileSizeHigh != 0);
}

// Told with the file's path; the file stays as it was. The language is not
// chosen yet: the box speaks the system's, in its texts and its reason alike.
bool CopyWholeOrTell(const std::wstring& source, const std::wstring& target)
{
    if (CopyFileWhole(source, target))
        return true;
    unsigned chosen = languageIndex;
    languageIndex = SystemLanguageIndex();
    ShowSettingsNotSaved(target, LastRefusalError());
    languageIndex = chosen;
    iniProvisioningFailed = true;
    return false;
}

// The profile functions read a file that they cannot open (held open by
// another program, in the cloud and not to be fetched) as empty.
bool Readable(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char first;
    DWORD count = 0;
    bool read = ReadFile(file, &first, 1, &count, nullptr) && count == 1;
    CloseHandle(file);
    return read;
}

std::wstring LanguageOf(const std::wstring& iniFile)
{
    SetCurrentSettingsFile(iniFile);
    return ReadIniText(L"General", L"sLanguage");
}

void ClearReadOnly(const std::wstring& path, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), 0);
}

// Before the main window exists the language is not chosen yet: block 0.
[[noreturn]] void ReinstallAndExit()
{
    MessageBoxW(nullptr, LoadLocalizedString(IDS_INI_NOT_FOUND), L"Error", MB_OK);
    std::exit(0);
}

}  // namespace

void ProvisionIniFiles()
{
    const std::wstring folder = PlayerGameFolder();
    const std::wstring gameIni = folder + L"Norgal.ini";
    const std::wstring prefsIni = folder + L"NorgalPrefs.ini";
    const std::wstring defaultIni = InstallFolderFile(L"Norgal_Default.ini");

    SettleLeftoverCopies(gameIni);
    SettleLeftoverCopies(prefsIni);
    SetCurrentSettingsFile(gameIni);
    bool replaceGameIni = !PlayersFilePresent(gameIni);
    // Unread, its language is not known: it is kept.
    if (!replaceGameIni && FileExists(defaultIni) && Readable(gameIni)) {
        std::wstring remembered = CurrentSettingsFile();
        std::wstring installed = LanguageOf(defaultIni);
        std::wstring players = LanguageOf(gameIni);
        SetCurrentSettingsFile(remembered);
        replaceGameIni = installed != players;
    }

    if (replaceGameIni) {
        if (!FileExists(defaultIni))
            ReinstallAndExit();
        CopyWholeOrTell(defaultIni, gameIni);
        DWORD attributes = GetFileAttributesW(gameIni.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return;
        ClearReadOnly(gameIni, attributes);
    }

    SetCurrentSettingsFile(prefsIni);
    if (PlayersFilePresent(prefsIni))
        return;
    const std::wstring defaultPrefs = InstallFolderFile(L"Norgal\\NorgalPrefs.ini");
    if (!FileExists(defaultPrefs))
        return;
    if (!CopyWholeOrTell(defaultPrefs, prefsIni))
        return;
    DWORD attributes = GetFileAttributesW(prefsIni.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        ClearReadOnly(prefsIni, attributes);
}
