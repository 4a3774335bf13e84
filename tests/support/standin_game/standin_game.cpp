// Stand-in for the game: records how it was started, then shows a window.
// It writes its working directory, its own path, its whole command line and
// then the words of that line after its own name, one a line, as the game's
// runtime splits them, to game-started.txt beside itself, so tests can tell
// which executable ran, from where and with which words.
#include <windows.h>
#include <shellapi.h>
#include <string>

namespace {

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RecordStart()
{
    wchar_t own[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    wchar_t directory[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, directory);
    std::wstring record = std::wstring(directory) + L"\r\n" + own + L"\r\n" + GetCommandLineW() + L"\r\n";
    int count = 0;
    if (wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            record += std::wstring(words[i]) + L"\r\n";
        LocalFree(words);
    }
    std::wstring path(own);
    path.erase(path.find_last_of(L'\\') + 1);
    path += L"game-started.txt";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, record.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, record.c_str(), -1, text.data(), bytes, nullptr, nullptr);
    DWORD written;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size() - 1), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    RecordStart();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = GameWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"NorgalSEGame";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"NorgalSEGame", L"Norgal Special Edition", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 640, 360, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
