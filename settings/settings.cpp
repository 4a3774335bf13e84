// Every INI read and write of the launcher goes through the current settings file.
//
// Before provisioning names a file (install path not registered) the current
// settings file is empty: reads then give their defaults and writes are
// dropped, rather than letting the profile functions pick a file of their own.
#include "settings/settings.h"
#include "core/core.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <cwchar>
#include <cstdlib>
#include <locale>
#include <map>
#include <sstream>
#include <string_view>

namespace {

std::wstring currentSettingsFile;
// While a save runs, the profile functions work on its copy, and the keys it
// writes are noted for the check of the copy.
bool saving;
std::wstring saveCopy;
std::vector<WrittenKey> savedKeys;
DWORD lastRefusalError;

const std::wstring& ProfileFile() { return saving ? saveCopy : currentSettingsFile; }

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
    if (saving)
        savedKeys.push_back({section, key, text});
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

std::wstring ReadIniText(const wchar_t* section, const wchar_t* key)
{
    if (currentSettingsFile.empty())
        return std::wstring();
    wchar_t buffer[260] = L"";
    GetPrivateProfileStringW(section, key, nullptr, buffer, 260, ProfileFile().c_str());
    return buffer;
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

namespace {

// Blanks as the profile functions trim them, with the DOS end-of-file mark.
bool IsIniBlank(wchar_t c) { return iswspace(c) || c == L'\r' || c == 0x1a; }

std::wstring_view Trimmed(std::wstring_view text)
{
    while (!text.empty() && IsIniBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsIniBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A name or value as the profile functions write it back: up to a null.
std::wstring_view UpToNull(std::wstring_view text) { return text.substr(0, text.find(L'\0')); }

std::wstring Folded(std::wstring_view text)
{
    std::wstring folded(text);
    for (wchar_t& c : folded)
        c = towlower(c);
    return folded;
}

// Section and key names compare without case, as the profile functions do.
std::wstring KeyName(std::wstring_view section, std::wstring_view key)
{
    return Folded(section) + L'\n' + Folded(key);
}

// One line of an INI text as the profile functions load it.
struct IniEntry {
    bool isSection;
    std::wstring_view name;  // the section's or the key's
    std::wstring_view value;
};

// Calls visit for each section header and key line of the text, in order;
// blank lines are skipped, as the profile functions skip them.
template <typename Visit>
void ForEachIniEntry(std::wstring_view text, Visit visit)
{
    while (!text.empty()) {
        size_t end = text.find(L'\n');
        std::wstring_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        size_t close = line.rfind(L']');
        if (line.front() == L'[' && close != std::wstring_view::npos) {
            visit(IniEntry{true, UpToNull(line.substr(1, close - 1)), {}});
            continue;
        }
        size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos)
            visit(IniEntry{false, UpToNull(line), {}});
        else
            visit(IniEntry{false, UpToNull(Trimmed(line.substr(0, equals))), UpToNull(Trimmed(line.substr(equals + 1)))});
    }
}

// The text last written for each key, by folded section and key name.
std::map<std::wstring, std::wstring_view> LastTexts(const std::vector<WrittenKey>& written)
{
    std::map<std::wstring, std::wstring_view> texts;
    for (const WrittenKey& w : written)
        texts[KeyName(Trimmed(w.section), Trimmed(w.key))] = Trimmed(w.text);
    return texts;
}

std::wstring Widened(UINT codePage, const char* bytes, size_t size)
{
    int count = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(size), nullptr, 0);
    std::wstring text(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(size), text.data(), count);
    return text;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes, bool flushToDisk)
{
    DWORD access = GENERIC_READ | (flushToDisk ? GENERIC_WRITE : 0);
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool read = GetFileSizeEx(file, &size) && size.QuadPart < 0x7fffffff && (!flushToDisk || FlushFileBuffers(file));
    DWORD count = 0;
    if (read) {
        bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
        read = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                                 count == bytes.size());
    }
    CloseHandle(file);
    return read;
}

bool SizeOf(const std::wstring& path, ULONGLONG& size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

std::wstring CopyName(const std::wstring& path) { return path + L".saving"; }

void RemoveCopy(const std::wstring& copy)
{
    // A copy of a read-only file is read-only too.
    SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(copy.c_str());
}

// The system's error of a step that failed, for the player's message.
bool Refused()
{
    lastRefusalError = GetLastError();
    return false;
}

// The copy is made anew: one left by a save that was cut off is replaced.
bool CopyBesideWhole(const std::wstring& source, const std::wstring& copy)
{
    RemoveCopy(copy);
    ULONGLONG sourceSize = 0, copySize = 0;
    if (!CopyFileW(source.c_str(), copy.c_str(), FALSE))
        Refused();
    else if (SizeOf(source, sourceSize) && SizeOf(copy, copySize) && sourceSize == copySize)
        return true;
    RemoveCopy(copy);
    return false;
}

// Wine's ReplaceFileW moves the file away and deletes it before it moves the
// replacement in, so an end between the two leaves no file of that name; its
// rename over an existing file is the one step there.
bool ReplaceMovesInSteps() { return RunningUnderWine(); }

// ReplaceFileW keeps the file's attributes and access rights; a missing file
// is one that it refuses.
bool PutInPlace(const std::wstring& copy, const std::wstring& file)
{
    if (!ReplaceMovesInSteps() &&
        ReplaceFileW(file.c_str(), copy.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    return MoveFileExW(copy.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) || Refused();
}

bool CopyHoldsTheSave(const std::wstring& file, bool fileExists, const std::wstring& copy)
{
    std::string original;
    if (fileExists && !ReadWholeFile(file, original, false))
        return false;
    std::string written;
    if (!ReadWholeFile(copy, written, true))
        return false;
    return SaveCopyHolds(written, savedKeys, KeptTextLength(IniFileText(original), savedKeys));
}

}  // namespace

std::wstring IniFileText(const std::string& bytes)
{
    auto starts = [&bytes](const char* mark) { return bytes.compare(0, std::strlen(mark), mark) == 0; };
    if (starts("\xef\xbb\xbf"))
        return Widened(CP_UTF8, bytes.data() + 3, bytes.size() - 3);
    bool little = starts("\xff\xfe");
    if (little || starts("\xfe\xff")) {
        std::wstring text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
            text.push_back(static_cast<wchar_t>(little ? first | second << 8 : first << 8 | second));
        }
        return text;
    }
    return Widened(CP_ACP, bytes.data(), bytes.size());
}

size_t KeptTextLength(const std::wstring& text, const std::vector<WrittenKey>& written)
{
    std::map<std::wstring, std::wstring_view> texts = LastTexts(written);
    std::wstring_view section;
    size_t length = 0;
    ForEachIniEntry(text, [&](const IniEntry& entry) {
        if (entry.isSection) {
            section = entry.name;
            length += entry.name.size();
        } else if (!entry.name.empty() && texts.count(KeyName(section, entry.name)) == 0) {
            // A line without a name may be dropped by a rewrite: it does not count.
            length += entry.name.size() + entry.value.size();
        }
    });
    return length;
}

bool SaveCopyHolds(const std::string& copyBytes, const std::vector<WrittenKey>& written, size_t keptLength)
{
    std::wstring text = IniFileText(copyBytes);
    if (KeptTextLength(text, written) < keptLength)
        return false;
    std::map<std::wstring, std::wstring_view> wanted = LastTexts(written);
    std::map<std::wstring, std::wstring_view> found;
    std::vector<std::wstring> sectionsSeen;
    std::wstring section;
    bool firstOfItsName = true;
    ForEachIniEntry(text, [&](const IniEntry& entry) {
        if (entry.isSection) {
            section = Folded(entry.name);
            firstOfItsName = std::find(sectionsSeen.begin(), sectionsSeen.end(), section) == sectionsSeen.end();
            sectionsSeen.push_back(section);
            return;
        }
        std::wstring name = KeyName(section, entry.name);
        if (firstOfItsName && wanted.count(name) && !found.count(name))
            found[name] = entry.value;
    });
    for (const auto& [name, value] : wanted) {
        auto it = found.find(name);
        if (it == found.end() || it->second != value)
            return false;
    }
    return true;
}

bool CopyFileWhole(const std::wstring& source, const std::wstring& target)
{
    const std::wstring copy = CopyName(target);
    lastRefusalError = 0;
    if (CopyBesideWhole(source, copy) &&
        (MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) || Refused()))
        return true;
    RemoveCopy(copy);
    return false;
}

bool SaveSettingsFile(const std::function<bool()>& write)
{
    if (currentSettingsFile.empty() || saving)
        return false;
    const std::wstring file = currentSettingsFile;
    const std::wstring copy = CopyName(file);
    lastRefusalError = 0;
    bool fileExists = GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Without the file the profile functions create the copy.
    if (!fileExists)
        RemoveCopy(copy);
    else if (!CopyBesideWhole(file, copy))
        return false;
    saving = true;
    saveCopy = copy;
    savedKeys.clear();
    bool saved = write();
    saving = false;
    // The profile functions may still hold the copy's text in memory: this
    // writes it out and lets it go, so that the check reads the disk.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy.c_str());
    saved = saved && CopyHoldsTheSave(file, fileExists, copy) && PutInPlace(copy, file);
    if (!saved)
        RemoveCopy(copy);
    savedKeys.clear();
    return saved;
}
