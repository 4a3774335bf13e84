// Graphics hardware: adapter access and GPU classification.
#pragma once
#include <windows.h>
#include <d3d9.h>
#include <string>
#include <string_view>
#include <vector>

// 1 Low, 2 Medium, 3 High, 4 Ultra; 0 for a card that was not identified.
using QualityLevel = unsigned;

// --- graphics-adapter access (graphics_access.cpp) ---
using Direct3DCreate9Function = IDirect3D9*(WINAPI*)(UINT sdkVersion);

// Both exist only between OpenGraphicsAccess and CloseGraphicsAccess.
extern Direct3DCreate9Function direct3DCreate9;
extern IDirect3D9* direct3D;

// EnumDisplayDevicesW, through which every display device is listed. Wine
// under Xvfb names no real card there, so the tests put in devices of their own.
using EnumDisplayDevicesFunction = BOOL(WINAPI*)(LPCWSTR device, DWORD index, PDISPLAY_DEVICEW info, DWORD flags);
extern EnumDisplayDevicesFunction enumDisplayDevices;

void OpenGraphicsAccess();
void CloseGraphicsAccess();

enum class DpiAwarenessCall { None, SystemDpiLegacy, SystemDpiShcore };
DpiAwarenessCall ChooseDpiAwarenessCall(DWORD majorVersion, DWORD minorVersion, bool shcoreAvailable);

const int noAdapter = -1;

// A graphics adapter as Direct3D 9 or DXGI lists it.
struct AdapterFacts {
    HMONITOR monitor;         // the monitor that a Direct3D 9 adapter drives
    LUID luid;                // the system's number of the card
    std::string description;  // in the code page of the adapter descriptions
};
// What Wine cannot show: more than one adapter, the primary monitor on
// another than the first, a high-performance card beside the one that drives
// the screen. Set to the real calls; tests replace them.
struct AdapterCalls {
    // Direct3D 9's adapters in its order; none without a Direct3D object.
    std::vector<AdapterFacts> (*direct3DAdapters)();
    // The adapter that DXGI lists first for that DXGI_GPU_PREFERENCE; false
    // where it lists none by preference (Windows before 10 1803, no DXGI).
    bool (*adapterByPreference)(int preference, AdapterFacts& adapter);
};
extern AdapterCalls adapterCalls;

// The Direct3D 9 adapter that drives the primary monitor; the default
// adapter (0) when none is listed with it.
int FindPrimaryAdapter();
// The adapter of those whose monitor is the one given; 0 when none is.
int AdapterOfMonitor(const std::vector<AdapterFacts>& adapters, HMONITOR monitor);
// The Direct3D 9 adapter that is the chosen card: the one of the same LUID,
// else of the same description; noAdapter when none is (a laptop's discrete
// card drives no monitor of its own).
int MatchingAdapter(const std::vector<AdapterFacts>& adapters, const AdapterFacts& chosen);
// The DXGI_GPU_PREFERENCE to ask for, from the game's value under
// HKCU\Software\Microsoft\DirectX\UserGpuPreferences ("GpuPreference=1;"):
// power saving where the player chose it, else high performance, where the
// drivers' game profiles and Windows put a game.
int GpuPreferenceToAsk(std::wstring_view preferenceValue);
// The text in the code page of the adapter descriptions; false when a
// character has no exact form there.
bool NarrowToDescriptionCodePage(std::wstring_view text, std::string& narrow);
// The DeviceString of the display device of that GDI name ("\\.\DISPLAY1"); empty without one.
std::wstring DeviceStringOf(const std::vector<DISPLAY_DEVICEW>& devices, std::wstring_view gdiName);
// The DeviceString of the display device that the Direct3D 9 adapter drives,
// in the code page of the adapter descriptions; empty without one or when it
// has no exact form there.
std::string AdapterDisplayDeviceName(int adapter);

// Empty without a Direct3D object, for noAdapter, or when the query fails.
std::string GetAdapterDescription(int adapter);
// The text of an identifier's Description field, never reaching past the field.
std::string DescriptionFromField(const char (&field)[MAX_DEVICE_IDENTIFIER_STRING]);
// The name that the card is classified and recorded by. Wine's own Direct3D
// names a card it does not know by a stand-in of another card; under Wine
// that stand-in gives way to the name of the display device that the adapter
// drives when this is a real one (not empty, not Wine's "Wine Adapter").
std::string RealCardName(bool underWine, std::string_view description, std::string_view displayDeviceName);
// The Direct3D 9 adapter's description seen through Wine's stand-ins; empty
// without a Direct3D object or for an adapter that is not listed.
std::string GetCardName(int adapter);
// The card that the game will run on, by the name that it is rated and
// recorded by, and its description as listed: DXGI's adapter for the
// game's graphics preference (GpuPreferenceToAsk), matched to its Direct3D 9
// adapter where it has one; without that list, the primary monitor's adapter.
// Empty without a Direct3D object.
struct RatedCard {
    std::string name;
    std::string description;
};
RatedCard FindRatedCard();
// Whether the card is named only by one of Wine's stand-ins, which may stand
// for any card of its vendor that Wine's database lacks.
bool IsUnresolvedStandIn(bool underWine, std::wstring_view cardName);
// Whether the card recorded in the prefs is the one now named, its
// description given too: a launcher that did not yet see through Wine's
// stand-ins recorded the stand-in, and that is the same card; at a start
// where Wine shows only the stand-in, a real name of its vendor recorded at
// a start that could see through it is that card too.
bool IsRecordedCard(std::wstring_view recorded, std::wstring_view cardName, std::wstring_view description,
                    bool underWine);

// --- GPU classification (gpu_classification.cpp) ---
// A line "fragment=level" of the level table beside the game ("GpuLevels.ini").
struct GpuLevelRule {
    std::string fragment;
    QualityLevel level;
};
// The usable rules among the entries of the table's [Levels] section, in file order.
std::vector<GpuLevelRule> ParseGpuLevelEntries(const std::vector<std::wstring>& entries);
// GpuLevels.ini in the install folder.
std::wstring LevelTablePath();
// True when the table can be read or is missing; false when it is there but
// unreadable (a folder of its name, or held by another program for longer
// than a short, bounded wait).
bool WaitForLevelTable(const std::wstring& path);
// The rules of the table file; none when it is missing or unreadable.
std::vector<GpuLevelRule> ReadGpuLevelTable(const std::wstring& path);
// The first table rule whose fragment occurs in the description; null when none does.
const GpuLevelRule* FirstMatchingRule(std::string_view description, const std::vector<GpuLevelRule>& table);
// Level of the first table rule whose fragment occurs in the description, so
// that the table can correct any rating (a rule of level 0 names the card "not
// identified" on purpose); failing that, of the first such built-in rule; else 0.
QualityLevel ClassifyGpuDescription(std::string_view description, const std::vector<GpuLevelRule>& table = {});
QualityLevel ClassifyGpu();
