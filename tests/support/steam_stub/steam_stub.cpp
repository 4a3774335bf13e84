// Stand-in for steam_api64.dll: answers the language that a test sets.
//   STEAM_STUB_LANGUAGE_FILE  file whose bytes are the language name (any bytes)
//   STEAM_STUB_LANGUAGE       the language name, when no file is given
//   STEAM_STUB_NO_APPS        set: no apps interface, as without a Steam client
//   STEAM_STUB_LOG            file that records the calls made
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Apps {
    int unused;
} apps;

std::string language;

void Log(const char* call)
{
    if (const char* path = std::getenv("STEAM_STUB_LOG")) {
        if (FILE* file = std::fopen(path, "ab")) {
            std::fprintf(file, "%s\n", call);
            std::fclose(file);
        }
    }
}

void* AppsInterface()
{
    return std::getenv("STEAM_STUB_NO_APPS") ? nullptr : &apps;
}

}  // namespace

extern "C" {

__declspec(dllexport) bool SteamAPI_Init()
{
    Log("SteamAPI_Init");
    return true;
}

__declspec(dllexport) void SteamAPI_Shutdown() { Log("SteamAPI_Shutdown"); }

__declspec(dllexport) void* SteamApps() { return AppsInterface(); }

#ifndef STEAM_STUB_OLD_SDK
__declspec(dllexport) void* SteamAPI_SteamApps_v008() { return AppsInterface(); }
#endif

__declspec(dllexport) const char* SteamAPI_ISteamApps_GetCurrentGameLanguage(void* self)
{
    Log("GetCurrentGameLanguage");
    if (self != &apps)
        return "";
    if (const char* path = std::getenv("STEAM_STUB_LANGUAGE_FILE")) {
        language.clear();
        if (FILE* file = std::fopen(path, "rb")) {
            int c;
            while ((c = std::fgetc(file)) != EOF)
                language.push_back(static_cast<char>(c));
            std::fclose(file);
        }
        return language.c_str();
    }
    const char* name = std::getenv("STEAM_STUB_LANGUAGE");
    return name ? name : "english";
}

}
