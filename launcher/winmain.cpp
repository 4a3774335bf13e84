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

// commandLine: the text behind the program's name, the separating blanks removed.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    RestrictLibrarySearchToSystemFolder();
    launcherInstance = instance;
    SetGameIdentity();

    // Asked for by a launcher without administrator rights: the record alone.
    if (IsRegisterCommand(commandLine)) {
        RecordInstallPathElevated();
        return 0;
    }
    // A newer launcher in the install folder runs in our place, before any command.
    bool uninstall = IsUninstallCommand(commandLine);
    RelaunchIfNewer(uninstall);
    if (uninstall) {
        UninstallGame();
        return 0;
    }

    if (InstallPathKnown() && CreatePlayerFolders())
        ProvisionIniFiles();

    CreateMainWindow();
    WatchHeldKeys();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TakenByWindow(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
