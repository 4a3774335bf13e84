// The player's language: string block and button artwork.
#include "core/core.h"
#include "resources/resource.h"
#include <cctype>
#include <iterator>

unsigned languageIndex;

namespace {

const ArtworkSet defaultArtwork = {{105, 114}, {259, 119}, {261, 265}, {107, 116}};

}  // namespace

// Tried in this order for the block; a name holding two takes the first.
const LanguageBlock languageBlocks[] = {
    {"english", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), defaultArtwork, false},
    {"french", MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), {{276, 280}, {275, 279}, {277, 281}, {274, 278}}, false},
    {"italian", MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), {{348, 352}, {347, 351}, {349, 353}, {346, 350}}, false},
    {"german", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), {{284, 288}, {283, 287}, {285, 289}, {282, 286}}, false},
    {"spanish", MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), {{316, 320}, {315, 319}, {317, 321}, {314, 318}}, false},
    {"polish", MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT), {{292, 296}, {291, 295}, {293, 297}, {290, 294}}, false},
    {"russian", MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), {{308, 312}, {307, 311}, {309, 313}, {306, 310}}, false},
    // Steam has "schinese" and "tchinese"; both show the one Chinese artwork.
    {"chinese", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), {{356, 360}, {355, 359}, {357, 361}, {354, 358}}, true},
    {"japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), defaultArtwork, false},
};
const unsigned languageCount = static_cast<unsigned>(std::size(languageBlocks));

namespace {

// Bytes of 128 and above have no lower case here; passing them to tolower
// as negative values would be undefined.
int LowerByte(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte < 128 ? std::tolower(byte) : byte;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && FindSubstringNoCase(a, b) == 0;
}

wchar_t localizedBuffer[260];
bool protectedFolderAdviceGiven;

}  // namespace

size_t FindSubstringNoCase(std::string_view text, std::string_view pattern)
{
    if (pattern.size() > text.size())
        return std::string_view::npos;
    for (size_t start = 0; start + pattern.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < pattern.size() && LowerByte(text[start + i]) == LowerByte(pattern[i]))
            ++i;
        if (i == pattern.size())
            return start;
    }
    return std::string_view::npos;
}

ArtworkSet SelectLanguage(std::string_view name)
{
    for (unsigned i = 0; i < languageCount; ++i) {
        if (FindSubstringNoCase(name, languageBlocks[i].steamName) != std::string_view::npos) {
            languageIndex = i;
            break;
        }
    }
    for (const LanguageBlock& block : languageBlocks) {
        if (EqualNoCase(name, block.steamName))
            return block.artwork;
    }
    for (const LanguageBlock& block : languageBlocks) {
        if (block.artworkForAnyNameHoldingIt && FindSubstringNoCase(name, block.steamName) != std::string_view::npos)
            return block.artwork;
    }
    return defaultArtwork;
}

unsigned SystemLanguageIndex()
{
    LANGID system = GetUserDefaultUILanguage();
    for (unsigned i = 0; i < languageCount; ++i) {
        if (PRIMARYLANGID(languageBlocks[i].windowsLanguage) == PRIMARYLANGID(system))
            return i;
    }
    return 0;
}

const wchar_t* LoadLocalizedString(unsigned id)
{
    localizedBuffer[0] = L'\0';
    LoadStringW(launcherInstance, languageIndex * 1000 + id, localizedBuffer, 260);
    return localizedBuffer;
}

std::wstring LocalizedText(unsigned id)
{
    return LoadLocalizedString(id);
}

std::wstring SystemErrorText(unsigned long error)
{
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    wchar_t text[512] = L"";
    // Never in another language than the box's texts: where the system has
    // no text in the block's language, the error's number stands for it.
    if (FormatMessageW(flags, nullptr, error, languageBlocks[languageIndex].windowsLanguage, text, 512, nullptr) == 0)
        return L"Error " + std::to_wstring(error);
    std::wstring reason = text;
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    return reason;
}

std::wstring SettingsNotSavedText(const std::wstring& file, unsigned long error)
{
    // Held open by another program, or dropped before reaching the system: the advice fits.
    if (error == 0 || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return LocalizedText(IDS_SETTINGS_NOT_SAVED) + L"\n\n" + file;
    // A player's folder that could not be made or written: the system knows why.
    return LocalizedText(IDS_SETTINGS_NOT_SAVED_TO) + L"\n\n" + file + L"\n\n" + SystemErrorText(error);
}

bool MayBeProtectedFolder(const std::wstring& file, unsigned long error)
{
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_ACCESS_DENIED)
        return false;
    size_t folderEnd = file.find_last_of(L"\\/");
    if (folderEnd == std::wstring::npos)
        return false;
    DWORD attributes = GetFileAttributesW(file.substr(0, folderEnd + 1).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ForgetAdviceGiven() { protectedFolderAdviceGiven = false; }

void ShowSettingsNotSaved(const std::wstring& file, unsigned long error)
{
    std::wstring text = SettingsNotSavedText(file, error);
    // Windows Security's protected folders (on by default on many machines)
    // refuse a program that they do not trust as a missing file or path.
    if (!protectedFolderAdviceGiven && MayBeProtectedFolder(file, error)) {
        protectedFolderAdviceGiven = true;
        text += L"\n\n" + LocalizedText(IDS_PROTECTED_FOLDERS);
    }
    MessageBoxW(messageBoxOwner, text.c_str(), L"Error", MB_OK);
}
