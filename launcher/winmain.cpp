// Process entry: start-up in its fixed order, then the one message loop.
#include "launcher/launcher.h"
#include "install/install.h"

// commandLine: the text behind the program's name, the separating blanks removed.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    RestrictLibrarySearchToSystemFolder();
    launcherInstance = instance;
    SetGameIdentity();

    // A newer launcher in the install folder runs in our place, before any command.
    bool uninstall = IsUninstallCommand(commandLine);
    RelaunchIfNewer(uninstall);
    if (uninstall) {
        UninstallGame();
        return 0;
    }

    if (InstallPathKnown()) {
        CreatePlayerFolders();
        ProvisionIniFiles();
    }

    CreateMainWindow();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
