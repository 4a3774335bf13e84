// Process entry: start-up in its fixed order, then the one message loop.
#include "launcher/launcher.h"
#include "install/install.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    launcherInstance = instance;
    SetGameIdentity();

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
