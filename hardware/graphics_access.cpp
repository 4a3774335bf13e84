// Direct3D 9 for a span: loaded at run time, only to name adapters and list modes.
#include "hardware/hardware.h"
#include "core/core.h"
#include "install/install.h"
#include <dxgi1_6.h>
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

// gdi32's D3DKMT_OPENADAPTERFROMGDIDISPLAYNAME and D3DKMT_CLOSEADAPTER, which
// MinGW's headers lack.
struct OpenAdapterFromGdiName {
    WCHAR deviceName[32];
    UINT adapter;
    LUID luid;
    UINT sourceId;
};
using OpenAdapterFromGdiNameFunction = LONG(WINAPI*)(OpenAdapterFromGdiName* open);
using CloseKernelAdapterFunction = LONG(WINAPI*)(const UINT* adapter);

// The LUID of the card behind a display ("\\.\DISPLAY1"), as DXGI numbers
// its adapters; zero when the system does not say.
LUID DisplayLuid(const char* gdiName)
{
    HMODULE gdi = GetModuleHandleW(L"gdi32.dll");
    auto open = LibraryExport<OpenAdapterFromGdiNameFunction>(gdi, "D3DKMTOpenAdapterFromGdiDisplayName");
    auto close = LibraryExport<CloseKernelAdapterFunction>(gdi, "D3DKMTCloseAdapter");
    OpenAdapterFromGdiName query = {};
    if (!open || !close || !MultiByteToWideChar(CP_ACP, 0, gdiName, -1, query.deviceName, 32) || open(&query) != 0)
        return LUID{};
    close(&query.adapter);
    return query.luid;
}

std::vector<AdapterFacts> Direct3DAdapters()
{
    std::vector<AdapterFacts> adapters;
    if (!direct3D)
        return adapters;
    for (UINT adapter = 0, count = direct3D->GetAdapterCount(); adapter < count; ++adapter) {
        D3DADAPTER_IDENTIFIER9 identifier = {};
        AdapterFacts facts = {direct3D->GetAdapterMonitor(adapter), {}, {}};
        if (SUCCEEDED(direct3D->GetAdapterIdentifier(adapter, 0, &identifier))) {
            facts.luid = DisplayLuid(identifier.DeviceName);
            facts.description = DescriptionFromField(identifier.Description);
        }
        adapters.push_back(facts);
    }
    return adapters;
}

bool AskDxgiByPreference(int preference, AdapterFacts& facts)
{
    HMODULE dxgi = LoadSystemLibrary(L"dxgi.dll");
    auto createFactory = LibraryExport<HRESULT(WINAPI*)(REFIID, void**)>(dxgi, "CreateDXGIFactory1");
    IDXGIFactory1* factory = nullptr;
    IDXGIFactory6* byPreference = nullptr;
    IDXGIAdapter1* adapter = nullptr;
    DXGI_ADAPTER_DESC1 description = {};
    std::string name;
    // A software adapter listed first means that no card is there to rate.
    bool found = createFactory && SUCCEEDED(createFactory(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory)))
        && SUCCEEDED(factory->QueryInterface(__uuidof(IDXGIFactory6), reinterpret_cast<void**>(&byPreference)))
        && SUCCEEDED(byPreference->EnumAdapterByGpuPreference(0, static_cast<DXGI_GPU_PREFERENCE>(preference),
                                                             __uuidof(IDXGIAdapter1), reinterpret_cast<void**>(&adapter)))
        && SUCCEEDED(adapter->GetDesc1(&description)) && !(description.Flags & DXGI_ADAPTER_FLAG_SOFTWARE)
        && NarrowToDescriptionCodePage(description.Description, name);
    ReleaseComObject(adapter);
    ReleaseComObject(byPreference);
    ReleaseComObject(factory);
    if (dxgi)
        FreeLibrary(dxgi);
    if (found)
        facts = {nullptr, description.AdapterLuid, name};
    return found;
}

// DXGI's answer, asked once in a span of graphics access: under Wine each
// of its factories costs about a tenth of a second.
struct PreferenceAnswer {
    bool asked;
    int preference;
    bool found;
    AdapterFacts adapter;
};
PreferenceAnswer preferenceAnswer;

bool AdapterByPreference(int preference, AdapterFacts& facts)
{
    if (!preferenceAnswer.asked || preferenceAnswer.preference != preference) {
        preferenceAnswer = {true, preference, false, {}};
        preferenceAnswer.found = AskDxgiByPreference(preference, preferenceAnswer.adapter);
    }
    if (preferenceAnswer.found)
        facts = preferenceAnswer.adapter;
    return preferenceAnswer.found;
}

// The game's own entry in the player's graphics preferences, by its path.
std::wstring GamePreferenceValue()
{
    std::wstring game = InstallFolderFile(ShortName() + L".exe");
    wchar_t value[260] = L"";
    DWORD bytes = sizeof value - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\DirectX\\UserGpuPreferences", game.c_str(),
                     RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS)
        return std::wstring();
    return value;
}

HMONITOR PrimaryMonitor() { return MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY); }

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

AdapterCalls adapterCalls = {Direct3DAdapters, AdapterByPreference};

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
    preferenceAnswer = {};
    setProcessDpiAwareness = nullptr;
    if (shcoreModule) {
        FreeLibrary(shcoreModule);
        shcoreModule = nullptr;
    }
}

int AdapterOfMonitor(const std::vector<AdapterFacts>& adapters, HMONITOR monitor)
{
    for (size_t i = 0; i < adapters.size(); ++i) {
        if (adapters[i].monitor == monitor)
            return static_cast<int>(i);
    }
    return D3DADAPTER_DEFAULT;
}

int FindPrimaryAdapter()
{
    return AdapterOfMonitor(adapterCalls.direct3DAdapters(), PrimaryMonitor());
}

int MatchingAdapter(const std::vector<AdapterFacts>& adapters, const AdapterFacts& chosen)
{
    bool numbered = chosen.luid.LowPart != 0 || chosen.luid.HighPart != 0;
    for (size_t i = 0; i < adapters.size(); ++i) {
        if (numbered && adapters[i].luid.LowPart == chosen.luid.LowPart && adapters[i].luid.HighPart == chosen.luid.HighPart)
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < adapters.size(); ++i) {
        if (!chosen.description.empty() && adapters[i].description == chosen.description)
            return static_cast<int>(i);
    }
    return noAdapter;
}

int GpuPreferenceToAsk(std::wstring_view preferenceValue)
{
    // Windows writes the entries as "name=value;" one after another.
    while (!preferenceValue.empty()) {
        size_t end = preferenceValue.find(L';');
        if (preferenceValue.substr(0, end) == L"GpuPreference=1")
            return DXGI_GPU_PREFERENCE_MINIMUM_POWER;
        preferenceValue.remove_prefix(end == std::wstring_view::npos ? preferenceValue.size() : end + 1);
    }
    return DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE;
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

namespace {

std::string MonitorDisplayDeviceName(HMONITOR handle)
{
    MONITORINFOEXW monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!handle || !GetMonitorInfoW(handle, &monitor))
        return std::string();
    std::wstring text = DeviceStringOf(DisplayDevices(), monitor.szDevice);
    std::string name;
    if (!NarrowToDescriptionCodePage(text, name))
        return std::string();
    return name;
}

std::string CardNameOf(const AdapterFacts& adapter)
{
    return RealCardName(RunningUnderWine(), adapter.description, MonitorDisplayDeviceName(adapter.monitor));
}

// The adapter of that ordinal among those listed; null for one not listed.
const AdapterFacts* ListedAdapter(const std::vector<AdapterFacts>& adapters, int adapter)
{
    return adapter >= 0 && static_cast<size_t>(adapter) < adapters.size() ? &adapters[static_cast<size_t>(adapter)] : nullptr;
}

}  // namespace

std::string AdapterDisplayDeviceName(int adapter)
{
    // The display that the adapter drives, which need not be the primary one.
    std::vector<AdapterFacts> adapters = adapterCalls.direct3DAdapters();
    const AdapterFacts* listed = ListedAdapter(adapters, adapter);
    return listed ? MonitorDisplayDeviceName(listed->monitor) : std::string();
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
    std::vector<AdapterFacts> adapters = adapterCalls.direct3DAdapters();
    const AdapterFacts* listed = ListedAdapter(adapters, adapter);
    return listed ? CardNameOf(*listed) : std::string();
}

RatedCard FindRatedCard()
{
    if (!direct3D)
        return {};
    std::vector<AdapterFacts> adapters = adapterCalls.direct3DAdapters();
    int adapter = AdapterOfMonitor(adapters, PrimaryMonitor());
    AdapterFacts chosen;
    if (adapterCalls.adapterByPreference(GpuPreferenceToAsk(GamePreferenceValue()), chosen)) {
        adapter = MatchingAdapter(adapters, chosen);
        if (adapter == noAdapter)
            return {chosen.description, chosen.description};
    }
    const AdapterFacts* listed = ListedAdapter(adapters, adapter);
    return listed ? RatedCard{CardNameOf(*listed), listed->description} : RatedCard{};
}
