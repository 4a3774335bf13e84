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

bool IsFile(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An empty file is what a copy cut off by a full disk left.
bool HoldsText(const std::wstring& path)
{
    ULONGLONG size = 0;
    return IsFile(path) && SizeOf(path, size) && size != 0;
}

// Names beside the file, each exactly as long as the file's own path, so that
// every file the game can save the launcher can save too. The player's files
// all end in ".ini": its three letters give way to the role's.
std::wstring Beside(const std::wstring& file, const wchar_t* role) { return file.substr(0, file.size() - 3) + role; }
// The copy that a save writes and checks.
std::wstring CopyName(const std::wstring& file) { return Beside(file, L"new"); }
// The file itself while the Windows replace runs.
std::wstring BackupName(const std::wstring& file) { return Beside(file, L"old"); }
// The checked copy while its bytes are written through the file.
std::wstring JournalName(const std::wstring& file) { return Beside(file, L"jnl"); }

// A file, or an empty folder that stands where a copy goes.
void RemoveLeftover(const std::wstring& path)
{
    // A copy of a read-only file is read-only too.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(path.c_str()))
        RemoveDirectoryW(path.c_str());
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
    RemoveLeftover(copy);
    ULONGLONG sourceSize = 0, copySize = 0;
    if (!CopyFileW(source.c_str(), copy.c_str(), FALSE))
        Refused();
    else if (SizeOf(source, sourceSize) && SizeOf(copy, copySize) && sourceSize == copySize)
        return true;
    RemoveLeftover(copy);
    return false;
}

// What the path leads to: the target of a link, with the number of its names.
struct SavePlace {
    std::wstring file;
    DWORD names = 1;
};

SavePlace PlaceOf(const std::wstring& path)
{
    SavePlace place{path};
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return place;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(file, &information))
        place.names = information.nNumberOfLinks;
    wchar_t final[MAX_PATH + 8];
    DWORD length = GetFinalPathNameByHandleW(file, final, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    // Saved beside the link's target, the link stays a link. A target
    // beyond MAX_PATH is written through the link instead.
    std::wstring_view target(final, length < MAX_PATH + 8 ? length : 0);
    const std::wstring_view local = L"\\\\?\\", share = L"UNC\\";
    if (target.substr(0, local.size()) == local) {
        target.remove_prefix(local.size());
        std::wstring found = target.substr(0, share.size()) == share ? L"\\\\" + std::wstring(target.substr(share.size()))
                                                                      : std::wstring(target);
        if (found.size() < MAX_PATH && Folded(found) != Folded(path))
            place.file = found;
        else if (found.size() >= MAX_PATH)
            place.names = std::max<DWORD>(place.names, 2);
    }
    return place;
}

// A rename that another program's handle refuses is tried again for about
// half a second: scanners and indexers hold a fresh file only for a moment.
const int renameTries = 10;
const DWORD renameRetryMilliseconds = 50;

bool RefusedByAHandle(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool MoveOver(const std::wstring& from, const std::wstring& to)
{
    for (int tried = 1;; ++tried) {
        if (saveFileCalls.moveFile(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DWORD error = GetLastError();
        if (tried == renameTries || !RefusedByAHandle(error)) {
            SetLastError(error);
            return false;
        }
        Sleep(renameRetryMilliseconds);
    }
}

// Writes the bytes of source into the file through its own handle, which
// keeps the file's every name and link. opened tells whether the file was
// reached at all: a write that failed after that may have cut it.
bool WriteBytesThrough(const std::wstring& source, const std::wstring& file, bool& opened)
{
    std::string bytes;
    opened = false;
    if (!ReadWholeFile(source, bytes, false))
        return false;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    opened = true;
    DWORD count = 0;
    bool written = (bytes.empty() || WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)) &&
                   count == bytes.size() && SetEndOfFile(handle) && FlushFileBuffers(handle);
    DWORD error = GetLastError();
    CloseHandle(handle);
    SetLastError(error);
    return written;
}

// The checked copy becomes the journal while its bytes go through the file;
// a write cut off leaves the journal, which the next start writes again.
bool WriteThroughFile(const std::wstring& copy, const std::wstring& file)
{
    const std::wstring journal = JournalName(file);
    if (!MoveOver(copy, journal))
        return Refused();
    bool opened = false;
    if (WriteBytesThrough(journal, file, opened)) {
        RemoveLeftover(journal);
        return true;
    }
    Refused();
    if (!opened)
        RemoveLeftover(journal);
    return false;
}

// Wine's ReplaceFileW moves the file away and deletes it before it moves the
// replacement in, so an end between the two leaves no file of that name; its
// rename over an existing file is the one step there.
bool ReplaceMovesInSteps() { return saveFileCalls.underWine(); }

// ReplaceFileW keeps the file's attributes and access rights. With a backup
// name it never deletes the only whole copy: after its 1177 the file is under
// the backup's name, and the checked copy or the file goes back at once; where
// neither can, the next start takes the copy. Its 1176 and other refusals
// leave both under their own names.
bool ReplaceKeepingTheFile(const std::wstring& copy, const std::wstring& file)
{
    const std::wstring backup = BackupName(file);
    RemoveLeftover(backup);
    if (saveFileCalls.replaceFile(file.c_str(), copy.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS)) {
        RemoveLeftover(backup);
        return true;
    }
    if (GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        return false;
    if (saveFileCalls.moveFile(copy.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH)) {
        RemoveLeftover(backup);
        return true;
    }
    Refused();
    saveFileCalls.moveFile(backup.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH);
    return false;
}

// The last step: the copy takes the file's place, or its bytes go through the
// file where a rename would part a file of more than one name, or where
// another program's handle refuses the rename but lets the file be written.
bool PutInPlace(const std::wstring& copy, const SavePlace& place)
{
    const std::wstring& file = place.file;
    if (place.names > 1)
        return WriteThroughFile(copy, file);
    if (IsFile(file) && !ReplaceMovesInSteps()) {
        if (ReplaceKeepingTheFile(copy, file))
            return true;
        // The file under the backup's name and the copy beside it: the next start settles them.
        if (IsFile(BackupName(file)))
            return false;
    }
    if (MoveOver(copy, file))
        return true;
    DWORD error = GetLastError();
    if (RefusedByAHandle(error) && IsFile(file)) {
        if (WriteThroughFile(copy, file))
            return true;
        // Held by another program without write sharing: the advice fits.
        if (LastRefusalError() == ERROR_SHARING_VIOLATION || LastRefusalError() == ERROR_LOCK_VIOLATION)
            return false;
    }
    SetLastRefusalError(error);
    return false;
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
    // Windows' profile functions take only FF FE for a mark, and read a UTF-8
    // mark as text of the code page, before the first line's bracket.
    bool wine = saveFileCalls.underWine();
    if (wine && starts("\xef\xbb\xbf"))
        return Widened(CP_UTF8, bytes.data() + 3, bytes.size() - 3);
    bool little = starts("\xff\xfe");
    if (little || (wine && starts("\xfe\xff"))) {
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
    const SavePlace place = PlaceOf(target);
    const std::wstring copy = CopyName(place.file);
    SetLastRefusalError(0);
    if (CopyBesideWhole(source, copy) && PutInPlace(copy, place))
        return true;
    if (!IsFile(BackupName(place.file)))
        RemoveLeftover(copy);
    return false;
}

bool SaveSettingsFile(const std::function<bool()>& write)
{
    if (CurrentSettingsFile().empty() || saving)
        return false;
    const SavePlace place = PlaceOf(CurrentSettingsFile());
    const std::wstring& file = place.file;
    const std::wstring copy = CopyName(file);
    SetLastRefusalError(0);
    bool fileExists = GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Without the file the profile functions create the copy.
    if (!fileExists)
        RemoveLeftover(copy);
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
    saved = saved && CopyHoldsTheSave(file, fileExists, copy, savedKeys) && PutInPlace(copy, place);
    if (!saved && !IsFile(BackupName(file)))
        RemoveLeftover(copy);
    return saved;
}

void SettleLeftoverCopies(const std::wstring& path)
{
    const std::wstring file = PlaceOf(path).file;
    const std::wstring copy = CopyName(file), backup = BackupName(file), journal = JournalName(file);
    bool opened = false;
    if (IsFile(journal)) {
        // The checked bytes of a save that went through the file, cut off or not.
        if (WriteBytesThrough(journal, file, opened) || (!opened && MoveOver(journal, file)))
            RemoveLeftover(journal);
    } else if (!HoldsText(file) && IsFile(backup)) {
        // A Windows replace ended between its renames, after the copy passed its check.
        if (!IsFile(copy) || !MoveOver(copy, file))
            MoveOver(backup, file);
    }
    RemoveLeftover(copy);
    RemoveLeftover(backup);
    // The name an earlier launcher gave its copies, beside the path itself.
    RemoveLeftover(path + L".saving");
}

namespace {

BOOL WINAPI ReplaceFileCall(const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backup, DWORD flags)
{
    return ReplaceFileW(replaced, replacement, backup, flags, nullptr, nullptr);
}

}  // namespace

SaveFileCalls saveFileCalls = {RunningUnderWine, ReplaceFileCall, MoveFileExW};
