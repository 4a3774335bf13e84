// One press, one action: a held key goes on acting only in the window that
// its first press reached, and no key goes to a control that cannot be seen.
#include "launcher/launcher.h"
#include <iterator>

namespace {

// The keys that press, tick and close.
const WPARAM actingKeys[] = {VK_RETURN, VK_SPACE, VK_ESCAPE};

HeldKeys heldKeys;
HHOOK dialogKeyHook;

// Message boxes run a loop of their own; the dialog manager of each box
// asks this hook about every message before it acts on one.
LRESULT CALLBACK DialogKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_DIALOGBOX && !KeyGoesOn(*reinterpret_cast<const MSG*>(lParam)))
        return 1;
    return CallNextHookEx(dialogKeyHook, code, wParam, lParam);
}

}  // namespace

bool KeyDownActs(HeldKeys& held, WPARAM key, bool repeated, HWND window)
{
    for (size_t i = 0; i < std::size(actingKeys); ++i) {
        if (actingKeys[i] != key)
            continue;
        if (!repeated)
            held.window[i] = window;
        return held.window[i] == window;
    }
    return true;
}

bool KeyGoesOn(const MSG& message)
{
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
        return true;
    // The page that the sheet has just hidden, or a window that closed after
    // a controller's step had been posted to it.
    if (message.hwnd && !IsWindowVisible(message.hwnd))
        return false;
    if (message.message != WM_KEYDOWN)
        return true;
    bool repeated = (message.lParam & (1 << 30)) != 0;
    return KeyDownActs(heldKeys, message.wParam, repeated, GetAncestor(message.hwnd, GA_ROOT));
}

void WatchHeldKeys()
{
    dialogKeyHook = SetWindowsHookExW(WH_MSGFILTER, DialogKeyHook, nullptr, GetCurrentThreadId());
}
