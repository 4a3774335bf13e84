// Stand-in for the system's XInput, put into the test prefix's system32
// under the system's names: the controllers it reports are what the test
// writes into the file that XINPUT_STANDIN_STATES names, read at each call:
//   seq N                          a number the test counts up with each change
//   PAD BUTTONS THUMBX THUMBY      one line for each connected pad (0..3)
// Each read of pad 0 appends the file's N as a line to the file that
// XINPUT_STANDIN_LOG names, so that the test knows what the program has seen.
#include <windows.h>
#include <xinput.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring Variable(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = L"";
    DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length && length < MAX_PATH ? value : L"";
}

std::string ReadStates()
{
    std::wstring path = Variable(L"XINPUT_STANDIN_STATES");
    HANDLE file = path.empty() ? INVALID_HANDLE_VALUE
                               : CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    char text[4096];
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    return std::string(text, read);
}

void Log(long sequence)
{
    std::wstring path = Variable(L"XINPUT_STANDIN_LOG");
    HANDLE file = path.empty() ? INVALID_HANDLE_VALUE
                               : CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    char line[32];
    int length = std::snprintf(line, sizeof line, "%ld\n", sequence);
    DWORD written;
    WriteFile(file, line, length, &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD userIndex, XINPUT_STATE* state)
{
    std::string states = ReadStates();
    long sequence = -1;
    bool connected = false;
    size_t at = 0;
    while (at < states.size()) {
        size_t end = states.find('\n', at);
        std::string line = states.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? states.size() : end + 1;
        long pad, buttons, x, y;
        if (std::sscanf(line.c_str(), "seq %ld", &sequence) == 1)
            continue;
        if (std::sscanf(line.c_str(), "%ld %li %ld %ld", &pad, &buttons, &x, &y) == 4 &&
            pad == static_cast<long>(userIndex)) {
            connected = true;
            ZeroMemory(state, sizeof *state);
            state->dwPacketNumber = static_cast<DWORD>(sequence);
            state->Gamepad.wButtons = static_cast<WORD>(buttons);
            state->Gamepad.sThumbLX = static_cast<SHORT>(x);
            state->Gamepad.sThumbLY = static_cast<SHORT>(y);
        }
    }
    if (userIndex == 0)
        Log(sequence);
    return connected ? ERROR_SUCCESS : ERROR_DEVICE_NOT_CONNECTED;
}
