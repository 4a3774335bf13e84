// A held key acts on in the window that its first press reached, and in no
// other: a row of key-downs, each with the window that it reached.
#include "launcher/launcher.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Made-up handles, distinct and not null, since the cases only need to tell one window from
// another.
HWND const mainWindowHere = reinterpret_cast<HWND>(0x10);
HWND const optionsHere = reinterpret_cast<HWND>(0x20);
HWND const sheetHere = reinterpret_cast<HWND>(0x30);

struct KeyDown {
    WPARAM key;
    bool repeated;
    HWND window;
    bool acts;
};

// The key-downs of a case share one record of held keys, so their order matters: what a repeat
// does depends on the presses before it.
struct HeldKeyCase {
    const char* what;
    std::vector<KeyDown> keyDowns;
};

// In the second case Enter is first recorded for the main window, so its repeat in Options is
// ignored; the new press moves the record to Options, and the next repeat acts. In the fifth,
// pressing Space leaves Enter's window as it was.
const HeldKeyCase heldKeyCases[] = {
    {"Enter held on the main window opens Options; its repeats do not reach Options",
     {{VK_RETURN, false, mainWindowHere, true}, {VK_RETURN, true, optionsHere, false},
      {VK_RETURN, true, optionsHere, false}}},
    {"a new press in Options acts there, and so do its repeats",
     {{VK_RETURN, false, mainWindowHere, true}, {VK_RETURN, true, optionsHere, false},
      {VK_RETURN, false, optionsHere, true}, {VK_RETURN, true, optionsHere, true}}},
    {"repeats in the window of the first press act (the main window ignores them itself)",
     {{VK_SPACE, false, mainWindowHere, true}, {VK_SPACE, true, mainWindowHere, true}}},
    {"Escape held in the sheet closes it; its repeats do not close Options",
     {{VK_ESCAPE, false, sheetHere, true}, {VK_ESCAPE, true, optionsHere, false}}},
    {"each key has its own first press",
     {{VK_RETURN, false, optionsHere, true}, {VK_SPACE, false, sheetHere, true}, {VK_RETURN, true, optionsHere, true},
      {VK_SPACE, true, optionsHere, false}}},
    {"a repeat with no first press seen does not act",
     {{VK_SPACE, true, optionsHere, false}}},
    {"other keys always act, held or not: Tab, the arrows",
     {{VK_TAB, false, mainWindowHere, true}, {VK_TAB, true, optionsHere, true}, {VK_DOWN, true, sheetHere, true}}},
};

TEST(HeldKeys, ActOnlyInTheWindowThatTheirFirstPressReached)
{
    for (const HeldKeyCase& c : heldKeyCases) {
        // Starts empty for each case, or a press from one case could answer for a repeat in the
        // next.
        HeldKeys held = {};
        int at = 0;
        for (const KeyDown& down : c.keyDowns)
            EXPECT_EQ(KeyDownActs(held, down.key, down.repeated, down.window), down.acts) << c.what << ", key-down " << at++;
    }
}

}  // namespace
