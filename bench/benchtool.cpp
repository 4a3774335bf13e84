// The benchmark's eyes inside the Wine session. Times are nanoseconds of the
// performance counter, which Wine takes from the host's CLOCK_MONOTONIC_RAW,
// so the driver on the host can set them against its own clicks.
//   benchtool clock                       the counter now
//   benchtool startup EXE TITLE           start EXE; ms to its window TITLE visible,
//                                         ms to input-idle, then, idle, peak working
//                                         set, working set and private bytes (KB);
//                                         ends the program after a line on stdin
//   benchtool watch TITLE show|hide MS    print "ready", then the time at which a
//                                         top-level window TITLE is visible (or gone)
//   benchtool game MARKER EXE ARGS...     start EXE with ARGS; ms to the file MARKER,
//                                         which the game writes first thing; waits
//                                         for EXE to end
#include <windows.h>
#include "../tests/support/top_window.h"
#include "../tests/support/utf8.h"
#include <psapi.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long Now()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<long long>(counter.QuadPart / frequency.QuadPart * 1000000000LL +
                                  counter.QuadPart % frequency.QuadPart * 1000000000LL / frequency.QuadPart);
}

double Milliseconds(long long from, long long to) { return static_cast<double>(to - from) / 1e6; }

int Startup(const char* exe, const char* title)
{
    std::wstring path = Widen(exe);
    std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    std::wstring windowTitle = Widen(title);
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    long long start = Now();
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &child))
        return 2;
    long long visible = 0;
    long long idle = 0;
    // A short sleep between looks keeps the watcher from taking the CPU that it measures.
    while (!visible || !idle) {
        long long now = Now();
        if (!visible && FindVisibleWindow(windowTitle, child.dwProcessId, false))
            visible = now;
        // Before the program has a message queue there is no idle state to wait
        // for, and Wine answers at once; a visible window means it has one.
        if (visible && !idle && WaitForInputIdle(child.hProcess, 0) == 0)
            idle = now;
        if (WaitForSingleObject(child.hProcess, 0) == WAIT_OBJECT_0 || Milliseconds(start, now) > 60000)
            break;
        Sleep(1);
    }
    // Idle for a while, as a player's launcher is when it waits for a click.
    Sleep(500);
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(child.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    bool measured = visible && idle;
    if (measured) {
        std::printf("%.3f %.3f %llu %llu %llu\n", Milliseconds(start, visible), Milliseconds(start, idle),
                    static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024),
                    static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
                    static_cast<unsigned long long>(memory.PrivateUsage / 1024));
        std::fflush(stdout);
        // The driver reads the host's view of the process before it ends.
        char line[16];
        std::fgets(line, sizeof line, stdin);
    }
    TerminateProcess(child.hProcess, 0);
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return measured ? 0 : 3;
}

int Game(const char* marker, int argc, char** argv)
{
    std::wstring markerPath = Widen(marker);
    DeleteFileW(markerPath.c_str());
    std::wstring path = Widen(argv[0]);
    std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    std::wstring commandLine = L"\"" + path + L"\"";
    for (int i = 1; i < argc; ++i)
        commandLine += L" " + Widen(argv[i]);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    long long start = Now();
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &child))
        return 2;
    long long game = 0;
    while (!game && Milliseconds(start, Now()) < 60000) {
        if (GetFileAttributesW(markerPath.c_str()) != INVALID_FILE_ATTRIBUTES)
            game = Now();
        else
            Sleep(1);
    }
    bool ended = WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0;
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    if (!game || !ended)
        return 3;
    std::printf("%.3f\n", Milliseconds(start, game));
    return 0;
}

int Watch(const char* title, bool shown, DWORD milliseconds)
{
    std::wstring windowTitle = Widen(title);
    std::printf("ready\n");
    std::fflush(stdout);
    long long start = Now();
    for (;;) {
        long long now = Now();
        if ((FindVisibleWindow(windowTitle, 0, false) != nullptr) == shown) {
            std::printf("%lld\n", now);
            return 0;
        }
        if (Milliseconds(start, now) > milliseconds)
            return 1;
        Sleep(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "clock") {
        std::printf("%lld\n", Now());
        return 0;
    }
    if (command == "startup" && argc == 4)
        return Startup(argv[2], argv[3]);
    if (command == "game" && argc >= 4)
        return Game(argv[2], argc - 3, argv + 3);
    if (command == "watch" && argc == 5)
        return Watch(argv[2], std::string(argv[3]) == "show", static_cast<DWORD>(std::atoi(argv[4])));
    std::fprintf(stderr, "usage: benchtool clock | startup EXE TITLE | watch TITLE show|hide MS | game MARKER EXE ARGS...\n");
    return 1;
}
