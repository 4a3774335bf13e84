// Hand-over to a newer launcher found in the install folder.
#include "install/install.h"
#include "core/core.h"
#include <vector>

namespace {

const wchar_t* const launcherFileName = L"NorgalSELauncher.exe";

// The version functions of the system folder's version.dll, which Windows
// would otherwise look for beside the launcher first.
struct VersionFunctions {
    decltype(&GetFileVersionInfoSizeW) infoSize;
    decltype(&GetFileVersionInfoW) info;
    decltype(&VerQueryValueW) query;
};

long long ReadFileVersionNumber(const VersionFunctions& version, const std::wstring& path)
{
    DWORD handle = 0;
    DWORD size = version.infoSize(path.c_str(), &handle);
    if (size == 0)
        return 0;
    std::vector<BYTE> block(size);
    if (!version.info(path.c_str(), 0, size, block.data()))
        return 0;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // A version resource without its fixed part counts as unreadable.
    if (!version.query(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed
        || length < sizeof(VS_FIXEDFILEINFO))
        return 0;
    return static_cast<long long>((static_cast<unsigned long long>(fixed->dwFileVersionMS) << 32)
                                  | fixed->dwFileVersionLS);
}

}  // namespace

long long FileVersionNumber(const std::wstring& path)
{
    HMODULE library = LoadSystemLibrary(L"version.dll");
    VersionFunctions version = {
        LibraryExport<decltype(&GetFileVersionInfoSizeW)>(library, "GetFileVersionInfoSizeW"),
        LibraryExport<decltype(&GetFileVersionInfoW)>(library, "GetFileVersionInfoW"),
        LibraryExport<decltype(&VerQueryValueW)>(library, "VerQueryValueW"),
    };
    long long number = version.infoSize && version.info && version.query ? ReadFileVersionNumber(version, path) : 0;
    if (library)
        FreeLibrary(library);
    return number;
}

bool InstalledLauncherTakesOver(const std::wstring& ownFile, const std::wstring& installedFile)
{
    // The own version is read first.
    long long own = FileVersionNumber(ownFile);
    return FileVersionNumber(installedFile) > own;
}

void RelaunchIfNewer(bool uninstalling)
{
    // The uninstall command would have its own folder recorded only to remove it.
    if (uninstalling ? !InstallPathRecorded() : !InstallPathKnown())
        return;
    std::wstring installed = InstallFolderFile(launcherFileName);
    // The launcher's own name, looked for where a bare module name is looked
    // for first: beside the running program. Named by its folder, it no
    // longer depends on a library search that start-up keeps to the system
    // folder, in which a bare name would find nothing (as it is without the
    // program's path).
    std::wstring own = FileBesideProgram(ProgramPath(), launcherFileName);
    if (!InstalledLauncherTakesOver(own, installed))
        return;
    // The new launcher keeps our current directory.
    ShellExecuteW(nullptr, nullptr, installed.c_str(), commandLinePassedOn, nullptr, SW_SHOWNORMAL);
    ExitProcess(0);
}
