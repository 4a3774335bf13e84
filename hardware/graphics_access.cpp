// Direct3D 9 for a span: loaded at run time, only to name adapters and list modes.
#include "hardware/hardware.h"
#include "core/core.h"
#include <cstring>

Direct3DCreate9Function direct3DCreate9;
IDirect3D9* direct3D;

namespace {

using SetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(int awareness);

const int processSystemDpiAware = 1;

HMODULE direct3DModule;
HMODULE shcoreModule;
SetProcessDpiAwarenessFunction setProcessDpiAwareness;

void SetDpiAwareness()
{
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    switch (ChooseDpiAwarenessCall(version.dwMajorVersion, version.dwMinorVersion,
                                   shcoreModule && setProcessDpiAwareness)) {
    case DpiAwarenessCall::SystemDpiShcore: setProcessDpiAwareness(processSystemDpiAware); break;
    case DpiAwarenessCall::SystemDpiLegacy: SetProcessDPIAware(); break;
    case DpiAwarenessCall::None: break;
    }
}

}  // namespace

DpiAwarenessCall ChooseDpiAwarenessCall(DWORD majorVersion, DWORD minorVersion, bool shcoreAvailable)
{
    bool atLeast63 = majorVersion > 6 || (majorVersion == 6 && minorVersion >= 3);
    if (atLeast63 && shcoreAvailable)
        return DpiAwarenessCall::SystemDpiShcore;
    return majorVersion >= 6 ? DpiAwarenessCall::SystemDpiLegacy : DpiAwarenessCall::None;
}

void OpenGraphicsAccess()
{
    if (!direct3DModule) {
        direct3DModule = LoadSystemLibrary(L"d3d9.dll");
        // Without Direct3D there is nothing to name, and the DPI step waits too.
        if (!direct3DModule)
            return;
        direct3DCreate9 = LibraryExport<Direct3DCreate9Function>(direct3DModule, "Direct3DCreate9");
        direct3D = direct3DCreate9 ? direct3DCreate9(32) : nullptr;
    }
    if (!shcoreModule) {
        shcoreModule = LoadSystemLibrary(L"Shcore.dll");
        setProcessDpiAwareness = LibraryExport<SetProcessDpiAwarenessFunction>(shcoreModule, "SetProcessDpiAwareness");
    }
    SetDpiAwareness();
}

void CloseGraphicsAccess()
{
    if (direct3D) {
        direct3D->Release();
        direct3D = nullptr;
    }
    direct3DCreate9 = nullptr;
    if (direct3DModule) {
        FreeLibrary(direct3DModule);
        direct3DModule = nullptr;
    }
    setProcessDpiAwareness = nullptr;
    if (shcoreModule) {
        FreeLibrary(shcoreModule);
        shcoreModule = nullptr;
    }
}

int FirstPrimaryDevice(const std::vector<DWORD>& stateFlags)
{
    for (size_t i = 0; i < stateFlags.size(); ++i) {
        if (stateFlags[i] & DISPLAY_DEVICE_PRIMARY_DEVICE)
            return static_cast<int>(i);
    }
    return noAdapter;
}

int FindPrimaryAdapter()
{
    std::vector<DWORD> stateFlags;
    DISPLAY_DEVICEW device = {};
    device.cb = sizeof device;
    while (EnumDisplayDevicesW(nullptr, static_cast<DWORD>(stateFlags.size()), &device, 0)) {
        stateFlags.push_back(device.StateFlags);
        device.cb = sizeof device;
    }
    return FirstPrimaryDevice(stateFlags);
}

std::string DescriptionFromField(const char (&field)[MAX_DEVICE_IDENTIFIER_STRING])
{
    // The last byte belongs to the terminator: a driver that fills the whole
    // field still gives at most 511 characters.
    const char* end = static_cast<const char*>(std::memchr(field, '\0', MAX_DEVICE_IDENTIFIER_STRING - 1));
    size_t length = end ? static_cast<size_t>(end - field) : MAX_DEVICE_IDENTIFIER_STRING - 1;
    return std::string(field, length);
}

std::string GetAdapterDescription(int adapter)
{
    if (!direct3D || adapter == noAdapter)
        return std::string();
    D3DADAPTER_IDENTIFIER9 identifier = {};
    if (FAILED(direct3D->GetAdapterIdentifier(static_cast<UINT>(adapter), 0, &identifier)))
        return std::string();
    return DescriptionFromField(identifier.Description);
}
