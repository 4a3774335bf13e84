// Where the launcher's libraries come from: the system folder, nothing else.
#include "core/core.h"

void RestrictLibrarySearchToSystemFolder()
{
    // Looked up, not imported: a system without it still starts the launcher.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD directoryFlags);
    auto setDefaultDllDirectories = LibraryExport<SetDefaultDllDirectoriesFunction>(
        GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (setDefaultDllDirectories)
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystemLibrary(const wchar_t* fileName)
{
    // The flag also keeps the library's own dependencies to the system folder.
    return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool RunningUnderWine()
{
    using WineVersionFunction = const char*(CDECL*)();
    return LibraryExport<WineVersionFunction>(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}
