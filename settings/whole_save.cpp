// Saves that are whole or not made: the profile functions write onto a copy
// beside the file, the copy is read back from disk and checked, and only then
// takes the file's place in one step.
#include "settings/settings.h"
#include "settings/save_redirect.h"
#include "core/core.h"
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>
#include <string_view>

namespace {

// A save does not start inside another: its write would go to the first one's copy.
bool saving;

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
    SetLastRefusalError(GetLastError());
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

bool CopyHoldsTheSave(const std::wstring& file, bool fileExists, const std::wstring& copy,
                      const std::vector<WrittenKey>& savedKeys)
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
    SetLastRefusalError(0);
    if (CopyBesideWhole(source, copy) &&
        (MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) || Refused()))
        return true;
    RemoveCopy(copy);
    return false;
}

bool SaveSettingsFile(const std::function<bool()>& write)
{
    if (CurrentSettingsFile().empty() || saving)
        return false;
    const std::wstring file = CurrentSettingsFile();
    const std::wstring copy = CopyName(file);
    SetLastRefusalError(0);
    bool fileExists = GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Without the file the profile functions create the copy.
    if (!fileExists)
        RemoveCopy(copy);
    else if (!CopyBesideWhole(file, copy))
        return false;
    std::vector<WrittenKey> savedKeys;
    saving = true;
    RedirectToSaveCopy(&copy, &savedKeys);
    bool saved = write();
    RedirectToSaveCopy(nullptr, nullptr);
    saving = false;
    // The profile functions may still hold the copy's text in memory: this
    // writes it out and lets it go, so that the check reads the disk.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy.c_str());
    saved = saved && CopyHoldsTheSave(file, fileExists, copy, savedKeys) && PutInPlace(copy, file);
    if (!saved)
        RemoveCopy(copy);
    return saved;
}
