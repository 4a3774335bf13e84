// Both pages of the Advanced Options sheet: every control edits its field of
// the advanced settings at once.
#include "advanced/advanced.h"
#include "core/core.h"
#include "resources/resource.h"
#include <commctrl.h>

namespace {

void OnComboCommand(const AdvancedCombo& combo, HWND control, WORD notification)
{
    if (notification != CBN_SELCHANGE)
        return;
    advancedSettings.*combo.field = static_cast<unsigned>(GetSelectedRowData(control));
    MarkAdvancedFieldChanged(combo.fieldId);
}

// The box ticks itself (auto check box); the switch follows each click.
void OnCheckBoxCommand(const AdvancedCheckBox& box)
{
    advancedSettings.*box.field = !(advancedSettings.*box.field);
    MarkAdvancedFieldChanged(box.fieldId);
}

void OnCommand(WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    if (const AdvancedCombo* combo = FindAdvancedCombo(id))
        OnComboCommand(*combo, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    else if (const AdvancedCheckBox* box = FindAdvancedCheckBox(id))
        OnCheckBoxCommand(*box);
}

void OnNotify(const NMHDR* header)
{
    // The sheet's OK and its close box.
    if (header->code == PSN_APPLY || header->code == PSN_RESET)
        CloseAdvancedSheet();
}

// Every scroll notification, so the field follows the thumb while it is
// dragged; a click that leaves the thumb where it was changes nothing, and a
// slider without a range never writes.
void OnSliderScroll(HWND slider)
{
    if (!IsWindowEnabled(slider))
        return;
    for (int id : advancedSliderIds) {
        if (slider != FindAdvancedControl(id))
            continue;
        SliderRange range = {static_cast<unsigned>(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0)),
                             static_cast<unsigned>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0)), true};
        unsigned position = ClampSliderPosition(static_cast<unsigned>(SendMessageW(slider, TBM_GETPOS, 0, 0)), range);
        SendMessageW(slider, TBM_SETPOS, TRUE, static_cast<LPARAM>(position));
        if (SliderMoved(id, position)) {
            SetSliderField(advancedSettings, id, position);
            MarkAdvancedFieldChanged(SliderField(id));
        }
        return;
    }
}

// A closed sheet is hidden, not destroyed: what was posted to its pages
// before it closed (a controller's step) changes nothing, here or in the
// sheet opened since.
bool OfOpenSheet(HWND page)
{
    return advancedSheetOpen && GetParent(page) == advancedSheet;
}

}  // namespace

INT_PTR CALLBACK AdvancedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!OfOpenSheet(page))
        return 0;
    switch (message) {
    case WM_COMMAND: OnCommand(wParam, lParam); break;
    case WM_NOTIFY: OnNotify(reinterpret_cast<const NMHDR*>(lParam)); break;
    case WM_HSCROLL: if (lParam) OnSliderScroll(reinterpret_cast<HWND>(lParam)); break;
    case WM_DESTROY: advancedSheetOpen = false; break;
    }
    return 0;
}
