// Direct3D 9 loaded for a span, the primary adapter and its description.
#include "core/core.h"
#include "hardware/hardware.h"
#include "options/options.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <dxgi1_6.h>
#include <algorithm>
#include <map>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Three rounds rather than one, so that a pointer or module reference left over from one span
// shows up in the next. Each round checks the module, both globals and a lookup on either side of
// the close.
TEST(GraphicsAccessTest, EachSpanLoadsAndUnloadsDirect3D)
{
    // GetModuleHandleW neither loads the module nor adds a reference, so it can watch the loading.
    // The process must start without d3d9.dll: a reference held elsewhere would keep it loaded
    // after the close and spoil the checks below.
    ASSERT_EQ(GetModuleHandleW(L"d3d9.dll"), nullptr);
    for (int span = 0; span < 3; ++span) {
        SCOPED_TRACE(span);
        OpenGraphicsAccess();
        EXPECT_NE(GetModuleHandleW(L"d3d9.dll"), nullptr);
        EXPECT_NE(direct3D, nullptr);
        EXPECT_NE(direct3DCreate9, nullptr);
        EXPECT_FALSE(GetAdapterDescription(0).empty());

        CloseGraphicsAccess();
        EXPECT_EQ(GetModuleHandleW(L"d3d9.dll"), nullptr);
        EXPECT_EQ(direct3D, nullptr);
        EXPECT_EQ(direct3DCreate9, nullptr);
        // A lookup outside a span is allowed and answers with an empty string.
        EXPECT_EQ(GetAdapterDescription(0), "");
    }
}

TEST(GraphicsAccessTest, WinesAdapterIsPrimaryAndNamed)
{
    OpenGraphicsAccess();
    int adapter = FindPrimaryAdapter();
    EXPECT_EQ(adapter, 0);
    EXPECT_EQ(GetAdapterDescription(adapter), GetAdapterDescription(0));
    // noAdapter may be passed on like an index: it gives an empty description, as it gives an
    // empty card name in the next test.
    EXPECT_EQ(GetAdapterDescription(noAdapter), "");
    CloseGraphicsAccess();
}

// Under Xvfb Wine has no Vulkan name for the display device, so the card
// keeps its Direct3D description, stand-in or not.
TEST(GraphicsAccessTest, UnderXvfbTheCardNameIsTheDescription)
{
    // The names expected below are Wine's own, so the rest holds only under Wine.
    EXPECT_TRUE(RunningUnderWine());
    OpenGraphicsAccess();
    // "Wine Adapter" does not count as a real device name, so GetCardName falls back to the
    // description two lines down. The check that the name is not empty comes first, because two
    // empty strings would also compare equal.
    EXPECT_EQ(AdapterDisplayDeviceName(0), "Wine Adapter");
    EXPECT_FALSE(GetCardName(0).empty());
    EXPECT_EQ(GetCardName(0), GetAdapterDescription(0));
    EXPECT_EQ(GetCardName(noAdapter), "");
    CloseGraphicsAccess();
    EXPECT_EQ(AdapterDisplayDeviceName(0), "");
    EXPECT_EQ(GetCardName(0), "");
}

// The flags of the display that is primary; a display that is merely attached carries the first
// flag alone.
const DWORD attachedPrimary = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE;

// Adapter 0 drives Wine's one display, \\.\DISPLAY1; here a second card drives
// the primary display, listed first.
TEST(GraphicsAccessTest, TheCardNameComesFromTheDisplayThatTheAdapterDrives)
{
    // Declared before the span opens and destroyed after it closes, so every lookup in the span
    // sees this list in place of Wine's.
    test::DisplayDevicesStandIn devices({
        {L"\\\\.\\DISPLAY2", L"Intel(R) UHD Graphics 770", attachedPrimary},
        {L"\\\\.\\DISPLAY1", L"NVIDIA GeForce RTX 3060", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP},
    });
    OpenGraphicsAccess();
    ASSERT_EQ(GetAdapterDescription(0), "NVIDIA GeForce GTX 470");
    // The match goes by the display's name, not by its place or its primary flag: taking the first
    // or the primary entry would give the Intel chip.
    EXPECT_EQ(AdapterDisplayDeviceName(0), "NVIDIA GeForce RTX 3060");
    EXPECT_EQ(GetCardName(0), "NVIDIA GeForce RTX 3060");
    CloseGraphicsAccess();
}

// The display listed first is not the primary one, as on a laptop run with
// its lid closed: Direct3D's one adapter still drives the primary monitor.
TEST(GraphicsAccessTest, ThePrimaryMonitorsAdapterWhereverItsDisplayIsListed)
{
    test::DisplayDevicesStandIn devices({
        {L"\\\\.\\DISPLAY2", L"Intel(R) UHD Graphics 770", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP},
        {L"\\\\.\\DISPLAY1", L"Wine Adapter", attachedPrimary},
    });
    OpenGraphicsAccess();
    // Adapter numbers are not places in the display list: the primary display stands at place 1
    // here, while its adapter is still 0.
    EXPECT_EQ(FindPrimaryAdapter(), 0);
    EXPECT_FALSE(FindRatedCard().name.empty());
    EXPECT_EQ(FindRatedCard().name, GetAdapterDescription(0));
    ModeRecord records[modeRecordCapacity];
    // The index found is also good for listing modes, and the count returned is above zero only if
    // that adapter has full-screen modes to offer.
    EXPECT_GT(EnumFullScreenModes(records, FindPrimaryAdapter()), 0);
    CloseGraphicsAccess();
}

// Two different numbers, low part first, by which a card from the preference list is matched to a
// Direct3D adapter. The cases below use 0x3300 for a number that neither adapter has.
const LUID integratedLuid = {0x1100, 0};
const LUID discreteLuid = {0x2200, 0};
const char* const integrated = "Intel(R) UHD Graphics 620";
const char* const discrete = "NVIDIA GeForce GTX 1060";

// One machine with two adapters, integrated at 0 and discrete at 1. byPreference maps a DXGI
// preference to the adapter given for it, and an empty map means that no such list is available.
// The expected name holds for both the name and the description of the rated card.
struct RatedCardCase {
    const char* what;
    int primaryOn;  // the adapter that drives the primary monitor
    std::map<int, AdapterFacts> byPreference;
    const char* name;
};

TEST(RatedCardTest, TheCardThatTheGameRunsOn)
{
    const int highPerformance = DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE;
    // The listed adapters have a null monitor, so they can be matched only by number or name. In
    // the third case the primary monitor is on 0, but 0x2200 leads to adapter 1, hence discrete.
    // In the fifth, neither 0x3300 nor the RTX 2060's name is among the adapters, and the card is
    // rated by the name in the list.
    const RatedCardCase cases[] = {
        {"no list by preference: the primary monitor's", 0, {}, integrated},
        {"no list by preference, the primary monitor on the second", 1, {}, discrete},
        {"high performance drives the other monitor", 0, {{highPerformance, {nullptr, discreteLuid, discrete}}}, discrete},
        {"high performance drives the primary monitor", 1, {{highPerformance, {nullptr, discreteLuid, discrete}}}, discrete},
        {"high performance drives no monitor", 0,
         {{highPerformance, {nullptr, {0x3300, 0}, "NVIDIA GeForce RTX 2060"}}}, "NVIDIA GeForce RTX 2060"},
        {"matched by name where the numbers differ", 0, {{highPerformance, {nullptr, {0x3300, 0}, discrete}}}, discrete},
        {"the integrated chip is the only card", 0, {{highPerformance, {nullptr, integratedLuid, integrated}}}, integrated},
    };
    OpenGraphicsAccess();
    // The point (0, 0) lies on the primary monitor by definition, so this is its true handle, the
    // one that the search for the primary adapter has to recognise.
    HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    // Not a real monitor: the value only has to differ from the primary handle.
    HMONITOR other = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x5150));
    for (const RatedCardCase& c : cases) {
        // Built anew for each case, with the order of the adapters fixed so that primaryOn is also
        // the expected index. The check on asked at the end wants exactly one request per case,
        // even where the map is empty, so the requests of an earlier case must not carry over.
        test::AdaptersStandIn adapters({{c.primaryOn == 0 ? primary : other, integratedLuid, integrated},
                                        {c.primaryOn == 1 ? primary : other, discreteLuid, discrete}},
                                       c.byPreference);
        EXPECT_EQ(FindPrimaryAdapter(), c.primaryOn) << c.what;
        RatedCard card = FindRatedCard();
        EXPECT_EQ(card.name, c.name) << c.what;
        EXPECT_EQ(card.description, c.name) << c.what;
        // No preference of the player's: the drivers' profiles put a game on the fast card.
        EXPECT_EQ(test::AdaptersStandIn::asked, std::vector<int>{highPerformance}) << c.what;
    }
    CloseGraphicsAccess();
}

// The install record and the player's preferences are the prefix's own: one at a time.
TEST(RatedCardInPrefixTest, ThePlayersPreferenceForTheGame)
{
    SetGameIdentity();
    std::wstring install = test::ScratchFolder();
    test::InstallRecordSwap record(install);
    const wchar_t* const preferences = L"Software\\Microsoft\\DirectX\\UserGpuPreferences";
    // The preference is stored under the full path of the game's executable, so this must be the
    // path that the install record leads to. The folder and the file name are joined without
    // adding a separator.
    std::wstring game = install + L"NorgalSE.exe";
    std::wstring value = L"GpuPreference=1;";
    // The size is in bytes and includes the terminator: 16 characters and the null make 17, or 34
    // bytes. The call creates the key if it is absent. This is the last assertion that can end the
    // test; later checks let it run on to the cleanup.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, preferences, game.c_str(), REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))), ERROR_SUCCESS);
    OpenGraphicsAccess();
    {
        HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
        // Both preferences have an answer here, so the name returned shows which one was asked
        // for: value 1 in the registry must lead to minimum power and the integrated chip,
        // although high performance would give the discrete card.
        test::AdaptersStandIn adapters({{primary, integratedLuid, integrated}, {nullptr, discreteLuid, discrete}},
                                       {{DXGI_GPU_PREFERENCE_MINIMUM_POWER, {nullptr, integratedLuid, integrated}},
                                        {DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE, {nullptr, discreteLuid, discrete}}});
        EXPECT_EQ(FindRatedCard().name, integrated);
        EXPECT_EQ(test::AdaptersStandIn::asked, std::vector<int>{DXGI_GPU_PREFERENCE_MINIMUM_POWER});
    }
    CloseGraphicsAccess();
    HKEY key;
    // Only the value is deleted, so other programs' preferences under the same key stay.
    // KEY_SET_VALUE is the right that deletion needs.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, preferences, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, game.c_str());
        RegCloseKey(key);
    }
}

// Windows writes "name=value;" entries; only power saving keeps the game off the fast card.
TEST(GpuPreferenceToAskTest, PowerSavingWhereThePlayerChoseIt)
{
    // The entry may stand anywhere in the string and may lack its last semicolon, but its value is
    // compared whole: "12" starts with 1 and still asks for high performance, as does a string
    // with no such entry.
    const struct {
        const wchar_t* value;
        int asked;
    } cases[] = {
        {L"GpuPreference=1;", DXGI_GPU_PREFERENCE_MINIMUM_POWER},
        {L"SwapEffectUpgradeEnable=1;GpuPreference=1;", DXGI_GPU_PREFERENCE_MINIMUM_POWER},
        {L"GpuPreference=1", DXGI_GPU_PREFERENCE_MINIMUM_POWER},
        {L"GpuPreference=2;", DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE},
        {L"GpuPreference=0;", DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE},  // let Windows decide
        {L"GpuPreference=12;", DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE},
        {L"SwapEffectUpgradeEnable=1;", DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE},
        {L"", DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GpuPreferenceToAsk(c.value), c.asked) << test::Narrow(c.value);
}

// Under Wine, DXGI's one adapter is Direct3D's: the same card by its number.
TEST(GraphicsAccessTest, WinesDxgiAdapterIsDirect3DsAdapter)
{
    OpenGraphicsAccess();
    AdapterFacts chosen;
    ASSERT_TRUE(adapterCalls.adapterByPreference(DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE, chosen));
    std::vector<AdapterFacts> adapters = adapterCalls.direct3DAdapters();
    ASSERT_EQ(adapters.size(), 1u);
    // A number of zero would identify nothing, and two zeros would match each other; this rules
    // that out before the comparison.
    EXPECT_TRUE(adapters[0].luid.LowPart != 0 || adapters[0].luid.HighPart != 0);
    EXPECT_EQ(adapters[0].luid.LowPart, chosen.luid.LowPart);
    EXPECT_EQ(MatchingAdapter(adapters, chosen), 0);
    CloseGraphicsAccess();
}

struct DeviceStringCase {
    const wchar_t* gdiName;
    const wchar_t* deviceString;
};

TEST(DeviceStringOfTest, TheDeviceOfThatNameWhereverItStands)
{
    // Builds an entry as Windows fills it in, with cb set to the structure's size and the rest
    // zeroed. wcscpy does not check lengths: the name must fit 32 characters and the string 128,
    // terminators included.
    auto device = [](const wchar_t* name, const wchar_t* string, DWORD flags) {
        DISPLAY_DEVICEW d = {};
        d.cb = sizeof d;
        wcscpy(d.DeviceName, name);
        wcscpy(d.DeviceString, string);
        d.StateFlags = flags;
        return d;
    };
    // DISPLAY2 stands first so that place and number disagree. DISPLAY3 is present with an empty
    // string, which gives the same answer as a device that is not found.
    const std::vector<DISPLAY_DEVICEW> devices = {
        device(L"\\\\.\\DISPLAY2", L"Intel(R) UHD Graphics 770", attachedPrimary),
        device(L"\\\\.\\DISPLAY1", L"NVIDIA GeForce RTX 3060", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP),
        device(L"\\\\.\\DISPLAY3", L"", 0),
    };
    // Names are compared exactly, case included: "display1" finds nothing, although DISPLAY1 is in
    // the list.
    const DeviceStringCase cases[] = {
        {L"\\\\.\\DISPLAY1", L"NVIDIA GeForce RTX 3060"},
        {L"\\\\.\\DISPLAY2", L"Intel(R) UHD Graphics 770"},
        {L"\\\\.\\DISPLAY3", L""},
        {L"\\\\.\\DISPLAY4", L""},
        {L"\\\\.\\display1", L""},
        {L"", L""},
    };
    for (const DeviceStringCase& c : cases)
        EXPECT_EQ(DeviceStringOf(devices, c.gdiName), c.deviceString) << test::Narrow(c.gdiName);
    EXPECT_EQ(DeviceStringOf({}, L"\\\\.\\DISPLAY1"), L"");
}

struct RealCardNameCase {
    bool underWine;
    const char* description;
    const char* displayDeviceName;
    const char* name;
};

TEST(RealCardNameTest, UnderWineAStandInGivesWayToARealDeviceName)
{
    const char* const rtx3060 = "NVIDIA GeForce RTX 3060";
    const RealCardNameCase cases[] = {
        // each of Wine's stand-ins, with the Vulkan names that Wine puts in the DeviceString
        {true, "NVIDIA GeForce GTX 470", rtx3060, rtx3060},
        {true, "ATI Radeon HD 5600 Series", "AMD Radeon RX 7600 (RADV NAVI33)", "AMD Radeon RX 7600 (RADV NAVI33)"},
        {true, "Intel(R) HD Graphics 4000", "Intel(R) Arc(tm) A770 Graphics (DG2)",
         "Intel(R) Arc(tm) A770 Graphics (DG2)"},
        // no real device name: Wine's own under Xvfb, or none
        {true, "NVIDIA GeForce GTX 470", "Wine Adapter", "NVIDIA GeForce GTX 470"},
        {true, "NVIDIA GeForce GTX 470", "", "NVIDIA GeForce GTX 470"},
        {true, "Intel(R) HD Graphics 4000", "Wine Adapter", "Intel(R) HD Graphics 4000"},
        // a real description, a name only close to a stand-in, or none at all
        {true, "NVIDIA GeForce GTX 1080", rtx3060, "NVIDIA GeForce GTX 1080"},
        {true, "AMD VANGOGH", "AMD Custom GPU 0405 (RADV VANGOGH)", "AMD VANGOGH"},
        {true, "NVIDIA GeForce GTX 470 ", rtx3060, "NVIDIA GeForce GTX 470 "},
        {true, "NVIDIA GeForce GTX 4700", rtx3060, "NVIDIA GeForce GTX 4700"},
        {true, "nvidia geforce gtx 470", rtx3060, "nvidia geforce gtx 470"},
        {true, "", rtx3060, ""},
        // on Windows a GTX 470 is a GTX 470
        {false, "NVIDIA GeForce GTX 470", rtx3060, "NVIDIA GeForce GTX 470"},
        {false, "ATI Radeon HD 5600 Series", "AMD Radeon HD 5670", "ATI Radeon HD 5600 Series"},
        {false, "NVIDIA GeForce GTX 1080", "Wine Adapter", "NVIDIA GeForce GTX 1080"},
    };
    for (const RealCardNameCase& c : cases) {
        EXPECT_EQ(RealCardName(c.underWine, c.description, c.displayDeviceName), c.name)
            << c.underWine << " " << c.description << " / " << c.displayDeviceName;
    }
}

struct RecordedCardCase {
    const wchar_t* recorded;
    const wchar_t* cardName;
    const wchar_t* description;
    bool same;
};

TEST(IsRecordedCardTest, AStandInRecordedEarlierIsTheCardSeenThroughIt)
{
    const wchar_t* const rtx3060 = L"NVIDIA GeForce RTX 3060";
    const wchar_t* const standIn = L"NVIDIA GeForce GTX 470";
    // The recorded name may equal either the card's name or the raw description. In the second row
    // "GTX 470" differs from the name, RTX 3060, but equals the description, so it is the same
    // card and no change is seen.
    const RecordedCardCase cases[] = {
        {rtx3060, rtx3060, standIn, true},
        // recorded by a launcher that did not see through the stand-in
        {standIn, rtx3060, standIn, true},
        {L"ATI Radeon HD 5600 Series", L"AMD Radeon RX 7600 (RADV NAVI33)", L"ATI Radeon HD 5600 Series", true},
        // another card, or none recorded
        {L"NVIDIA GeForce GTX 1080", rtx3060, standIn, false},
        {L"", rtx3060, standIn, false},
        {L"Intel(R) HD Graphics 4000", rtx3060, standIn, false},
        // a stand-in not seen through is the card itself
        {standIn, standIn, standIn, true},
        // no Direct3D: nothing recorded is the same
        {L"", L"", L"", true},
        {standIn, L"", L"", false},
    };
    for (const RecordedCardCase& c : cases) {
        // Both values of the Wine flag expect the same answer, since these rows are settled by
        // comparing names alone.
        EXPECT_EQ(IsRecordedCard(c.recorded, c.cardName, c.description, true), c.same)
            << test::Narrow(c.recorded) << " / " << test::Narrow(c.cardName);
        EXPECT_EQ(IsRecordedCard(c.recorded, c.cardName, c.description, false), c.same)
            << test::Narrow(c.recorded) << " / " << test::Narrow(c.cardName) << " on Windows";
    }
}

// Without a monitor, or with Wine's "Wine Adapter" as the display device,
// Wine shows only its stand-in: a real name of its vendor recorded at an
// earlier start is that card, and the record stays.
TEST(IsRecordedCardTest, UnderWineARealNameRecordedIsTheCardOfItsStandIn)
{
    const wchar_t* const nvidia = L"NVIDIA GeForce GTX 470";
    const wchar_t* const amd = L"ATI Radeon HD 5600 Series";
    const wchar_t* const intel = L"Intel(R) HD Graphics 4000";
    const RecordedCardCase cases[] = {
        {L"NVIDIA GeForce RTX 3060", nvidia, nvidia, true},
        {L"NVK GA106", nvidia, nvidia, true},
        {L"AMD Radeon RX 7600 (RADV NAVI33)", amd, amd, true},
        {L"AMD Custom GPU 0405 (RADV VANGOGH)", amd, amd, true},
        {L"Intel(R) Arc(tm) A770 Graphics (DG2)", intel, intel, true},
        // another vendor's card, or another vendor's stand-in
        {L"AMD Radeon RX 7600 (RADV NAVI33)", nvidia, nvidia, false},
        {L"NVIDIA GeForce RTX 3060", amd, amd, false},
        {L"NVIDIA GeForce RTX 3060", intel, intel, false},
        {amd, nvidia, nvidia, false},
        {intel, amd, amd, false},
        // nothing recorded: the first start
        {L"", nvidia, nvidia, false},
        // a name that is no stand-in is the card itself
        {L"NVIDIA GeForce RTX 3060", L"NVIDIA GeForce GTX 1080", L"NVIDIA GeForce GTX 1080", false},
    };
    for (const RecordedCardCase& c : cases) {
        // On Windows only equal names match, which no row here has. The std::wstring in that check
        // makes it compare text; two bare pointers would compare addresses.
        EXPECT_EQ(IsRecordedCard(c.recorded, c.cardName, c.description, true), c.same)
            << test::Narrow(c.recorded) << " / " << test::Narrow(c.cardName);
        // On Windows a GTX 470 is a GTX 470.
        EXPECT_EQ(IsRecordedCard(c.recorded, c.cardName, c.description, false), c.recorded == std::wstring(c.cardName))
            << test::Narrow(c.recorded) << " / " << test::Narrow(c.cardName) << " on Windows";
    }
    EXPECT_TRUE(IsUnresolvedStandIn(true, nvidia));
    EXPECT_TRUE(IsUnresolvedStandIn(true, intel));
    EXPECT_FALSE(IsUnresolvedStandIn(true, L"NVIDIA GeForce RTX 3060"));
    EXPECT_FALSE(IsUnresolvedStandIn(true, L"NVIDIA GeForce GTX 4700"));
    EXPECT_FALSE(IsUnresolvedStandIn(true, L""));
    EXPECT_FALSE(IsUnresolvedStandIn(false, nvidia));
}

// A stand-in seen through is rated by the real card's name.
TEST(RealCardNameTest, TheRealNameIsClassified)
{
    EXPECT_EQ(ClassifyGpuDescription(RealCardName(true, "NVIDIA GeForce GTX 470", "Wine Adapter")), 1u);
    EXPECT_EQ(ClassifyGpuDescription(RealCardName(true, "NVIDIA GeForce GTX 470", "NVIDIA GeForce GTX 960")), 4u);
    EXPECT_EQ(ClassifyGpuDescription(RealCardName(true, "NVIDIA GeForce GTX 470", "NVIDIA GeForce RTX 3060"),
                                     {{"RTX 30", 4}}),
              4u);
}

// Puts the bytes into a full-size field, cutting what exceeds it. The rest is filled with 'Z'
// instead of zeros, so that reading past the terminator would show in the result.
std::string FieldText(const std::string& bytes)
{
    char field[MAX_DEVICE_IDENTIFIER_STRING];
    std::memset(field, 'Z', sizeof field);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), sizeof field));
    return DescriptionFromField(field);
}

TEST(DescriptionFromFieldTest, StaysWithinTheField)
{
    // The length is given because the constructor would otherwise stop at the first null: 23
    // characters of name, the null and 4 of junk make 28.
    EXPECT_EQ(FieldText(std::string("NVIDIA GeForce GTX 1080\0junk", 28)), "NVIDIA GeForce GTX 1080");
    EXPECT_EQ(FieldText(std::string(1, '\0')), "");
    // Bytes above 0x7F come through unchanged; nothing is converted or dropped.
    EXPECT_EQ(FieldText(std::string("Carte \xE9\xFF\x80\0", 10)), "Carte \xE9\xFF\x80");

    // The longest text that fits: 511 characters and the terminator fill the 512 bytes.
    std::string longest(511, 'a');
    EXPECT_EQ(FieldText(longest + '\0'), longest);
    // No terminator anywhere in the field: the last byte is not text.
    EXPECT_EQ(FieldText(std::string(512, 'b')), std::string(511, 'b'));
    // Without its terminator the text leaves the last byte as the filler 'Z', which is dropped
    // like the last 'b' above.
    EXPECT_EQ(FieldText(longest), longest);
}

struct DpiCase {
    DWORD major;
    DWORD minor;
    bool shcore;
    DpiAwarenessCall call;
};

TEST(ChooseDpiAwarenessCallTest, ShcoreFromWindows81ElseTheOldCall)
{
    // Major and minor are compared as a pair: 10.0 is later than 6.3 although its minor number is
    // lower. From 6.3 on, shcore must also be present, or the old call is used; 6.0 and 6.2 use
    // the old call regardless, and 5.1 gets none even with shcore.
    const DpiCase cases[] = {
        {10, 0, true, DpiAwarenessCall::SystemDpiShcore},
        {6, 3, true, DpiAwarenessCall::SystemDpiShcore},
        {6, 3, false, DpiAwarenessCall::SystemDpiLegacy},
        {10, 0, false, DpiAwarenessCall::SystemDpiLegacy},
        {6, 2, true, DpiAwarenessCall::SystemDpiLegacy},
        {6, 0, false, DpiAwarenessCall::SystemDpiLegacy},
        {5, 1, true, DpiAwarenessCall::None},
    };
    for (const DpiCase& c : cases)
        EXPECT_EQ(ChooseDpiAwarenessCall(c.major, c.minor, c.shcore), c.call) << c.major << "." << c.minor;
}

}  // namespace
