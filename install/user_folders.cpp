// The player's folders under Documents\My Games and the local data folder.
#include "install/install.h"
#include "core/core.h"
#include "resources/resource.h"
#include <shlobj.h>

namespace {

// The folder as the shell names it, and whether the shell found it.
std::wstring ShellFolder(int csidl, HRESULT* found = nullptr)
{
    wchar_t buffer[MAX_PATH] = L"";
    HRESULT result = SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer);
    if (found)
        *found = result;
    return buffer;
}

// Before the main window: in block 0, with no owner.
void TellDocumentsNotFound(HRESULT result)
{
    // S_FALSE: the folder is named but is not there.
    DWORD error = result == S_FALSE ? ERROR_PATH_NOT_FOUND
                  : HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result)
                                                               : static_cast<DWORD>(result);
    std::wstring text = LocalizedText(IDS_DOCUMENTS_NOT_FOUND) + L"\n\n" + SystemErrorText(error);
    MessageBoxW(messageBoxOwner, text.c_str(), L"Error", MB_OK);
}

}  // namespace

std::wstring PlayerGameFolder()
{
    return ShellFolder(CSIDL_PERSONAL) + L"\\My Games\\" + DisplayName() + L"\\";
}

std::wstring PlayerLocalDataFolder()
{
    return ShellFolder(CSIDL_LOCAL_APPDATA) + L"\\" + DisplayName() + L"\\";
}

bool CreatePlayerFolders()
{
    HRESULT found = E_FAIL;
    std::wstring documents = ShellFolder(CSIDL_PERSONAL, &found);
    // An unplugged drive or an offline share: nothing is made elsewhere in
    // its place, at the root of the current drive.
    if (found != S_OK || documents.empty()) {
        TellDocumentsNotFound(found == S_OK ? S_FALSE : found);
        iniProvisioningFailed = true;
        return false;
    }
    std::wstring myGames = documents + L"\\My Games";
    CreateDirectoryW(myGames.c_str(), nullptr);
    CreateDirectoryW((myGames + L"\\" + DisplayName()).c_str(), nullptr);
    CreateDirectoryW(PlayerLocalDataFolder().c_str(), nullptr);
    return true;
}
