// Windows placed where the player can reach them: wholly on the work area of
// the monitor they belong to.
#include "core/core.h"
#include <algorithm>

namespace {

// Start of a span of length size moved the least distance into [low, high];
// a span longer than that starts at low.
LONG KeepSpanInside(LONG start, LONG size, LONG low, LONG high)
{
    if (start + size > high)
        start = high - size;
    // This check runs last, so the low edge wins when the span is too long: size 500 in [0, 400]
    // from 50 first becomes -100, then 0.
    if (start < low)
        start = low;
    return start;
}

// Gap between two spans, 0 where they meet or overlap.
LONG SpanGap(LONG start, LONG end, LONG otherStart, LONG otherEnd)
{
    if (end < otherStart)
        return otherStart - end;
    if (otherEnd < start)
        return start - otherEnd;
    return 0;
}

LONG OverlapArea(RECT a, RECT b)
{
    RECT common;
    // An empty rectangle intersects nothing, so a window of no size is matched by distance alone.
    if (!IntersectRect(&common, &a, &b))
        return 0;
    return (common.right - common.left) * (common.bottom - common.top);
}

bool LiesWithin(RECT inner, RECT outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

LONG Width(RECT r) { return r.right - r.left; }
LONG Height(RECT r) { return r.bottom - r.top; }

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info = {};
    // GetMonitorInfoW fails unless the size is filled in first.
    info.cbSize = sizeof info;
    if (monitorCalls.getMonitorInfo(handle, &info))
        reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back({info.rcMonitor, info.rcWork});
    // Returning TRUE even after a failed query keeps the enumeration going; that monitor is just
    // left out.
    return TRUE;
}

}  // namespace

MonitorCalls monitorCalls = {EnumDisplayMonitors, GetMonitorInfoW};

std::vector<MonitorArea> MonitorAreas()
{
    std::vector<MonitorArea> monitors;
    // The callback runs before this call returns, so it can safely be given the address of a local
    // list.
    monitorCalls.enumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

RECT WorkAreaFor(RECT wanted, const std::vector<MonitorArea>& monitors)
{
    const MonitorArea* chosen = nullptr;
    LONG largestOverlap = 0;
    LONGLONG smallestDistance = 0;
    for (const MonitorArea& area : monitors) {
        LONG overlap = OverlapArea(wanted, area.monitor);
        // Held in 64 bits because the squares outgrow a LONG: a gap of 50000 gives 2500000000.
        LONGLONG across = SpanGap(wanted.left, wanted.right, area.monitor.left, area.monitor.right);
        LONGLONG down = SpanGap(wanted.top, wanted.bottom, area.monitor.top, area.monitor.bottom);
        LONGLONG distance = across * across + down * down;
        // Any overlap wins over nearness; the first of equals stays.
        if (!chosen || overlap > largestOverlap || (!largestOverlap && !overlap && distance < smallestDistance)) {
            chosen = &area;
            largestOverlap = overlap;
            smallestDistance = distance;
        }
    }
    // With no monitors the rectangle is its own work area, so callers leave it where it is.
    return chosen ? chosen->work : wanted;
}

RECT KeepOnWorkArea(RECT wanted, RECT workArea)
{
    LONG width = Width(wanted);
    LONG height = Height(wanted);
    LONG left = KeepSpanInside(wanted.left, width, workArea.left, workArea.right);
    LONG top = KeepSpanInside(wanted.top, height, workArea.top, workArea.bottom);
    return {left, top, left + width, top + height};
}

SideBySide PlaceBesideOwner(RECT owner, SIZE window, const std::vector<MonitorArea>& monitors)
{
    RECT atCorner = {owner.right, owner.top, owner.right + window.cx, owner.top + window.cy};
    RECT windowWork = WorkAreaFor(atCorner, monitors);
    if (LiesWithin(atCorner, windowWork))
        return {owner, atCorner};
    // Both as one block, kept on the owner's work area where it fits there.
    RECT ownerWork = WorkAreaFor(owner, monitors);
    // Example on a work area 1920 wide: an owner at 1400 to 1800 and a window 300 wide make a
    // block from 1400 to 2100. It moves left by 180, giving the owner 1220 to 1620 and the window
    // 1620 to 1920.
    RECT pair = {owner.left, owner.top, atCorner.right, owner.top + std::max(Height(owner), window.cy)};
    if (Width(pair) <= Width(ownerWork) && Height(pair) <= Height(ownerWork)) {
        RECT placed = KeepOnWorkArea(pair, ownerWork);
        RECT movedOwner = {placed.left, placed.top, placed.left + Width(owner), placed.top + Height(owner)};
        RECT beside = {movedOwner.right, placed.top, placed.right, placed.top + window.cy};
        return {movedOwner, beside};
    }
    // The block is too large, so the owner stays put and the window alone is pushed back, even if
    // it then covers part of the owner.
    return {owner, KeepOnWorkArea(atCorner, windowWork)};
}

void MoveOntoWorkArea(HWND window)
{
    RECT wanted = {};
    if (!GetWindowRect(window, &wanted))
        return;
    RECT placed = KeepOnWorkArea(wanted, WorkAreaFor(wanted, MonitorAreas()));
    // The size never changes, so comparing the corner is enough to skip a needless move.
    if (placed.left != wanted.left || placed.top != wanted.top)
        MoveWindowTo(window, placed);
}

void MoveWindowTo(HWND window, RECT place)
{
    // The flags make the call ignore the zero size and the null insert-after handle, and leave
    // activation unchanged.
    SetWindowPos(window, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
