// Growth with the player's files: the launcher's own ApplyPreset through the
// real profile functions, and what those functions cost on their own.
//   bench_ini preset REPS FILE...   per round and file (in turn): copy FILE over the
//                                   player's prefs INI, read one key (the parse), then
//                                   time ApplyPreset of Ultra up to its confirmation,
//                                   and the confirmation's creation up to its activation
//   bench_ini profile REPS CHANGED TOTAL FILE...
//                                   on a copy of each FILE: the first read (parse), a
//                                   cached read, one write of a changed value, then
//                                   TOTAL writes in a row of which CHANGED change a value
//                                   (the pattern of one ApplyPreset)
// Each line: index of the file, then milliseconds.
#include "hardware/hardware.h"
#include "install/install.h"
#include "core/core.h"
#include "options/options.h"
#include "settings/settings.h"
#include <windows.h>
#include "../tests/support/utf8.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

long long confirmationCreated;
long long confirmationShown;

long long Now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

double Milliseconds(long long from, long long to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to - from) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The confirmation ends the preset's work: note the time and press its OK.
LRESULT CALLBACK WatchMessageBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !confirmationCreated) {
        auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        if (create->lpcs->lpszClass == MAKEINTATOM(32770))
            confirmationCreated = Now();
    }
    if (code == HCBT_ACTIVATE) {
        if (!confirmationShown)
            confirmationShown = Now();
        PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Preset(int rounds, const std::vector<std::wstring>& files)
{
    const std::wstring prefs = PlayerGameFolder() + L"NorgalPrefs.ini";
    SetWindowsHookExW(WH_CBT, WatchMessageBoxes, nullptr, GetCurrentThreadId());
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < files.size(); ++k) {
            size_t index = (k + static_cast<size_t>(round)) % files.size();
            CopyFileW(files[index].c_str(), prefs.c_str(), FALSE);
            SetCurrentSettingsFile(prefs);
            long long start = Now();
            ReadIniText(L"Launcher", L"sD3DDevice");
            long long parsed = Now();
            // The model as the Options dialog holds it when a preset button is pressed.
            LoadDisplaySettings(nullptr);
            long long loaded = Now();
            confirmationCreated = confirmationShown = 0;
            ApplyPreset(4);
            std::printf("%zu %.3f %.3f %.3f\n", index, Milliseconds(start, parsed), Milliseconds(loaded, confirmationCreated),
                        Milliseconds(confirmationCreated, confirmationShown));
            std::fflush(stdout);
        }
    }
}

void Profile(int rounds, int changed, int total, const std::vector<std::wstring>& files)
{
    const std::wstring copy = PlayerGameFolder() + L"ProfileBench.ini";
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < files.size(); ++k) {
            size_t index = (k + static_cast<size_t>(round)) % files.size();
            CopyFileW(files[index].c_str(), copy.c_str(), FALSE);
            wchar_t buffer[260];
            long long start = Now();
            GetPrivateProfileStringW(L"Display", L"iSize W", L"", buffer, 260, copy.c_str());
            long long parsed = Now();
            GetPrivateProfileStringW(L"Display", L"iSize H", L"", buffer, 260, copy.c_str());
            long long cached = Now();
            WritePrivateProfileStringW(L"Display", L"iSize W", round % 2 ? L"1" : L"2", copy.c_str());
            long long written = Now();
            for (int i = changed; i < total; ++i)
                WritePrivateProfileStringW(L"Bench", (L"sKey" + std::to_wstring(i)).c_str(), L"same", copy.c_str());
            long long burstStart = Now();
            for (int i = 0; i < total; ++i) {
                std::wstring value = i < changed ? std::to_wstring(round) : L"same";
                WritePrivateProfileStringW(L"Bench", (L"sKey" + std::to_wstring(i)).c_str(), value.c_str(), copy.c_str());
            }
            long long burstEnd = Now();
            std::printf("%zu %.3f %.3f %.3f %.3f\n", index, Milliseconds(start, parsed), Milliseconds(parsed, cached),
                        Milliseconds(cached, written), Milliseconds(burstStart, burstEnd));
            std::fflush(stdout);
        }
    }
    DeleteFileW(copy.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    // The registry key and the player's folder are named after the game.
    SetGameIdentity();
    std::string command = argv[1];
    int rounds = std::atoi(argv[2]);
    int first = command == "profile" ? 5 : 3;
    std::vector<std::wstring> files;
    for (int i = first; i < argc; ++i)
        files.push_back(Widen(argv[i]));
    if (files.empty())
        return 1;
    if (command == "preset")
        Preset(rounds, files);
    else if (command == "profile")
        Profile(rounds, std::atoi(argv[3]), std::atoi(argv[4]), files);
    else
        return 1;
    return 0;
}
