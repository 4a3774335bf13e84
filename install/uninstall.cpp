// The "-uninstall" command: removes the install record from the registry.
#include "install/install.h"
#include "core/core.h"

namespace {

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

}  // namespace

bool UninstallGame()
{
    std::wstring subkey = InstallKeyName();
    // Not recorded: nothing to delete, and nothing is recorded to be deleted.
    LSTATUS result = InstallPathRecorded() ? DeleteInstallKey(subkey) : ERROR_SUCCESS;
    if (result != ERROR_SUCCESS && elevationCalls.processElevated()) {
        // Refused with administrator rights (a key with subkeys): an elevated
        // restart would be refused again, and again.
        ShowErrorWithCode(L"error in UninstallGame! RegDeleteKey failed with code %d!", static_cast<int>(result));
    } else if (result != ERROR_SUCCESS) {
        DWORD error = RestartElevated(L"-uninstall");
        if (error != 0 && error != ERROR_CANCELLED)
            ShowErrorWithCode(L"error in UninstallGame! ShellExecute failed with code %d!", static_cast<int>(error));
    }
    PostQuitMessage(0);
    return true;
}
