// Looks at the launcher's windows from inside the Wine session, for the
// end-to-end tests (which move and click the pointer themselves):
//   probe window TITLE MS        wait for a visible top-level window whose program is idle:
//                                x y w h style exstyle
//   probe absent TITLE MS        exit 0 when no such window appears within MS
//   probe image TITLE ID         the bitmap handle that control ID shows
//   probe msgbox CAPTION MS      wait for a message box: its text, then "x y" of its
//                                first button's centre, then the owner's title
//   probe text TITLE ID          the text of control ID
//   probe control TITLE ID       control ID: x y w h (screen) enabled checked
//   probe combo TITLE ID         a combo box: "selected itemHeight topIndex dropped", then its rows
//   probe slider TITLE ID        a trackbar: "position minimum maximum", then the screen
//                                centre of its thumb, the screen x of its channel's ends
//                                and the screen y of its channel's top and bottom
//   probe textplace TITLE ID     a label's text as the label draws it in the dialogs' font:
//                                the screen y of its top and its height
//   probe frame TITLE            the window's rectangle, then its client area's (screen,
//                                "left top right bottom"), then the client area's distance
//                                from each edge that the window's styles give
//   probe tab TITLE INDEX        a property sheet's tab INDEX: "x y" of its centre, then the
//                                selected index
//   probe workarea TITLE         the work area of the window's monitor: x y w h
//   probe active TITLE           the foreground window's title; exit 0 when it is that window
//   probe focus TITLE            the id of the control that has the keyboard focus in the
//                                window's program: 0 for the window itself, -1 outside it
//   probe order TITLE            the window's controls in their window order (the order of Tab
//                                and of a screen reader's labels), a property sheet's pages
//                                and their controls in place: "depth id class style x y w h"
//                                for each, style in hex, the rectangle in screen pixels
//   probe answers TITLE MS       exit 0 when the window's program answers a message within MS
//   probe close TITLE            post what the taskbar button's Close sends to the window
//   probe fits TITLE ID          "1 ..." when the control's text fits it in the dialogs' font
//                                (MS Shell Dlg, 8 points), else "0 ..."
//   probe owner TITLE MS         wait for a visible top-level window: its program's path, then its process id
//   probe run COMMANDLINE        start a program with exactly that command line, wait for
//                                it and exit with its exit code
//   probe readonlykey KEY        create HKEY_LOCAL_MACHINE\KEY and let everyone only read it
//   probe hold                   keep the default desktop in use until killed (see Hold)
//   probe front TITLE            show a window of another program at the screen's corner until killed
//   probe lock FILE READY        hold FILE open without sharing, as another program may; once
//                                it is held create READY, and let go when READY is deleted
//   probe guard READY            hold the launcher's guard, letting others only wait on it;
//                                once it is held create READY, and let go when READY is deleted
//   probe record FILE ARGS...    append ARGS as a line to FILE: a stand-in for a program
//                                that another one starts (the browser), recording each start
//   probe share FILE READY       the same with read, write and delete sharing, as scanners,
//                                indexers and sync tools hold a file
//   probe launch FILE PROGRAM ARGS...  start a program, wait for it and write into FILE the
//                                exit code that Windows reports (see Launch)
// Controls are also looked for on the pages of a property sheet.
// With NORGAL_DESKTOP set it looks at the windows of that desktop. When a
// wait finds nothing, it lists the visible windows instead, for the failure.
#include <windows.h>
#include "../top_window.h"
#include "../utf8.h"
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Titles come with their non-ASCII characters as \uXXXX: the narrow
// arguments pass through the locale's character set, which may not hold them.
std::wstring Unescape(const std::wstring& text)
{
    std::wstring plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, L"\\u") == 0 && i + 6 <= text.size()) {
            plain += static_cast<wchar_t>(std::wcstoul(text.substr(i + 2, 4).c_str(), nullptr, 16));
            i += 5;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

void Print(const std::wstring& line)
{
    std::wstring text = line + L"\n";
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), bytes, &written, nullptr);
}

HWND WaitFor(const std::wstring& title, bool dialogsOnly, DWORD milliseconds)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (!OnTheirDesktop()) {
            if (GetTickCount() - start >= milliseconds)
                return nullptr;
            Sleep(50);
            continue;
        }
        HWND found = FindVisibleWindow(title, 0, dialogsOnly);
        if (found || GetTickCount() - start >= milliseconds)
            return found;
        Sleep(50);
    }
}

BOOL CALLBACK ListVisible(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t className[64] = L"";
    GetClassNameW(window, className, 64);
    std::wstring line = L"on screen: [" + std::wstring(className) + L"] \"" + WindowText(window) + L"\"";
    wchar_t text[2048] = L"";
    if (std::wstring(className) == L"#32770" && GetDlgItemTextW(window, 0xFFFF, text, 2048))
        line += L" saying \"" + std::wstring(text) + L"\"";
    Print(line);
    return TRUE;
}

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK VisitControl(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ControlSearch*>(parameter);
    if (GetDlgCtrlID(window) != search->id)
        return TRUE;
    search->found = window;
    return FALSE;
}

// A control of the window itself, else of one of its pages.
HWND FindControl(HWND window, int id)
{
    if (HWND control = GetDlgItem(window, id))
        return control;
    ControlSearch search = {id, nullptr};
    EnumChildWindows(window, VisitControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A common control's message that fills a RECT: the RECT must lie in the
// control's own process.
RECT RemoteRect(HWND control, UINT message, WPARAM wParam)
{
    RECT rect = {};
    DWORD processId = 0;
    GetWindowThreadProcessId(control, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return rect;
    void* remote = VirtualAllocEx(process, nullptr, sizeof rect, MEM_COMMIT, PAGE_READWRITE);
    if (remote) {
        SendMessageW(control, message, wParam, reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return rect;
}

// The control's own font handle means nothing in this process: the dialogs'
// font (MS Shell Dlg, 8 points) made anew.
HFONT DialogFont(HDC dc)
{
    return CreateFontW(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
}

POINT ScreenPoint(HWND window, LONG x, LONG y)
{
    POINT point = {x, y};
    ClientToScreen(window, &point);
    return point;
}

// Children in window order, each page of a sheet (a dialog inside the
// dialog) followed at once by its own controls.
void PrintOrder(HWND parent, int depth)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = L"";
        GetClassNameW(child, className, 64);
        RECT rect;
        GetWindowRect(child, &rect);
        wchar_t line[200];
        swprintf(line, 200, L"%d %d %ls %08lx %ld %ld %ld %ld", depth, GetDlgCtrlID(child), className,
                 GetWindowLongW(child, GWL_STYLE), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        Print(line);
        if (std::wstring(className) == L"#32770")
            PrintOrder(child, depth + 1);
    }
}

int NothingFound()
{
    if (!OnTheirDesktop())
        Print(L"the desktop " + Widen(std::getenv("NORGAL_DESKTOP")) + L" does not exist");
    EnumWindows(ListVisible, 0);
    return 1;
}

int Window(const std::wstring& title, DWORD milliseconds)
{
    HWND window = WaitFor(title, false, milliseconds);
    if (!window)
        return NothingFound();
    // Start-up work runs after the window is shown: wait until its program
    // sits in its message loop with everything painted.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId)) {
        WaitForInputIdle(process, milliseconds);
        CloseHandle(process);
    }
    RECT rect;
    GetWindowRect(window, &rect);
    wchar_t line[200];
    swprintf(line, 200, L"%ld %ld %ld %ld %08lx %08lx", rect.left, rect.top, rect.right - rect.left,
             rect.bottom - rect.top, GetWindowLongW(window, GWL_STYLE), GetWindowLongW(window, GWL_EXSTYLE));
    Print(line);
    return 0;
}

int MessageBoxInfo(const std::wstring& caption, DWORD milliseconds)
{
    HWND box = WaitFor(caption, true, milliseconds);
    if (!box)
        return NothingFound();
    Sleep(100);  // let the box finish laying out its controls
    wchar_t text[2048] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 2048);
    Print(text);
    HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
    RECT rect = {};
    if (button)
        GetWindowRect(button, &rect);
    wchar_t line[100];
    swprintf(line, 100, L"%ld %ld", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Print(line);
    HWND owner = GetWindow(box, GW_OWNER);
    Print(owner ? WindowText(owner) : L"");
    return 0;
}

int Owner(const std::wstring& title, DWORD milliseconds)
{
    HWND window = WaitFor(title, false, milliseconds);
    if (!window)
        return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    wchar_t path[MAX_PATH] = L"";
    DWORD length = MAX_PATH;
    if (process) {
        QueryFullProcessImageNameW(process, 0, path, &length);
        CloseHandle(process);
    }
    Print(path);
    Print(std::to_wstring(processId));
    return 0;
}

// Unlike wine's own start, keeps blanks and quotes of the command line as given.
int Run(std::wstring commandLine)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                        &startup, &started))
        return 255;
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
}

// Wine ends a program's Unix process with SIGKILL when it does not go within
// a second of its Windows process ending, as happens on a busy machine, so
// the Unix exit status does not tell how the program ended. A Windows parent
// sees the exit code the program gave; the tests read that one.
int Launch(const std::wstring& exitFile, int argc, char** argv)
{
    std::wstring commandLine;
    for (int i = 0; i < argc; ++i) {
        std::wstring argument = Widen(argv[i]);
        bool quoted = i == 0 || argument.empty() || argument.find_first_of(L" \t") != std::wstring::npos;
        commandLine += (i ? L" " : L"") + (quoted ? L"\"" + argument + L"\"" : argument);
    }
    int code = Run(commandLine);
    std::string text = std::to_string(code);
    HANDLE file = CreateFileW(exitFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return code;
}

int Record(const std::wstring& file, int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i)
        line += (i ? " " : "") + std::string(argv[i]);
    line += "\n";
    HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(handle);
    return 0;
}

}  // namespace

// Wine's desktop process ends a few seconds after the last program on its
// desktop, and the next program to need the desktop starts it anew, handing
// it its own standard output. Whoever reads that program's output to the end
// (ctest, the harness) then waits for the desktop process instead. A program
// that stays on the desktop, started with no output, keeps the first one.
int Hold()
{
    GetDesktopWindow();
    Sleep(INFINITE);
    return 0;
}

// Wine grants every registry write to its administrators; a key whose access
// list allows only reading refuses them as a locked-down key of Windows does.
int ReadOnlyKey(const std::wstring& subkey)
{
    HKEY key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return 1;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    alignas(DWORD) BYTE aclBytes[128];
    ACL* acl = reinterpret_cast<ACL*>(aclBytes);
    SECURITY_DESCRIPTOR descriptor;
    bool locked = AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)
        && InitializeAcl(acl, sizeof aclBytes, ACL_REVISION) && AddAccessAllowedAce(acl, ACL_REVISION, KEY_READ, everyone)
        && InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)
        && SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)
        && RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    if (everyone)
        FreeSid(everyone);
    RegCloseKey(key);
    return locked ? 0 : 1;
}

// Creates READY, then keeps the handle until READY is deleted; 1 when either fails.
int HoldUntilReleased(HANDLE held, const std::wstring& ready)
{
    if (!held || held == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE marker = CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(marker);
    while (GetFileAttributesW(ready.c_str()) != INVALID_FILE_ATTRIBUTES)
        Sleep(50);
    CloseHandle(held);
    return 0;
}

// Share mode 0 refuses every other open of the file, the profile functions'
// among them; for a test that runs as root no file attribute does that.
int Lock(const std::wstring& file, const std::wstring& ready, DWORD sharing)
{
    return HoldUntilReleased(
        CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr), ready);
}

// The launcher's guard as a launcher running elevated or as another account
// holds it: its access list lets everyone else only wait on it.
int Guard(const std::wstring& ready)
{
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    alignas(DWORD) BYTE aclBytes[128];
    ACL* acl = reinterpret_cast<ACL*>(aclBytes);
    SECURITY_DESCRIPTOR descriptor;
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
    bool listed = AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)
        && InitializeAcl(acl, sizeof aclBytes, ACL_REVISION) && AddAccessAllowedAce(acl, ACL_REVISION, SYNCHRONIZE, everyone)
        && InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)
        && SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    HANDLE guard = listed ? CreateMutexW(&attributes, FALSE, L"NorgalSELauncherMutex") : nullptr;
    if (everyone)
        FreeSid(everyone);
    return HoldUntilReleased(guard, ready);
}

// Another program's window, for the player to click into the front: a plain
// captioned window at the screen's top-left corner until killed.
int Front(const std::wstring& title)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"ProbeFront";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"ProbeFront", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

int main(int argc, char** argv)
{
    // Window rectangles in the screen's own pixels, as the pointer uses them,
    // whatever the DPI setting.
    SetProcessDPIAware();
    if (argc == 2 && std::string(argv[1]) == "hold")
        return Hold();
    if (argc == 4 && std::string(argv[1]) == "lock")
        return Lock(Widen(argv[2]), Widen(argv[3]), 0);
    if (argc == 4 && std::string(argv[1]) == "share")
        return Lock(Widen(argv[2]), Widen(argv[3]), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (argc == 3 && std::string(argv[1]) == "guard")
        return Guard(Widen(argv[2]));
    if (argc < 3)
        return 2;
    if (argc == 3 && std::string(argv[1]) == "front")
        return Front(Widen(argv[2]));
    if (std::string(argv[1]) == "record")
        return Record(Widen(argv[2]), argc - 3, argv + 3);
    if (argc > 3 && std::string(argv[1]) == "launch")
        return Launch(Widen(argv[2]), argc - 3, argv + 3);

    std::string command = argv[1];
    std::wstring title = Unescape(Widen(argv[2]));
    DWORD milliseconds = argc > 3 ? static_cast<DWORD>(std::atoi(argv[3])) : 0;
    if (command == "window")
        return Window(title, milliseconds);
    if (command == "absent")
        return WaitFor(title, false, milliseconds) ? 1 : 0;
    if (command == "msgbox")
        return MessageBoxInfo(title, milliseconds);
    if (command == "owner")
        return Owner(title, milliseconds);
    // A command line is taken as it stands: its paths may hold "\u".
    if (command == "run")
        return Run(Widen(argv[2]));
    if (command == "readonlykey")
        return ReadOnlyKey(title);
    HWND window = WaitFor(title, false, 2000);
    if (command == "active") {
        HWND foreground = GetForegroundWindow();
        wchar_t text[256] = L"";
        GetWindowTextW(foreground, text, 256);
        Print(text);
        return window && foreground == window ? 0 : 1;
    }
    if (window && command == "workarea") {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        wchar_t line[80];
        swprintf(line, 80, L"%ld %ld %ld %ld", work.left, work.top, work.right - work.left, work.bottom - work.top);
        Print(line);
        return 0;
    }
    if (window && command == "focus") {
        GUITHREADINFO thread = {};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
        HWND focus = thread.hwndFocus;
        bool inside = focus && (focus == window || IsChild(window, focus));
        Print(std::to_wstring(inside ? (focus == window ? 0 : GetDlgCtrlID(focus)) : -1));
        return 0;
    }
    if (window && command == "frame") {
        RECT outer, client, frame = {};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        AdjustWindowRectEx(&frame, GetWindowLongW(window, GWL_STYLE), FALSE, GetWindowLongW(window, GWL_EXSTYLE));
        wchar_t line[120];
        for (const RECT& rect : {outer, client, RECT{-frame.left, -frame.top, frame.right, frame.bottom}}) {
            swprintf(line, 120, L"%ld %ld %ld %ld", rect.left, rect.top, rect.right, rect.bottom);
            Print(line);
        }
        return 0;
    }
    if (window && command == "answers") {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, milliseconds, &result) ? 0 : 1;
    }
    if (window && command == "order") {
        PrintOrder(window, 0);
        return 0;
    }
    // What Close on the window's taskbar button sends.
    if (window && command == "close")
        return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    if (!window || argc < 4)
        return 1;
    if (command == "tab") {
        HWND tabs = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETTABCONTROL, 0, 0));
        int index = std::atoi(argv[3]);
        if (!tabs || index < 0 || index >= SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0))
            return 1;
        RECT rect = RemoteRect(tabs, TCM_GETITEMRECT, index);
        POINT centre = ScreenPoint(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        wchar_t line[80];
        swprintf(line, 80, L"%ld %ld", centre.x, centre.y);
        Print(line);
        Print(std::to_wstring(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)));
        return 0;
    }
    HWND control = FindControl(window, std::atoi(argv[3]));
    if (command == "image") {
        wchar_t line[40];
        swprintf(line, 40, L"%llx", static_cast<unsigned long long>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0)));
        Print(line);
        return 0;
    }
    if (command == "text") {
        Print(WindowText(control));
        return 0;
    }
    if (!control)
        return 1;
    if (command == "control") {
        RECT rect;
        GetWindowRect(control, &rect);
        wchar_t line[120];
        swprintf(line, 120, L"%ld %ld %ld %ld %d %d", rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, IsWindowEnabled(control) ? 1 : 0,
                 static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0)));
        Print(line);
        return 0;
    }
    if (command == "combo") {
        wchar_t line[80];
        swprintf(line, 80, L"%d %d %d %d", static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)),
                 static_cast<int>(SendMessageW(control, CB_GETITEMHEIGHT, 0, 0)),
                 static_cast<int>(SendMessageW(control, CB_GETTOPINDEX, 0, 0)),
                 static_cast<int>(SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)));
        Print(line);
        int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            wchar_t text[512] = L"";
            if (SendMessageW(control, CB_GETLBTEXTLEN, row, 0) < 512)
                SendMessageW(control, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text));
            Print(text);
        }
        return 0;
    }
    if (command == "slider") {
        wchar_t line[120];
        swprintf(line, 120, L"%d %d %d", static_cast<int>(SendMessageW(control, TBM_GETPOS, 0, 0)),
                 static_cast<int>(SendMessageW(control, TBM_GETRANGEMIN, 0, 0)),
                 static_cast<int>(SendMessageW(control, TBM_GETRANGEMAX, 0, 0)));
        Print(line);
        RECT thumb = RemoteRect(control, TBM_GETTHUMBRECT, 0);
        RECT channel = RemoteRect(control, TBM_GETCHANNELRECT, 0);
        POINT centre = ScreenPoint(control, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        POINT left = ScreenPoint(control, channel.left, channel.top);
        POINT right = ScreenPoint(control, channel.right, channel.top);
        swprintf(line, 120, L"%ld %ld", centre.x, centre.y);
        Print(line);
        swprintf(line, 120, L"%ld %ld", left.x, right.x);
        Print(line);
        POINT top = ScreenPoint(control, channel.left, channel.top);
        POINT bottom = ScreenPoint(control, channel.left, channel.bottom);
        swprintf(line, 120, L"%ld %ld", top.y, bottom.y);
        Print(line);
        return 0;
    }
    if (command == "textplace") {
        RECT room;
        GetClientRect(control, &room);
        HDC dc = GetDC(control);
        HFONT font = DialogFont(dc);
        HGDIOBJ old = SelectObject(dc, font);
        DrawTextW(dc, WindowText(control).c_str(), -1, &room, DT_CALCRECT | DT_WORDBREAK);
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(control, dc);
        POINT top = ScreenPoint(control, 0, 0);
        wchar_t line[80];
        swprintf(line, 80, L"%ld %ld", top.y, room.bottom - room.top);
        Print(line);
        return 0;
    }
    if (command == "fits") {
        std::wstring text = WindowText(control);
        RECT client;
        GetClientRect(control, &client);
        wchar_t className[64] = L"";
        GetClassNameW(control, className, 64);
        bool checkBox = lstrcmpiW(className, L"Button") == 0;
        HDC dc = GetDC(control);
        HFONT font = DialogFont(dc);
        HGDIOBJ old = SelectObject(dc, font);
        // A check box draws its box and a gap before one line of text; a static
        // label wraps its words over its height.
        RECT needed = client;
        if (checkBox)
            needed.right -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        RECT room = needed;
        DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | (checkBox ? DT_SINGLELINE : DT_WORDBREAK));
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(control, dc);
        // A check box centres its one line on its height; a label must not run past its own.
        bool fits = needed.right <= room.right && (checkBox || needed.bottom <= room.bottom);
        wchar_t line[120];
        swprintf(line, 120, L"%d %ldx%ld in %ldx%ld", fits ? 1 : 0, needed.right - needed.left,
                 needed.bottom - needed.top, room.right - room.left, room.bottom - room.top);
        Print(line);
        return 0;
    }
    return 2;
}
