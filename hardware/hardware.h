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

void OpenGraphicsAccess();
void CloseGraphicsAccess();

enum class DpiAwarenessCall { None, SystemDpiLegacy, SystemDpiShcore };
DpiAwarenessCall ChooseDpiAwarenessCall(DWORD majorVersion, DWORD minorVersion, bool shcoreAvailable);

const int noAdapter = -1;
// The first display device flagged primary, used as the Direct3D adapter ordinal.
int FindPrimaryAdapter();
// Index of the first state with DISPLAY_DEVICE_PRIMARY_DEVICE, or noAdapter.
int FirstPrimaryDevice(const std::vector<DWORD>& stateFlags);

// Empty without a Direct3D object, for noAdapter, or when the query fails.
std::string GetAdapterDescription(int adapter);
// The text of an identifier's Description field, never reaching past the field.
std::string DescriptionFromField(const char (&field)[MAX_DEVICE_IDENTIFIER_STRING]);

// --- GPU classification (gpu_classification.cpp) ---
// A line "fragment=level" of the level table beside the game ("GpuLevels.ini").
struct GpuLevelRule {
    std::string fragment;
    QualityLevel level;
};
// The usable rules among the entries of the table's [Levels] section, in file order.
std::vector<GpuLevelRule> ParseGpuLevelEntries(const std::vector<std::wstring>& entries);
// The rules of the table file; none when it is missing or unreadable.
std::vector<GpuLevelRule> ReadGpuLevelTable(const std::wstring& path);
// Level of the first built-in rule whose fragment occurs in the description;
// failing that, of the first such table rule; else 0.
QualityLevel ClassifyGpuDescription(std::string_view description, const std::vector<GpuLevelRule>& table = {});
QualityLevel ClassifyGpu();
