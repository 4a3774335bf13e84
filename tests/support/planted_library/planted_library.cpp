// Stand-in for a system library, planted beside the launcher. It exports
// nothing; each process that loads it adds its program's path as a line to
// "<its own file>.loaded" beside it (UTF-16).
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t record[MAX_PATH + 8];
    DWORD length = GetModuleFileNameW(module, record, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    lstrcpyW(record + length, L".loaded");
    wchar_t program[MAX_PATH + 2];
    DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH);
    program[programLength++] = L'\n';
    HANDLE file = CreateFileW(record, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(file, program, programLength * sizeof(wchar_t), &written, nullptr);
        CloseHandle(file);
    }
    return TRUE;
}
