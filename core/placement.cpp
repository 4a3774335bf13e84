// Windows placed where the player can reach them: wholly on the work area of
// the monitor they belong to.
#include "core/core.h"

namespace {

// Start of a span of length size moved the least distance into [low, high];
// a span longer than that starts at low.
LONG KeepSpanInside(LONG start, LONG size, LONG low, LONG high)
{
    if (start + size > high)
        start = high - size;
    if (start < low)
        start = low;
    return start;
}

}  // namespace

RECT KeepOnWorkArea(RECT wanted, RECT workArea)
{
    LONG width = wanted.right - wanted.left;
    LONG height = wanted.bottom - wanted.top;
    LONG left = KeepSpanInside(wanted.left, width, workArea.left, workArea.right);
    LONG top = KeepSpanInside(wanted.top, height, workArea.top, workArea.bottom);
    return {left, top, left + width, top + height};
}

void MoveOntoWorkArea(HWND window, HWND monitorHolder)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(monitorHolder, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    RECT wanted = {};
    if (!GetWindowRect(window, &wanted))
        return;
    RECT placed = KeepOnWorkArea(wanted, monitor.rcWork);
    if (placed.left != wanted.left || placed.top != wanted.top)
        SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
