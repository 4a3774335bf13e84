// Direct3D 9 loaded for a span, the primary adapter and its description.
#include "hardware/hardware.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(GraphicsAccessTest, EachSpanLoadsAndUnloadsDirect3D)
{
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
        EXPECT_EQ(GetAdapterDescription(0), "");
    }
}

TEST(GraphicsAccessTest, WinesAdapterIsPrimaryAndNamed)
{
    OpenGraphicsAccess();
    int adapter = FindPrimaryAdapter();
    EXPECT_EQ(adapter, 0);
    EXPECT_EQ(GetAdapterDescription(adapter), GetAdapterDescription(0));
    EXPECT_EQ(GetAdapterDescription(noAdapter), "");
    CloseGraphicsAccess();
}

struct PrimaryCase {
    std::vector<DWORD> stateFlags;
    int adapter;
};

TEST(FirstPrimaryDeviceTest, TakesTheFirstDeviceFlaggedPrimary)
{
    const DWORD attached = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
    const DWORD primary = DISPLAY_DEVICE_PRIMARY_DEVICE;
    const PrimaryCase cases[] = {
        {{attached | primary}, 0},
        {{attached, attached | primary}, 1},
        {{0, primary, primary}, 1},
        {{attached, attached}, noAdapter},
        {{}, noAdapter},
    };
    for (const PrimaryCase& c : cases)
        EXPECT_EQ(FirstPrimaryDevice(c.stateFlags), c.adapter) << c.stateFlags.size() << " devices";
}

std::string FieldText(const std::string& bytes)
{
    char field[MAX_DEVICE_IDENTIFIER_STRING];
    std::memset(field, 'Z', sizeof field);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), sizeof field));
    return DescriptionFromField(field);
}

TEST(DescriptionFromFieldTest, StaysWithinTheField)
{
    EXPECT_EQ(FieldText(std::string("NVIDIA GeForce GTX 1080\0junk", 28)), "NVIDIA GeForce GTX 1080");
    EXPECT_EQ(FieldText(std::string(1, '\0')), "");
    EXPECT_EQ(FieldText(std::string("Carte \xE9\xFF\x80\0", 10)), "Carte \xE9\xFF\x80");

    std::string longest(511, 'a');
    EXPECT_EQ(FieldText(longest + '\0'), longest);
    // No terminator anywhere in the field: the last byte is not text.
    EXPECT_EQ(FieldText(std::string(512, 'b')), std::string(511, 'b'));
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
