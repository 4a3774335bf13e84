// The graphics card's quality level, judged by its name alone: the level
// table that ships beside the game first, so that a game patch can correct
// any rating, then the built-in rules.
#include "hardware/hardware.h"
#include "install/install.h"
#include <cwchar>

namespace {

struct GpuRule {
    const char* fragment;
    QualityLevel level;
};

// The first fragment found wins, so longer model names come before the
// shorter fragments that would also match them ("RX 460" before "RX 4").
const GpuRule gpuRules[] = {
    {"GTX TITAN X2", 4},
    {"GTX TITAN X", 4},
    {"GTX 1080", 4},
    {"GTX 1070", 4},
    {"GTX 1060", 4},
    {"GTX 980", 4},
    {"GTX 970", 4},
    {"GTX 960", 4},
    {"GTX 880", 4},
    {"GTX 870", 4},
    {"GTX 780", 4},
    {"GTX 950", 3},
    {"GTX 860", 3},
    {"GTX 850", 3},
    {"GTX 770", 3},
    {"GTX 760", 3},
    {"GTX 750", 3},
    {"GTX 690", 3},
    {"GTX 680", 3},
    {"GTX 670", 2},
    {"GTX 660", 2},
    {"GTX 580", 2},
    {"GTX 650", 1},
    {"GTX 570", 1},
    {"GTX 560", 1},
    {"GTX 550", 1},
    {"GTX 470", 1},
    {"GTX 460", 1},
    {"GTX 450", 1},
    {"R9 Fury X", 4},
    {"R9 Fury", 4},
    {"RX 460", 3},
    {"RX 4", 4},
    {"R9 390", 4},
    {"R9 380", 4},
    {"R9 3", 3},
    {"R9 2", 3},
    {"R7 360", 2},
    {"R7 3", 3},
    {"R7 2", 2},
    {"Radeon HD 79", 2},
    {"Radeon HD 78", 1},
    {"Radeon HD 77", 1},
    {"Radeon HD 76", 1},
    {"Radeon HD 69", 1},
    {"Radeon HD 68", 1},
    {"Intel HD", 1},
    {"Intel(R) HD", 1},
    {nullptr, 0},
};

// A 1 MB table fits with room to spare; beyond this the rest is left unread.
const size_t maxTableCharacters = 4 * 1024 * 1024;

// An updater or a scanner holds the table for a moment; a table that is still
// held after this long is taken as unreadable.
const DWORD tableWaitMilliseconds = 1000;
const DWORD tableRetryMilliseconds = 50;

std::wstring_view TrimBlanks(std::wstring_view text)
{
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos)
        return std::wstring_view();
    size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<GpuLevelRule> ParseGpuLevelEntries(const std::vector<std::wstring>& entries)
{
    std::vector<GpuLevelRule> rules;
    for (const std::wstring& entry : entries) {
        std::wstring_view line = TrimBlanks(entry);
        size_t equals = line.find(L'=');
        if (line.empty() || line[0] == L';' || equals == std::wstring_view::npos)
            continue;
        std::wstring_view fragment = TrimBlanks(line.substr(0, equals));
        std::wstring_view level = TrimBlanks(line.substr(equals + 1));
        // An empty fragment would match every card. Level 0 names a card "not identified" on purpose.
        if (fragment.empty() || level.size() != 1 || level[0] < L'0' || level[0] > L'4')
            continue;
        GpuLevelRule rule = {std::string(), static_cast<QualityLevel>(level[0] - L'0')};
        // A character with no exact form cannot match by a stand-in such as "?".
        if (NarrowToDescriptionCodePage(fragment, rule.fragment))
            rules.push_back(rule);
    }
    return rules;
}

std::wstring LevelTablePath()
{
    return InstallFolderFile(L"GpuLevels.ini");
}

bool WaitForLevelTable(const std::wstring& path)
{
    for (DWORD waited = 0;; waited += tableRetryMilliseconds) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return true;
        // A folder of the table's name does not go away by waiting.
        DWORD attributes = GetFileAttributesW(path.c_str());
        bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (folder || waited >= tableWaitMilliseconds)
            return false;
        Sleep(tableRetryMilliseconds);
    }
}

std::vector<GpuLevelRule> ReadGpuLevelTable(const std::wstring& path)
{
    std::vector<wchar_t> buffer(32 * 1024);
    DWORD length = 0;
    for (;;) {
        length = GetPrivateProfileSectionW(L"Levels", buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
        // A section that does not fit comes back as the buffer size less two.
        if (length + 2 < buffer.size() || buffer.size() >= maxTableCharacters)
            break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<std::wstring> entries;
    for (size_t start = 0; start < length;) {
        std::wstring entry(buffer.data() + start, wcsnlen(buffer.data() + start, length - start));
        start += entry.size() + 1;
        entries.push_back(entry);
    }
    // The last entry of a section cut short is incomplete.
    if (length + 2 >= buffer.size() && !entries.empty())
        entries.pop_back();
    return ParseGpuLevelEntries(entries);
}

const GpuLevelRule* FirstMatchingRule(std::string_view description, const std::vector<GpuLevelRule>& table)
{
    for (const GpuLevelRule& rule : table) {
        if (description.find(rule.fragment) != std::string_view::npos)
            return &rule;
    }
    return nullptr;
}

QualityLevel ClassifyGpuDescription(std::string_view description, const std::vector<GpuLevelRule>& table)
{
    if (const GpuLevelRule* rule = FirstMatchingRule(description, table))
        return rule->level;
    for (const GpuRule* rule = gpuRules; rule->fragment; ++rule) {
        if (description.find(rule->fragment) != std::string_view::npos)
            return rule->level;
    }
    return 0;
}

QualityLevel ClassifyGpu()
{
    std::string description = FindRatedCard().name;
    // No rule can match an empty name, so the table is not read for one.
    if (description.empty())
        return 0;
    // A table that stays unreadable leaves the rating to the built-in rules,
    // as a missing one does (the start-up detection waits for a readable one).
    const std::wstring path = LevelTablePath();
    if (!WaitForLevelTable(path))
        return ClassifyGpuDescription(description);
    return ClassifyGpuDescription(description, ReadGpuLevelTable(path));
}
