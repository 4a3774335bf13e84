// Direct3D 9 for a span: loaded at run time, only to name adapters and list modes.
#include "hardware/hardware.h"
#include "core/core.h"
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

Direct3DCreate9Function direct3DCreate9;
IDirect3D9* direct3D;
EnumDisplayDevicesFunction enumDisplayDevices = EnumDisplayDevicesW;

namespace {

using SetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(int awareness);

const int processSystemDpiAware = 1;

HMODULE direct3DModule;
HMODULE shcoreModule;
SetProcessDpiAwarenessFunction setProcessDpiAwareness;

// The manifest already makes the process aware of the system's DPI before its
// first window; this asks for the same awareness and is refused harmlessly
// where the manifest's setting was taken.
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

std::vector<DISPLAY_DEVICEW> DisplayDevices()
{
    std::vector<DISPLAY_DEVICEW> devices;
    DISPLAY_DEVICEW device = {};
    device.cb = sizeof device;
    while (enumDisplayDevices(nullptr, static_cast<DWORD>(devices.size()), &device, 0)) {
        devices.push_back(device);
        device = {};
        device.cb = sizeof device;
    }
    return devices;
}

int PrimaryDeviceIndex(const std::vector<DISPLAY_DEVICEW>& devices)
{
    std::vector<DWORD> stateFlags;
    for (const DISPLAY_DEVICEW& device : devices)
        stateFlags.push_back(device.StateFlags);
    return FirstPrimaryDevice(stateFlags);
}

// Wine's own Direct3D gives these names to cards missing from its database
// (measured with Wine 8.0: an RTX 3060 and every RTX 50 card, RDNA 2 to 4
// cards on Mesa, Intel Xe and Arc), one for each vendor, whose cards' names
// carry one of the words beside it (Windows', Vulkan's and Mesa's names).
struct WineStandIn {
    const char* name;
    const wchar_t* vendorWords[4];
};

const WineStandIn wineStandIns[] = {
    {"NVIDIA GeForce GTX 470", {L"NVIDIA", L"GeForce", L"Quadro", L"NVK"}},
    {"ATI Radeon HD 5600 Series", {L"AMD", L"ATI", L"Radeon", L"RADV"}},
    {"Intel(R) HD Graphics 4000", {L"Intel"}},
};

template <typename Char>
const WineStandIn* WineStandInNamed(std::basic_string_view<Char> name)
{
    for (const WineStandIn& standIn : wineStandIns) {
        std::string_view standInName = standIn.name;
        if (std::equal(name.begin(), name.end(), standInName.begin(), standInName.end()))
            return &standIn;
    }
    return nullptr;
}

bool NamesVendorOf(std::wstring_view name, const WineStandIn& standIn)
{
    for (const wchar_t* word : standIn.vendorWords) {
        if (word && name.find(word) != std::wstring_view::npos)
            return true;
    }
    return false;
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
    return PrimaryDeviceIndex(DisplayDevices());
}

bool NarrowToDescriptionCodePage(std::wstring_view text, std::string& narrow)
{
    int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
    if (count <= 0)
        return false;
    narrow.assign(static_cast<size_t>(count), '\0');
    BOOL defaulted = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                        narrow.data(), count, nullptr, &defaulted);
    return !defaulted;
}

std::wstring DeviceStringOf(const std::vector<DISPLAY_DEVICEW>& devices, std::wstring_view gdiName)
{
    if (gdiName.empty())
        return std::wstring();
    for (const DISPLAY_DEVICEW& device : devices) {
        std::wstring_view name(device.DeviceName, wcsnlen(device.DeviceName, std::size(device.DeviceName)));
        if (name == gdiName)
            return std::wstring(device.DeviceString, wcsnlen(device.DeviceString, std::size(device.DeviceString)));
    }
    return std::wstring();
}

std::string AdapterDisplayDeviceName(int adapter)
{
    if (!direct3D || adapter == noAdapter)
        return std::string();
    // The display that the adapter drives, which need not be the primary one.
    MONITORINFOEXW monitor = {};
    monitor.cbSize = sizeof monitor;
    HMONITOR handle = direct3D->GetAdapterMonitor(static_cast<UINT>(adapter));
    if (!handle || !GetMonitorInfoW(handle, &monitor))
        return std::string();
    std::wstring text = DeviceStringOf(DisplayDevices(), monitor.szDevice);
    std::string name;
    if (!NarrowToDescriptionCodePage(text, name))
        return std::string();
    return name;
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

std::string RealCardName(bool underWine, std::string_view description, std::string_view displayDeviceName)
{
    bool realDeviceName = !displayDeviceName.empty() && displayDeviceName != "Wine Adapter";
    if (underWine && realDeviceName && WineStandInNamed(description))
        return std::string(displayDeviceName);
    return std::string(description);
}

bool IsUnresolvedStandIn(bool underWine, std::wstring_view cardName)
{
    return underWine && WineStandInNamed(cardName);
}

bool IsRecordedCard(std::wstring_view recorded, std::wstring_view cardName, std::wstring_view description,
                    bool underWine)
{
    // A description that differs from the name is a stand-in that was seen through.
    if (recorded == cardName || (description != cardName && recorded == description))
        return true;
    // Without a monitor, or with Wine's "Wine Adapter", the stand-in is all
    // there is, and the real name recorded before says more about the card.
    return IsUnresolvedStandIn(underWine, cardName) && NamesVendorOf(recorded, *WineStandInNamed(cardName));
}

std::string GetCardName(int adapter)
{
    return RealCardName(RunningUnderWine(), GetAdapterDescription(adapter), AdapterDisplayDeviceName(adapter));
}
