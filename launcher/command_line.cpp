// What the command line asks of this start.
#include "launcher/launcher.h"
#include "install/install.h"

namespace {

bool Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Capitals of the Latin alphabet alone: a locale's folding would let other
// letters (a Turkish dotted capital I, say) stand for ours.
bool SameWordIgnoringCapitals(const std::wstring& word, const wchar_t* wanted)
{
    size_t i = 0;
    for (; i < word.size() && wanted[i]; ++i) {
        wchar_t c = word[i] >= L'A' && word[i] <= L'Z' ? static_cast<wchar_t>(word[i] - L'A' + L'a') : word[i];
        if (c != wanted[i])
            return false;
    }
    return i == word.size() && !wanted[i];
}

}  // namespace

StartCommand ReadStartCommand(const wchar_t* commandLine)
{
    std::wstring text = commandLine ? commandLine : L"";
    // Exactly the word, alone.
    if (text == L"-uninstall")
        return {StartAction::Uninstall, L""};
    if (text == registerCommand)
        return {StartAction::RecordInstallPath, L""};
    // The first word as Windows splits words: blanks inside quotes belong to
    // it, and its quotes are not part of it.
    std::wstring word;
    size_t end = 0;
    bool quoted = false;
    for (; end < text.size() && (quoted || !Blank(text[end])); ++end) {
        if (text[end] == L'"')
            quoted = !quoted;
        else
            word += text[end];
    }
    if (!SameWordIgnoringCapitals(word, L"-skiplauncher"))
        return {StartAction::ShowLauncher, L""};
    while (end < text.size() && Blank(text[end]))
        ++end;
    return {StartAction::StraightToGame, text.substr(end)};
}
