// What each command line asks of a start: the uninstall command, straight to
// the game with the words for it, or the launcher.
#include "launcher/launcher.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(ReadStartCommand, UninstallExactlyStraightToGameByTheFirstWordElseTheLauncher)
{
    const StartAction launcher = StartAction::ShowLauncher, uninstall = StartAction::Uninstall,
                      game = StartAction::StraightToGame, record = StartAction::RecordInstallPath;
    struct Case {
        const wchar_t* commandLine;
        StartAction action;
        const wchar_t* gameWords;
    } cases[] = {
        {nullptr, launcher, L""},
        {L"", launcher, L""},
        // The uninstall command: exactly the word, alone.
        {L"-uninstall", uninstall, L""},
        {L"-register", record, L""},
        {L"-register ", launcher, L""},
        {L"-uninstall ", launcher, L""},
        {L"-UNINSTALL", launcher, L""},
        {L"-Uninstall", launcher, L""},
        {L"x -uninstall", launcher, L""},
        {L"-uninstall x", launcher, L""},
        {L"-uninstallx", launcher, L""},
        {L"uninstall", launcher, L""},
        // Straight to the game, the word in any capitals; the game gets none
        // of it, and nothing when nothing follows.
        {L"-skiplauncher", game, L""},
        {L"-SkipLauncher", game, L""},
        {L"-SKIPLAUNCHER", game, L""},
        {L"-skiplauncher ", game, L""},
        {L"-skiplauncher \t ", game, L""},
        // The words after it as they were given, only the blanks before them gone.
        {L"-skiplauncher -windowed +map vaelrun", game, L"-windowed +map vaelrun"},
        {L"-skiplauncher\t-windowed", game, L"-windowed"},
        {L"-skiplauncher   -windowed  +map  vaelrun ", game, L"-windowed  +map  vaelrun "},
        {L"-skiplauncher +connect \"Vaelrun Keep\" -x", game, L"+connect \"Vaelrun Keep\" -x"},
        {L"-skiplauncher \"C:\\My Saves\\\" -w", game, L"\"C:\\My Saves\\\" -w"},
        {L"-skiplauncher \x0416\x0438\x0432\x043e\x0439", game, L"\x0416\x0438\x0432\x043e\x0439"},
        // A later "-uninstall" is the game's word.
        {L"-skiplauncher -uninstall", game, L"-uninstall"},
        // The first word as Windows splits it: quotes are not part of it.
        {L"\"-skiplauncher\" -windowed", game, L"-windowed"},
        {L"-skip\"launcher\" -windowed", game, L"-windowed"},
        {L"\"-skiplauncher -windowed\"", launcher, L""},
        // Any other first word: the launcher, as ever.
        {L"-skiplauncherx", launcher, L""},
        {L"-skiplaunche", launcher, L""},
        {L"skiplauncher", launcher, L""},
        {L"/skiplauncher", launcher, L""},
        {L"-windowed -skiplauncher", launcher, L""},
        // Only the Latin alphabet's capitals: U+0130, a dotted capital I.
        {L"-SK\x0130PLAUNCHER", launcher, L""},
    };
    for (const Case& c : cases) {
        StartCommand command = ReadStartCommand(c.commandLine);
        std::string line = c.commandLine ? test::Narrow(c.commandLine) : "(null)";
        EXPECT_EQ(command.action, c.action) << line;
        EXPECT_EQ(command.gameWords, c.gameWords) << line;
    }
}

}  // namespace
