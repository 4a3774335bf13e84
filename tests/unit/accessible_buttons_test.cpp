// What a screen reader is told of the main window's picture buttons.
#include "launcher/launcher.h"
#include <oleacc.h>
#include <gtest/gtest.h>

namespace {

TEST(PictureButtonState, SaysWhichButtonIsLitFocusedOrInert)
{
    struct Case {
        const char* what;
        bool enabled;
        bool lit;
        bool focused;
        LONG state;
    };
    const Case cases[] = {
        {"at rest", true, false, false, STATE_SYSTEM_FOCUSABLE},
        {"lit by the pointer", true, true, false, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HOTTRACKED},
        {"lit by the keys", true, true, true, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED},
        {"focused while the pointer lights another", true, false, true, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED},
        // An inert Options never lights up and the keys pass it by.
        {"inert", false, false, false, STATE_SYSTEM_UNAVAILABLE},
        {"inert under the pointer", false, true, false, STATE_SYSTEM_UNAVAILABLE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureButtonState(c.enabled, c.lit, c.focused), c.state) << c.what;
}

}  // namespace
