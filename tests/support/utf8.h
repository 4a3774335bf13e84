// UTF-8 text from the command line as wide text, for the test and benchmark tools.
#pragma once
#include <windows.h>
#include <string>

inline std::wstring Widen(const char* text)
{
    int count = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(count, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), count);
    wide.resize(count - 1);
    return wide;
}
