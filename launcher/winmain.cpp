// Process entry: start-up in its fixed order, then the one message loop.
#include "launcher/launcher.h"
#include "advanced/advanced.h"
#include "install/install.h"
#include "options/options.h"
#include <commctrl.h>

namespace {

// Keys go to the window that has them: Tab, arrows, Enter and Escape of the
// modeless Options dialog through the dialog manager, those of the sheet
// through its own (which adds Ctrl+Tab), and the main window's to its buttons.
// A key that must not act goes nowhere.
bool TakenByWindow(MSG& message)
{
    if (!KeyGoesOn(message))
        return true;
    if (advancedSheetOpen && PropSheet_IsDialogMessage(advancedSheet, &message)) {
        KeepSheetFocusOnShownPage();
        return true;
    }
    if (optionsDialogOpen && IsDialogMessageW(optionsDialog, &message))
        return true;
    return TakeMainWindowKey(message);
}

}  // namespace

// commandLine: the text behind the program's name, the separating blanks
// removed; wide, so that the game's words keep every character.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    RestrictLibrarySearchToSystemFolder();
    launcherInstance = instance;
    SetGameIdentity();

    StartCommand command = ReadStartCommand(commandLine);
    // Asked for by a launcher without administrator rights: the record alone.
    if (command.action == StartAction::RecordInstallPath) {
        RecordInstallPathElevated();
        return 0;
    }
    bool straightToGame = command.action == StartAction::StraightToGame;
    if (straightToGame) {
        gameWords = command.gameWords;
        // A launcher that runs in our place goes straight to the game too.
        commandLinePassedOn = commandLine;
    }

    // A newer launcher in the install folder runs in our place, before any command.
    bool uninstall = command.action == StartAction::Uninstall;
    RelaunchIfNewer(uninstall);
    if (uninstall) {
        UninstallGame();
        return 0;
    }

    if (InstallPathKnown() && CreatePlayerFolders())
        ProvisionIniFiles();

    bool windowMade = CreateMainWindow(!straightToGame);
    WatchHeldKeys();
    if (windowMade && straightToGame) {
        // What stops the game is told, then mended in the window; a restart
        // from here on shows it too, so that no start goes round and round.
        commandLinePassedOn = nullptr;
        if (StartGame())
            return 0;
        ShowMainWindow();
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TakenByWindow(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
