// The player's INI files, created from the install folder's defaults at start-up.
#include "install/install.h"
#include "core/core.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include <cstdlib>
#include <io.h>

namespace {

bool FileExists(const std::wstring& path) { return _waccess(path.c_str(), 0) == 0; }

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

    SetCurrentSettingsFile(gameIni);
    bool replaceGameIni = !FileExists(gameIni);
    if (!replaceGameIni && FileExists(defaultIni)) {
        std::wstring remembered = CurrentSettingsFile();
        std::wstring installed = LanguageOf(defaultIni);
        std::wstring players = LanguageOf(gameIni);
        SetCurrentSettingsFile(remembered);
        replaceGameIni = installed != players;
    }

    if (replaceGameIni) {
        if (!FileExists(defaultIni))
            ReinstallAndExit();
        CopyFileW(defaultIni.c_str(), gameIni.c_str(), FALSE);
        DWORD attributes = GetFileAttributesW(gameIni.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return;
        ClearReadOnly(gameIni, attributes);
    }

    SetCurrentSettingsFile(prefsIni);
    if (FileExists(prefsIni))
        return;
    const std::wstring defaultPrefs = InstallFolderFile(L"Norgal\\NorgalPrefs.ini");
    if (!FileExists(defaultPrefs))
        return;
    CopyFileW(defaultPrefs.c_str(), prefsIni.c_str(), FALSE);
    DWORD attributes = GetFileAttributesW(prefsIni.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        ClearReadOnly(prefsIni, attributes);
}
