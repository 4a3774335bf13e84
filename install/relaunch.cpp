// Hand-over to a newer launcher found in the install folder.
#include "install/install.h"
#include <vector>

namespace {

const wchar_t* const launcherFileName = L"NorgalSELauncher.exe";

}  // namespace

long long FileVersionNumber(const std::wstring& path)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return 0;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return 0;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // A version resource without its fixed part counts as unreadable.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed
        || length < sizeof(VS_FIXEDFILEINFO))
        return 0;
    return static_cast<long long>((static_cast<unsigned long long>(fixed->dwFileVersionMS) << 32)
                                  | fixed->dwFileVersionLS);
}

bool InstalledLauncherTakesOver(const std::wstring& ownFile, const std::wstring& installedFile)
{
    // The own version is read first.
    long long own = FileVersionNumber(ownFile);
    return FileVersionNumber(installedFile) > own;
}

void RelaunchIfNewer()
{
    if (!InstallPathKnown())
        return;
    std::wstring installed = ReadInstallPath() + launcherFileName;
    if (!InstalledLauncherTakesOver(launcherFileName, installed))
        return;
    // The new launcher gets no arguments and keeps our current directory.
    ShellExecuteW(nullptr, nullptr, installed.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    ExitProcess(0);
}
