// The "-uninstall" command: removes the install record from the registry.
#include "install/install.h"
#include "launcher/launcher.h"
#include <cstring>

namespace {

const wchar_t* const uninstallWord = L"-uninstall";

// Both registry views: the key is named with its 32-bit path, which the
// 64-bit view may hold literally.
LSTATUS DeleteInstallKey(const std::wstring& subkey)
{
    if (DeleteKeyExFunction deleteKeyEx = elevationCalls.findDeleteKeyEx()) {
        if (deleteKeyEx(HKEY_LOCAL_MACHINE, subkey.c_str(), KEY_WOW64_32KEY, 0) == ERROR_SUCCESS)
            return ERROR_SUCCESS;
        return deleteKeyEx(HKEY_LOCAL_MACHINE, subkey.c_str(), KEY_WOW64_64KEY, 0);
    }
    return elevationCalls.deleteKey(HKEY_LOCAL_MACHINE, subkey.c_str());
}

void ShowUninstallError(const wchar_t* format, int code)
{
    wchar_t message[64];
    FormatShortMessage(message, format, code);
    MessageBoxW(messageBoxOwner, message, L"Error", MB_OK);
}

// Asks for administrator rights by starting ourselves elevated with the same command.
void RestartElevated()
{
    bool started = false;
    if (!RestartLauncher(L"runas", uninstallWord, started))
        return;
    if (started) {
        elevationCalls.exitProcess(0);
        return;
    }
    DWORD error = GetLastError();
    if (error != ERROR_CANCELLED)
        ShowUninstallError(L"error in UninstallGame! ShellExecute failed with code %d!", static_cast<int>(error));
}

}  // namespace

bool IsUninstallCommand(const char* commandLine)
{
    return commandLine && std::strcmp(commandLine, "-uninstall") == 0;
}

bool UninstallGame()
{
    std::wstring subkey = InstallKeyName();
    if (InstallPathKnown()) {
        LSTATUS result = DeleteInstallKey(subkey);
        // Elevated and still refused (a key with subkeys): a restart would be
        // refused again, and again.
        if (result != ERROR_SUCCESS && elevationCalls.processElevated())
            ShowUninstallError(L"error in UninstallGame! RegDeleteKey failed with code %d!", static_cast<int>(result));
        else if (result != ERROR_SUCCESS)
            RestartElevated();
    }
    PostQuitMessage(0);
    return true;
}
