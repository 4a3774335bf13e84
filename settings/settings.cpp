// Every INI read and write of the launcher goes through the current settings file.
//
// Before provisioning names a file (install path not registered) the current
// settings file is empty: reads then give their defaults and writes are
// dropped, rather than letting the profile functions pick a file of their own.
#include "settings/settings.h"
#include "settings/save_redirect.h"
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace {

std::wstring currentSettingsFile;
// While a save runs, the profile functions work on its copy, and the keys it
// writes are noted for the check of the copy.
const std::wstring* saveCopy;
std::vector<WrittenKey>* savedKeys;
DWORD lastRefusalError;

const std::wstring& ProfileFile() { return saveCopy ? *saveCopy : currentSettingsFile; }

void DebuggerTrace(const wchar_t* piece) { OutputDebugStringW(piece); }

// A fresh stream in its default state: classic locale, precision 6, no flags.
template <typename T>
std::wstring StreamText(T value)
{
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

BOOL WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& text)
{
    if (currentSettingsFile.empty())
        return FALSE;
    if (savedKeys)
        savedKeys->push_back({section, key, text});
    BOOL written = WritePrivateProfileStringW(section, key, text.c_str(), ProfileFile().c_str());
    if (!written)
        lastRefusalError = GetLastError();
    return written;
}

void TraceIntegerWrite(const wchar_t* section, const wchar_t* key, const std::wstring& text, BOOL written)
{
    const wchar_t* pieces[] = {
        section, L"\n", key, L"\n", text.c_str(), L"\n",
        currentSettingsFile.c_str(), L"\n", written == 1 ? L"true" : L"false ", L"\n",
    };
    for (const wchar_t* piece : pieces)
        settingsTrace(piece);
}

// The integer writers' write, followed by its trace.
bool WriteTraced(const wchar_t* section, const wchar_t* key, const std::wstring& text)
{
    BOOL written = WriteText(section, key, text);
    TraceIntegerWrite(section, key, text, written);
    return written != FALSE;
}

}  // namespace

void (*settingsTrace)(const wchar_t* piece) = DebuggerTrace;

void SetCurrentSettingsFile(const std::wstring& path) { currentSettingsFile = path; }

const std::wstring& CurrentSettingsFile() { return currentSettingsFile; }

DWORD LastRefusalError() { return lastRefusalError; }

void SetLastRefusalError(unsigned long error) { lastRefusalError = error; }

void RedirectToSaveCopy(const std::wstring* copy, std::vector<WrittenKey>* written)
{
    saveCopy = copy;
    savedKeys = written;
}

std::wstring ReadIniText(const wchar_t* section, const wchar_t* key)
{
    if (currentSettingsFile.empty())
        return std::wstring();
    wchar_t buffer[260] = L"";
    GetPrivateProfileStringW(section, key, nullptr, buffer, 260, ProfileFile().c_str());
    return buffer;
}

std::wstring ReadIniTextAsHeld(const wchar_t* section, const wchar_t* key)
{
    if (currentSettingsFile.empty())
        return std::wstring();
    // The section's lines come back as the file holds them, one per null.
    std::wstring lines(32767, L'\0');
    GetPrivateProfileSectionW(section, lines.data(), static_cast<DWORD>(lines.size()), ProfileFile().c_str());
    const size_t keyLength = wcslen(key);
    for (const wchar_t* line = lines.c_str(); *line; line += wcslen(line) + 1) {
        if (_wcsnicmp(line, key, keyLength) == 0 && line[keyLength] == L'=')
            return line + keyLength + 1;
    }
    return std::wstring();
}

int ReadIniInt(const wchar_t* section, const wchar_t* key)
{
    if (currentSettingsFile.empty())
        return 0;
    return static_cast<int>(GetPrivateProfileIntW(section, key, 0, ProfileFile().c_str()));
}

float ReadIniFloat(const wchar_t* section, const wchar_t* key)
{
    if (currentSettingsFile.empty())
        return 0.0f;
    wchar_t buffer[260] = L"";
    if (GetPrivateProfileStringW(section, key, L"", buffer, 260, ProfileFile().c_str()) == 0)
        return 0.0f;
    return static_cast<float>(_wtof(buffer));
}

std::wstring IniTextOfInt(int value) { return StreamText(value); }
std::wstring IniTextOfUnsigned(unsigned value) { return StreamText(value); }
std::wstring IniTextOfBool(bool value) { return StreamText(value ? 1 : 0); }
// The stream's default float form is %g with precision 6.
std::wstring IniTextOfFloat(float value) { return StreamText(static_cast<double>(value)); }

bool WriteIniInt(const wchar_t* section, const wchar_t* key, int value)
{
    return WriteTraced(section, key, IniTextOfInt(value));
}

bool WriteIniUnsigned(const wchar_t* section, const wchar_t* key, unsigned value)
{
    return WriteTraced(section, key, IniTextOfUnsigned(value));
}

bool WriteIniBool(const wchar_t* section, const wchar_t* key, bool value)
{
    return WriteText(section, key, IniTextOfBool(value)) != FALSE;
}

bool WriteIniFloat(const wchar_t* section, const wchar_t* key, float value)
{
    return WriteText(section, key, IniTextOfFloat(value)) != FALSE;
}

bool WriteIniText(const wchar_t* section, const wchar_t* key, const std::wstring& text)
{
    return WriteText(section, key, text) != FALSE;
}

unsigned ReadAntialiasingMode()
{
    int taa = ReadIniInt(L"Display", L"bUseTAA");
    int fxaa = ReadIniInt(L"Display", L"bFXAAEnabled");
    if (taa != 0)
        return 2;
    return fxaa != 0 ? 1 : 0;
}

int ParseResolutionText(const wchar_t* text, int& width, int& height)
{
    return swscanf_s(text, L"%dx%d", &width, &height);
}
