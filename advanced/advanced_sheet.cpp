// The Advanced Options sheet: a modeless two-page property sheet beside the
// Options dialog, with a single OK button.
#include "advanced/advanced.h"
#include "core/core.h"
#include "resources/resource.h"
#include <commctrl.h>
#include <cstring>

HWND advancedSheet;
bool advancedSheetOpen;

namespace {

HMODULE commonControls;

// The owner moved to make room for the sheet beside it: where it stood, and
// where it was put. Null owner when the sheet moved nothing.
struct MadeRoom {
    HWND owner;
    RECT before;
    RECT moved;
};
MadeRoom madeRoom;

// The owner goes back when the sheet closes, unless the player has moved it since.
void GiveBackRoom()
{
    RECT now = {};
    if (madeRoom.owner && GetWindowRect(madeRoom.owner, &now) && EqualRect(&now, &madeRoom.moved))
        MoveWindowTo(madeRoom.owner, madeRoom.before);
    madeRoom = {};
}

struct LabelText {
    int controlId;
    unsigned textId;
};

// The detail page's labels and check boxes top to bottom, then the view
// distance page's labels.
const LabelText labelTexts[] = {
    {IDC_SHADOW_QUALITY_LABEL, IDS_SHADOW_QUALITY},
    {IDC_SHADOW_DISTANCE_LABEL, IDS_SHADOW_DISTANCE},
    {IDC_DECAL_QUANTITY_LABEL, IDS_DECAL_QUANTITY},
    {IDC_GODRAYS_QUALITY_LABEL, IDS_GODRAYS_QUALITY},
    {IDC_SCREEN_SPACE_REFLECTIONS, IDS_SCREEN_SPACE_REFLECTIONS},
    {IDC_AMBIENT_OCCLUSION, IDS_AMBIENT_OCCLUSION},
    {IDC_RAIN_OCCLUSION, IDS_RAIN_OCCLUSION},
    {IDC_IMPROVED_SNOW, IDS_IMPROVED_SNOW},
    {IDC_LENS_FLARE, IDS_LENS_FLARE},
    {IDC_RENDER_TARGETS_64BIT, IDS_RENDER_TARGETS_64BIT},
    {IDC_OBJECT_FADE_LABEL, IDS_OBJECT_FADE},
    {IDC_ACTOR_FADE_LABEL, IDS_ACTOR_FADE},
    {IDC_GRASS_FADE_LABEL, IDS_GRASS_FADE},
    {IDC_ITEM_FADE_LABEL, IDS_ITEM_FADE},
    {IDC_LARGE_OBJECT_LABEL, IDS_LARGE_OBJECT_DISTANCE},
    {IDC_DISTANT_DETAIL_LABEL, IDS_DISTANT_OBJECT_DETAIL},
    {IDC_DETAIL_FADE_LABEL, IDS_OBJECT_DETAIL_FADE},
};

PROPSHEETPAGEW PageDescription(int templateId, const wchar_t* title)
{
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE | PSP_USEICONID;
    page.hInstance = launcherInstance;
    page.pszTemplate = MAKEINTRESOURCEW(templateId);
    page.pszIcon = nullptr;
    page.pszTitle = title;
    page.pfnDlgProc = AdvancedPageProc;
    return page;
}

// The only button left is OK, standing where Cancel stood.
void MoveOkOntoCancel(HWND sheet)
{
    HWND cancel = GetDlgItem(sheet, IDCANCEL);
    RECT cancelRect = {};
    GetWindowRect(cancel, &cancelRect);
    POINT corner = {cancelRect.left, cancelRect.top};
    ScreenToClient(sheet, &corner);
    SetWindowPos(GetDlgItem(sheet, IDOK), nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DestroyWindow(cancel);
}

// A tool window's caption is lower than a normal one's: the frame is worked
// out anew, or the normal caption's height stays and shows as a band under
// the tool caption. The client area keeps the size the pages were laid out in.
void MakeToolWindow(HWND sheet)
{
    RECT frame = {};
    GetClientRect(sheet, &frame);
    SetWindowLongPtrW(sheet, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(sheet, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(sheet, GWL_EXSTYLE)));
    SetWindowPos(sheet, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The view distance page's sliders, each with its label.
struct SliderLabel {
    int labelId;
    int sliderId;
};
const SliderLabel sliderLabels[] = {
    {IDC_OBJECT_FADE_LABEL, IDC_OBJECT_FADE},
    {IDC_ACTOR_FADE_LABEL, IDC_ACTOR_FADE},
    {IDC_GRASS_FADE_LABEL, IDC_GRASS_FADE},
    {IDC_ITEM_FADE_LABEL, IDC_ITEM_FADE},
    {IDC_LARGE_OBJECT_LABEL, IDC_LARGE_OBJECT_DISTANCE},
};

// How high a label's text stands as the label draws it: in its font,
// wrapped at word breaks to its width.
int TextHeight(HWND label)
{
    RECT room = {};
    GetClientRect(label, &room);
    wchar_t text[260] = L"";
    GetWindowTextW(label, text, 260);
    HDC context = GetDC(label);
    HGDIOBJ before = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    DrawTextW(context, text, -1, &room, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(context, before);
    ReleaseDC(label, context);
    return room.bottom - room.top;
}

// A trackbar draws its channel at a fixed distance from its top, while a
// label's text grows with the font and the DPI: each label is moved level
// with its slider's channel once its text is in place.
void LevelSliderLabels()
{
    for (const SliderLabel& pair : sliderLabels) {
        HWND label = FindAdvancedControl(pair.labelId);
        HWND slider = FindAdvancedControl(pair.sliderId);
        if (!label || !slider)
            continue;
        HWND page = GetParent(label);
        RECT channel = {}, place = {};
        SendMessageW(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        MapWindowPoints(slider, page, reinterpret_cast<POINT*>(&channel), 2);
        GetWindowRect(label, &place);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
        RECT level = LevelWithChannel(place, TextHeight(label), channel);
        SetWindowPos(label, nullptr, level.left, level.top, level.right - level.left, level.bottom - level.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Where a dialog template keeps the point size of its font, in bytes from its
// start; 0 when it names no font. Old and extended templates alike.
size_t FontSizeOffset(const BYTE* dialogTemplate)
{
    const WORD* words = reinterpret_cast<const WORD*>(dialogTemplate);
    bool extended = words[1] == 0xFFFF;
    DWORD style;
    memcpy(&style, words + (extended ? 6 : 0), sizeof style);
    if (!(style & DS_SETFONT))
        return 0;
    const WORD* at = words + (extended ? 13 : 9);
    // The menu and the window class, each a name or 0xFFFF and a number, then the caption.
    for (int field = 0; field < 3; ++field) {
        if (field < 2 && *at == 0xFFFF) {
            at += 2;
            continue;
        }
        while (*at)
            ++at;
        ++at;
    }
    return reinterpret_cast<const BYTE*>(at) - dialogTemplate;
}

// The sheet lays out its pages in dialog units of its own font. Where the
// system's sheet template takes a larger size than the pages (Chinese and
// Japanese systems do), the tabs come out far larger than the pages' controls
// need; with the pages' size they fit them as in every other language.
void GiveSheetThePagesFontSize(BYTE* sheetTemplate)
{
    HRSRC page = FindResourceW(launcherInstance, MAKEINTRESOURCEW(IDD_ADVANCED_DETAIL), RT_DIALOG);
    const BYTE* pageTemplate = page ? static_cast<const BYTE*>(LockResource(LoadResource(launcherInstance, page))) : nullptr;
    size_t pageSize = pageTemplate ? FontSizeOffset(pageTemplate) : 0;
    size_t sheetSize = FontSizeOffset(sheetTemplate);
    if (pageSize && sheetSize)
        memcpy(sheetTemplate + sheetSize, pageTemplate + pageSize, sizeof(WORD));
}

}  // namespace

void OpenAdvancedSheet(HWND beside)
{
    if (advancedSheetOpen)
        return;
    // The common controls are not among the libraries that Windows always
    // takes from the system folder: loaded from there by hand, and kept, as
    // the sheet and its trackbars stay until the process ends.
    if (!commonControls)
        commonControls = LoadSystemLibrary(L"comctl32.dll");
    auto initCommonControlsEx = LibraryExport<decltype(&InitCommonControlsEx)>(commonControls, "InitCommonControlsEx");
    auto propertySheet = LibraryExport<decltype(&PropertySheetW)>(commonControls, "PropertySheetW");
    // The trackbar class of the view distance page.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    if (initCommonControlsEx)
        initCommonControlsEx(&classes);

    std::wstring detailTitle = LocalizedText(IDS_DETAIL_PAGE);
    std::wstring viewDistanceTitle = LocalizedText(IDS_VIEW_DISTANCE_PAGE);
    PROPSHEETPAGEW pages[2] = {
        PageDescription(IDD_ADVANCED_DETAIL, detailTitle.c_str()),
        PageDescription(IDD_ADVANCED_VIEW_DISTANCE, viewDistanceTitle.c_str()),
    };
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK | PSH_MODELESS;
    header.hwndParent = beside;
    header.hInstance = launcherInstance;
    header.hIcon = nullptr;
    header.pszCaption = L"Advanced Options";
    header.nPages = 2;
    header.nStartPage = 0;
    header.ppsp = pages;
    header.pfnCallback = AdvancedSheetCallback;
    // A sheet that could not be made leaves set-up nothing to find.
    advancedSheet = propertySheet ? reinterpret_cast<HWND>(propertySheet(&header)) : nullptr;

    SetUpAdvancedControls();
    ShowAdvancedSettings();
    PlaceAdvancedSheet(beside);
}

int CALLBACK AdvancedSheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE)
        GiveSheetThePagesFontSize(reinterpret_cast<BYTE*>(lParam));
    if (message != PSCB_INITIALIZED)
        return 0;
    advancedSheet = sheet;
    // Both page windows must exist before set-up looks for their controls.
    PropSheet_SetCurSel(sheet, nullptr, 0);
    PropSheet_SetCurSel(sheet, nullptr, 1);
    PropSheet_SetCurSel(sheet, nullptr, 0);
    MakeToolWindow(sheet);
    MoveOkOntoCancel(sheet);
    return 0;
}

void PlaceAdvancedSheet(HWND beside)
{
    RECT owner = {}, sheet = {};
    if (!GetWindowRect(beside, &owner) || !GetWindowRect(advancedSheet, &sheet))
        return;
    SIZE size = {sheet.right - sheet.left, sheet.bottom - sheet.top};
    SideBySide placed = PlaceBesideOwner(owner, size, MonitorAreas());
    MoveWindowTo(advancedSheet, placed.sheet);
    if (!EqualRect(&placed.owner, &owner)) {
        MoveWindowTo(beside, placed.owner);
        madeRoom = {beside, owner, placed.owner};
    }
}

void LocalizeAdvancedSheet()
{
    SetDlgItemTextW(advancedSheet, IDOK, LoadLocalizedString(IDS_OK));
    for (const LabelText& label : labelTexts)
        SetWindowTextW(FindAdvancedControl(label.controlId), LoadLocalizedString(label.textId));
    LevelSliderLabels();
}

RECT LevelWithChannel(RECT label, int textHeight, RECT channel)
{
    // Halves rounded as one: the text's middle on the channel's, to the pixel.
    LONG top = (channel.top + channel.bottom - textHeight) / 2;
    return {label.left, top, label.right, top + textHeight};
}

void KeepSheetFocusOnShownPage()
{
    HWND focus = GetFocus();
    if (!advancedSheetOpen || !focus || !IsChild(advancedSheet, focus) || IsWindowVisible(focus))
        return;
    // Tab would walk the hidden page, and the dialog manager's search for a
    // shortcut letter that starts there never ends.
    HWND page = PropSheet_GetCurrentPageHwnd(advancedSheet);
    HWND first = page ? GetNextDlgTabItem(page, nullptr, FALSE) : nullptr;
    if (!first)
        first = PropSheet_GetTabControl(advancedSheet);
    SendMessageW(advancedSheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

void CloseAdvancedSheet()
{
    advancedSheetOpen = false;
    // Hidden, not destroyed: the pages may still be handling the sheet's
    // apply or reset notification that brought us here.
    ShowWindow(advancedSheet, SW_HIDE);
    GiveBackRoom();
}
