// A game controller through XInput: its buttons and stick become the steps
// that the keys take in the launcher's windows.
#include "launcher/launcher.h"
#include "advanced/advanced.h"
#include "options/options.h"
#include "resources/resource.h"
#include <commctrl.h>
#include <xinput.h>
#include <cstdlib>

namespace {

// About 20 times a second, and only while one of our windows is in front.
const UINT_PTR pollTimer = 1;
const UINT pollMilliseconds = 50;
const DWORD repeatDelay = 400;
const DWORD repeatInterval = 120;
// A stick steps once it is half way over, and counts as held until it falls
// back into XInput's dead zone, so that a thumb resting near the threshold
// does not step again and again.
const int stickPress = 16384;
const int stickRelease = XINPUT_GAMEPAD_LEFT_THUMB_DEADZONE;
// An empty slot is read again after a second: a controller plugged in is
// seen about then, and the costly call is not made 80 times a second.
const DWORD emptySlotMilliseconds = 1000;

const WORD directionButtons[] = {XINPUT_GAMEPAD_DPAD_UP, XINPUT_GAMEPAD_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_LEFT,
                                 XINPUT_GAMEPAD_DPAD_RIGHT};
const NavigationStep directionSteps[] = {NavigationStep::Up, NavigationStep::Down, NavigationStep::Left,
                                         NavigationStep::Right};

struct ButtonStep {
    WORD button;
    NavigationStep step;
};
const ButtonStep buttonSteps[] = {
    {XINPUT_GAMEPAD_A, NavigationStep::Accept},
    {XINPUT_GAMEPAD_B, NavigationStep::Back},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, NavigationStep::PreviousPage},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, NavigationStep::NextPage},
    {XINPUT_GAMEPAD_START, NavigationStep::Confirm},
};

// Which step of a reading a dialog takes, first to last.
const NavigationStep dialogStepOrder[] = {NavigationStep::Back, NavigationStep::Accept, NavigationStep::Confirm,
                                          NavigationStep::PreviousPage, NavigationStep::NextPage, NavigationStep::Up,
                                          NavigationStep::Down, NavigationStep::Left, NavigationStep::Right};

using GetStateFunction = DWORD(WINAPI*)(DWORD userIndex, XINPUT_STATE* state);
HMODULE xinput;
GetStateFunction getState;
bool xinputMissing;
HWND pollingWindow;
ControllerMemory controllerMemory;
SlotReading slotReadings[padCount];

// The stick's directions as the D-pad's buttons; held tells which were held before.
WORD StickDirections(const PadState& pad, WORD held)
{
    int x = pad.thumbX, y = pad.thumbY;
    const int along[] = {y, -y, -x, x};
    const int across[] = {x, x, y, y};
    WORD directions = 0;
    for (int i = 0; i < 4; ++i) {
        bool tipped = along[i] >= stickPress && along[i] > std::abs(across[i]);
        bool kept = (held & directionButtons[i]) && along[i] > stickRelease;
        if (tipped || kept)
            directions |= directionButtons[i];
    }
    return directions;
}

bool LoadXInput()
{
    if (getState || xinputMissing)
        return getState;
    // Not among the libraries that Windows always takes from the system
    // folder; the older name serves systems without the newer one.
    xinput = LoadSystemLibrary(L"xinput1_4.dll");
    if (!xinput)
        xinput = LoadSystemLibrary(L"xinput9_1_0.dll");
    getState = LibraryExport<GetStateFunction>(xinput, "XInputGetState");
    xinputMissing = !getState;
    return getState;
}

bool OurWindowInFront(HWND front)
{
    return front && GetWindowThreadProcessId(front, nullptr) == GetCurrentThreadId();
}

// Steps go through the message queue, as keys do: the window then handles
// them in its own turn, not inside the timer's, and a box that a step opens
// runs no loop of its own under the timer.
void PostKey(HWND target, WPARAM key)
{
    LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(target, WM_KEYDOWN, key, scan | 1);
    PostMessageW(target, WM_KEYUP, key, scan | 1 | (1 << 30) | (1u << 31));
}

// Moves the focus as Tab and Shift+Tab do, with the focus rectangle shown.
void PostNextControl(HWND dialog, bool previous)
{
    PostMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    PostMessageW(dialog, WM_NEXTDLGCTL, previous, FALSE);
}

void PostSheetPage(int offset)
{
    HWND tabs = PropSheet_GetTabControl(advancedSheet);
    int count = TabCtrl_GetItemCount(tabs);
    if (count <= 0)
        return;
    int page = (TabCtrl_GetCurSel(tabs) + offset + count) % count;
    PostMessageW(advancedSheet, PSM_SETCURSEL, page, 0);
}

void StepOnMainWindow(NavigationStep step)
{
    switch (step) {
    case NavigationStep::Up: PostKey(mainWindow, VK_UP); break;
    case NavigationStep::Down: PostKey(mainWindow, VK_DOWN); break;
    case NavigationStep::Accept: PostKey(mainWindow, VK_RETURN); break;
    default: break;
    }
}

// The Options dialog and the sheet alike; confirm presses the window's OK.
void StepInDialog(HWND dialog, NavigationStep step, bool sheet)
{
    HWND focus = GetFocus();
    if (!focus)
        focus = dialog;
    switch (step) {
    case NavigationStep::Up: PostNextControl(dialog, true); break;
    case NavigationStep::Down: PostNextControl(dialog, false); break;
    case NavigationStep::Left: PostKey(focus, VK_LEFT); break;
    case NavigationStep::Right: PostKey(focus, VK_RIGHT); break;
    case NavigationStep::Accept: PostKey(focus, VK_SPACE); break;
    case NavigationStep::Back: PostKey(focus, VK_ESCAPE); break;
    case NavigationStep::PreviousPage: if (sheet) PostSheetPage(-1); break;
    case NavigationStep::NextPage: if (sheet) PostSheetPage(1); break;
    case NavigationStep::Confirm:
        if (sheet)
            PostMessageW(dialog, PSM_PRESSBUTTON, PSBTN_OK, 0);
        else
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_OK)));
        break;
    }
}

// A message box keeps its own keys: A and B answer it as Enter and Escape.
void StepInMessageBox(HWND box, NavigationStep step)
{
    HWND focus = GetFocus();
    if (!focus)
        focus = box;
    if (step == NavigationStep::Accept)
        PostKey(focus, VK_RETURN);
    else if (step == NavigationStep::Back)
        PostKey(focus, VK_ESCAPE);
}

void TakeSteps(const std::vector<NavigationStep>& steps)
{
    HWND front = GetForegroundWindow();
    if (steps.empty() || !OurWindowInFront(front))
        return;
    if (front == mainWindow) {
        for (NavigationStep step : steps)
            StepOnMainWindow(step);
        return;
    }
    // Steps are posted: a second one would reach the window as the first left it.
    NavigationStep step = DialogStep(steps);
    if (advancedSheetOpen && front == advancedSheet)
        StepInDialog(front, step, true);
    else if (optionsDialogOpen && front == optionsDialog)
        StepInDialog(front, step, false);
    else
        StepInMessageBox(front, step);
}

}  // namespace

std::vector<NavigationStep> NavigationSteps(ControllerMemory& memory, const PadState (&pads)[padCount], DWORD now)
{
    WORD held = 0;
    for (const PadState& pad : pads) {
        if (!pad.connected)
            continue;
        held |= pad.buttons & (XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_LEFT |
                               XINPUT_GAMEPAD_DPAD_RIGHT);
        for (const ButtonStep& button : buttonSteps)
            held |= pad.buttons & button.button;
        held |= StickDirections(pad, memory.held);
    }
    // What is held as the launcher comes to the front was pressed elsewhere
    // (on Steam's Play, say): it does nothing until it is let go.
    if (!memory.primed) {
        memory = {true, held, held, {}};
        return {};
    }
    memory.ignored &= held;
    WORD pressed = held & ~memory.held;
    std::vector<NavigationStep> steps;
    for (int i = 0; i < 4; ++i) {
        WORD bit = directionButtons[i];
        if (pressed & bit) {
            steps.push_back(directionSteps[i]);
            memory.repeatAt[i] = now + repeatDelay;
        } else if ((held & memory.held & bit) && !(memory.ignored & bit) &&
                   static_cast<int>(now - memory.repeatAt[i]) >= 0) {
            steps.push_back(directionSteps[i]);
            // Repeats keep their pace between polls; a late poll steps once, not in a burst.
            memory.repeatAt[i] += repeatInterval;
            if (static_cast<int>(now - memory.repeatAt[i]) >= 0)
                memory.repeatAt[i] = now + repeatInterval;
        }
    }
    for (const ButtonStep& button : buttonSteps) {
        if (pressed & button.button)
            steps.push_back(button.step);
    }
    memory.held = held;
    return steps;
}

NavigationStep DialogStep(const std::vector<NavigationStep>& steps)
{
    for (NavigationStep step : dialogStepOrder) {
        for (NavigationStep taken : steps) {
            if (taken == step)
                return step;
        }
    }
    return steps.front();
}

bool SlotDue(const SlotReading& last, DWORD now)
{
    return !last.read || last.connected || now - last.at >= emptySlotMilliseconds;
}

void StartControllerPolling(HWND window)
{
    if (xinputMissing || pollingWindow)
        return;
    pollingWindow = window;
    controllerMemory = {};
    for (SlotReading& slot : slotReadings)
        slot = {};
    SetTimer(window, pollTimer, pollMilliseconds, nullptr);
}

void StopControllerPolling()
{
    if (!pollingWindow)
        return;
    KillTimer(pollingWindow, pollTimer);
    pollingWindow = nullptr;
}

void OnControllerTimer()
{
    // Loaded at the first tick, after the window has shown.
    if (!LoadXInput()) {
        StopControllerPolling();
        return;
    }
    // Between two of our windows the front may be empty for a moment.
    if (!OurWindowInFront(GetForegroundWindow()))
        return;
    DWORD now = GetTickCount();
    PadState pads[padCount] = {};
    for (DWORD i = 0; i < padCount; ++i) {
        if (!SlotDue(slotReadings[i], now))
            continue;
        XINPUT_STATE state = {};
        bool connected = getState(i, &state) == ERROR_SUCCESS;
        slotReadings[i] = {true, connected, now};
        if (connected)
            pads[i] = {true, state.Gamepad.wButtons, state.Gamepad.sThumbLX, state.Gamepad.sThumbLY};
    }
    TakeSteps(NavigationSteps(controllerMemory, pads, now));
}
