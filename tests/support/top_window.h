// A program's top-level window found by its title, for the test and benchmark tools.
#pragma once
#include <windows.h>
#include <cstdlib>
#include <string>

inline std::wstring WindowText(HWND window)
{
    wchar_t text[2048] = L"";
    GetWindowTextW(window, text, 2048);
    return text;
}

struct WindowSearch {
    std::wstring title;
    DWORD process;     // 0: any process
    bool dialogsOnly;  // only dialog boxes (class #32770)
    HWND found;
};

inline BOOL CALLBACK VisitTopWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    if (!IsWindowVisible(window) || WindowText(window) != search->title)
        return TRUE;
    if (search->process) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search->process)
            return TRUE;
    }
    if (search->dialogsOnly) {
        wchar_t className[64] = L"";
        GetClassNameW(window, className, 64);
        if (std::wstring(className) != L"#32770")
            return TRUE;
    }
    search->found = window;
    return FALSE;
}

// The visible top-level window titled exactly title, or null.
inline HWND FindVisibleWindow(const std::wstring& title, DWORD process, bool dialogsOnly)
{
    WindowSearch search = {title, process, dialogsOnly, nullptr};
    EnumWindows(VisitTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Programs in a Wine virtual desktop live on the desktop that NORGAL_DESKTOP
// names, which may not exist yet when the tool starts: true once this thread
// is on it, or when no desktop is named.
inline bool OnTheirDesktop()
{
    static bool switched = false;
    const char* desktop = std::getenv("NORGAL_DESKTOP");
    if (!desktop || switched)
        return true;
    HDESK handle = OpenDesktopA(desktop, 0, FALSE, GENERIC_ALL);
    switched = handle && SetThreadDesktop(handle);
    return switched;
}
