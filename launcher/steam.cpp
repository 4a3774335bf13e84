// The Steam API, loaded at run time from steam_api64.dll beside the launcher.
#include "launcher/launcher.h"

namespace {

// Flat C exports of steam_api64.dll.
using SteamInitFunction = bool (*)();
using SteamInitFlatFunction = int (*)(char (*errorMessage)[1024]);  // 0: started
using SteamAppsAccessor = void* (*)();
using GetGameLanguageFunction = const char* (*)(void* apps);
using SteamShutdownFunction = void (*)();

HMODULE steamLibrary;

template <typename Function>
Function SteamExport(const char* name)
{
    return LibraryExport<Function>(steamLibrary, name);
}

// Only the DLL beside the launcher counts, never one found on the search path.
HMODULE LoadSteamLibrary()
{
    std::wstring program = ProgramPath();
    if (program.empty())
        return nullptr;
    std::wstring file = FileBesideProgram(program, L"steam_api64.dll");
    // Its own dependencies come from its folder or the system folder.
    return LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

const char* LanguageNameForUiLanguage(LANGID language)
{
    for (unsigned i = 0; i < languageCount; ++i) {
        if (PRIMARYLANGID(languageBlocks[i].windowsLanguage) == PRIMARYLANGID(language))
            return languageBlocks[i].steamName;
    }
    return languageBlocks[0].steamName;
}

std::string StartSteamAndGetLanguage()
{
    steamLibrary = LoadSteamLibrary();
    if (!steamLibrary)
        return LanguageNameForUiLanguage(GetUserDefaultUILanguage());

    // Its answer does not matter: without a running client there is no apps interface.
    if (auto init = SteamExport<SteamInitFunction>("SteamAPI_Init")) {
        init();
    } else if (auto initFlat = SteamExport<SteamInitFlatFunction>("SteamAPI_InitFlat")) {
        char errorMessage[1024];
        initFlat(&errorMessage);
    }

    auto accessor = SteamExport<SteamAppsAccessor>("SteamAPI_SteamApps_v008");
    if (!accessor)
        accessor = SteamExport<SteamAppsAccessor>("SteamApps");
    auto getLanguage = SteamExport<GetGameLanguageFunction>("SteamAPI_ISteamApps_GetCurrentGameLanguage");
    void* apps = accessor ? accessor() : nullptr;
    if (!apps || !getLanguage)
        return "english";
    const char* name = getLanguage(apps);
    return name ? std::string(name) : std::string();
}

void ShutdownSteam()
{
    if (auto shutdown = SteamExport<SteamShutdownFunction>("SteamAPI_Shutdown"))
        shutdown();
}
