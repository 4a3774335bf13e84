// The player's folders under Documents\My Games and the local data folder.
#include "install/install.h"
#include "core/core.h"
#include <shlobj.h>

namespace {

// The shell's answer is not examined: a failed query leaves the text empty.
std::wstring ShellFolder(int csidl)
{
    wchar_t buffer[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer);
    return buffer;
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

void CreatePlayerFolders()
{
    std::wstring myGames = ShellFolder(CSIDL_PERSONAL) + L"\\My Games";
    CreateDirectoryW(myGames.c_str(), nullptr);
    CreateDirectoryW((myGames + L"\\" + DisplayName()).c_str(), nullptr);
    CreateDirectoryW(PlayerLocalDataFolder().c_str(), nullptr);
}
