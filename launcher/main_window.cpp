// The borderless artwork window with its picture buttons.
#include "launcher/launcher.h"
#include "hardware/hardware.h"
#include "install/install.h"
#include "options/options.h"
#include "resources/resource.h"
#include "build_config.h"
#include <windowsx.h>
#include <algorithm>
#include <iterator>

HWND mainWindow;

namespace {

// Children that a pointer position can hit: skip invisible, disabled and transparent ones.
const UINT childSearch = CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT;

// The picture buttons from top to bottom: the control, its pictures in the
// player's artwork, its top at 96 DPI and the name a screen reader gives it.
struct ButtonRow {
    int controlId;
    int (ArtworkSet::*pictures)[2];
    LONG top;
    unsigned name;
};
const ButtonRow buttonRows[] = {
    {IDC_PLAY, &ArtworkSet::play, 25, IDS_PLAY_BUTTON},
    {IDC_OPTIONS, &ArtworkSet::options, 75, IDS_OPTIONS_BUTTON},
    {IDC_TECH_SUPPORT, &ArtworkSet::techSupport, 125, IDS_TECH_SUPPORT_BUTTON},
    {IDC_EXIT, &ArtworkSet::exit, 175, IDS_EXIT_BUTTON},
};
const int buttonCount = static_cast<int>(std::size(buttonRows));
ImageButton buttons[buttonCount];

// The one highlight of the pointer and the keys: the control under the
// pointer or the button that a key lit. A repaint puts out the pointer's
// until the pointer moves again, never the keys'.
HWND litControl;
bool litByKeys;
POINT lastPointer = {-32768, -32768};

// A screen reader's press of a button, taken from the queue as a click is.
constexpr UINT readerPressMessage = WM_APP + 1;
// The static controls' own procedure, behind the buttons' one answer of their own.
WNDPROC staticControlProc;

// The DPI that the artwork is drawn for; 96 shows it as stored.
unsigned windowDpi = 96;

// The stored picture drawn at size: as it is where that is its own size,
// else stretched smoothly into a new section once (the stored one goes).
HBITMAP ScaledArtwork(HBITMAP stored, SIZE size)
{
    BITMAP source = {};
    if (!stored || !GetObjectW(stored, sizeof source, &source) ||
        (source.bmWidth == size.cx && source.bmHeight == size.cy))
        return stored;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP scaled = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!scaled)
        return stored;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ fromBefore = SelectObject(from, stored);
    HGDIOBJ toBefore = SelectObject(to, scaled);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
    SelectObject(from, fromBefore);
    SelectObject(to, toBefore);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(stored);
    return scaled;
}

// A picture of the artwork, drawn to fill place at the window's DPI: from
// the set that suits the DPI, or the next one where that does not decode.
HBITMAP LoadArtwork(int id, RECT place)
{
    for (const ArtworkChoice& choice : ArtworkSetsFor(windowDpi)) {
        if (HBITMAP stored = DecodeArtworkPicture(id, choice.percent))
            return ScaledArtwork(stored, {place.right - place.left, place.bottom - place.top});
    }
    return nullptr;
}

void ShowPicture(HWND control, HBITMAP picture)
{
    SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

// The system's DPI, lowered where the window would not fit the work area of
// the screen it is centred on.
unsigned ChooseWindowDpi()
{
    HDC screen = GetDC(nullptr);
    unsigned systemDpi = static_cast<unsigned>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT work = WorkAreaFor(desktop, MonitorAreas());
    return ArtworkDpi(systemDpi, {work.right - work.left, work.bottom - work.top});
}

void ShowBackground()
{
    HWND background = GetDlgItem(mainWindow, IDC_BACKGROUND);
    RECT place = ScaleForDpi(windowArtwork, windowDpi);
    ShowPicture(background, LoadArtwork(IDB_BACKGROUND, place));
    SetWindowPos(background, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE);
}

void CentreOnScreen()
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT size = ScaleForDpi(windowArtwork, windowDpi);
    SetWindowPos(mainWindow, nullptr, (desktop.right - size.right) / 2, (desktop.bottom - size.bottom) / 2,
                 size.right, size.bottom, SWP_NOZORDER);
    // A screen smaller than the window shows its top-left part, Play and Options included.
    MoveOntoWorkArea(mainWindow);
}

HWND ChildAt(HWND window, LPARAM position)
{
    POINT point = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    return ChildWindowFromPointEx(window, point, childSearch);
}

void OpenSupportPage()
{
    ShellExecuteW(nullptr, L"open", SUPPORT_PAGE_URL, nullptr, nullptr, SW_SHOW);
}

void OnOptionsClicked()
{
    BeginPlayerAction();
    // A missing install path starts its registration instead. Without the
    // player's files in place Options stays shut for a click as for the keys,
    // so that no OK writes a prefs file without the shipped keys.
    if (InstallPathKnown() && !iniProvisioningFailed && OpenOptionsDialog(mainWindow))
        optionsDialogOpen = true;
}

void OnActivate(HWND window)
{
    UpdateWindow(window);
    InvalidateRect(window, nullptr, FALSE);
}

INT_PTR OnCtlColorStatic(HDC context, HWND control)
{
    if (GetDlgCtrlID(control) != IDC_STATUS_LINE)
        return 0;
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    SetTextColor(context, RGB(200, 200, 200));
    SetBkMode(context, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
}

void ActOnButton(int controlId)
{
    switch (ClickActionFor(controlId, optionsDialogOpen)) {
    case ClickAction::Play: PlayGame(); break;
    case ClickAction::Options: OnOptionsClicked(); break;
    case ClickAction::DataFiles: InstallPathKnown(); break;
    case ClickAction::Exit: PostQuitMessage(0); break;
    case ClickAction::TechSupport: OpenSupportPage(); break;
    case ClickAction::None: break;
    }
}

// The lit button; -1 when none is lit or the pointer is over the inert Options.
int LitButton()
{
    for (int i = 0; i < buttonCount; ++i) {
        if (litControl && buttons[i].hoverControl == litControl && buttons[i].enabled)
            return i;
    }
    return -1;
}

// The keyboard focus follows the keys' light, so that a screen reader says
// the lit button. Where the focus is there already (the pointer lit another
// in between), the reader is told again.
void FocusLitButton(HWND control)
{
    if (GetFocus() == control)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, control, OBJID_CLIENT, CHILDID_SELF);
    else
        SetFocus(control);
}

void LightNextButton(int step)
{
    if (optionsDialogOpen)
        return;
    bool enabled[buttonCount];
    for (int i = 0; i < buttonCount; ++i)
        enabled[i] = buttons[i].enabled;
    int next = NextLitButton(LitButton(), step, enabled, buttonCount);
    if (next < 0)
        return;
    litByKeys = true;
    UpdateButtonHover(buttons[next].hoverControl);
    FocusLitButton(buttons[next].control);
}

void PressButton(int controlId)
{
    ActOnButton(controlId);
    UpdateWindow(mainWindow);
}

void PressLitButton()
{
    int lit = LitButton();
    if (lit >= 0)
        PressButton(GetDlgCtrlID(buttons[lit].control));
}

// A reader asks each button for its object; it gets the launcher's own.
LRESULT CALLBACK PictureButtonProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        if (LRESULT answer = AnswerPictureButtonObject(control, wParam))
            return answer;
    }
    return CallWindowProcW(staticControlProc, control, message, wParam, lParam);
}

// The button answers a reader itself. Its name is its window text too, for
// whatever reads it there; set past the static control, which would take a
// text for the name of a picture to show.
void OpenToReaders(HWND control, unsigned name)
{
    DefWindowProcW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(LoadLocalizedString(name)));
    if (auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PictureButtonProc))))
        staticControlProc = previous;
}

void OnMouseMove(HWND window, LPARAM position)
{
    POINT point = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ClientToScreen(window, &point);
    // The system repeats the last position when what lies under the pointer
    // changes (a window closing over it): no move, so the keys keep the light.
    bool moved = point.x != lastPointer.x || point.y != lastPointer.y;
    lastPointer = point;
    if (optionsDialogOpen || (litByKeys && !moved))
        return;
    litByKeys = false;
    UpdateButtonHover(ChildAt(window, position));
}

void OnPaint()
{
    UpdateButtonHover(litByKeys ? litControl : nullptr);
}

// Alt+F4 and the taskbar's Close: as Exit, which waits while the Options
// dialog is open; that dialog comes to the front instead. The taskbar's
// Close comes while another program is in front, which the system may keep
// there: the launcher's taskbar button then flashes.
void OnCloseRequested()
{
    if (optionsDialogOpen && !SetForegroundWindow(optionsDialog)) {
        FLASHWINFO flash = {sizeof flash, mainWindow, FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
    }
    ActOnButton(IDC_EXIT);
}

void OnActivateApp(HWND window, bool active)
{
    if (active)
        StartControllerPolling(window);
    else
        StopControllerPolling();
}

// The second click of a double-click only drags and keeps Options in
// front: the first one has acted.
void OnLeftButtonDown(HWND window, LPARAM position, bool secondClick)
{
    // The system's move loop lets the whole window be dragged; it returns on release.
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    // Wine lets the click raise this window over the Options dialog that it
    // owns, where the player could no longer reach it: hand the dialog back.
    if (optionsDialogOpen)
        SetActiveWindow(optionsDialog);
    // Client coordinates move with the window, so the pressed button still acts.
    HWND child = ChildAt(window, position);
    if (!secondClick)
        ActOnButton(child ? GetDlgCtrlID(child) : 0);
    UpdateWindow(window);
}

}  // namespace

ImageButton CreateImageButton(int controlId, int normalPicture, int highlightPicture, int top)
{
    RECT place = ScaleForDpi({buttonLeft, top, windowArtwork.right, top + buttonHeight}, windowDpi);
    ImageButton button = {};
    button.normalImage = LoadArtwork(normalPicture, place);
    button.highlightImage = LoadArtwork(highlightPicture, place);
    button.control = button.hoverControl = GetDlgItem(mainWindow, controlId);
    // A missing picture leaves the control empty; a picture sizes its control.
    ShowPicture(button.control, button.normalImage);
    SetWindowPos(button.control, HWND_TOP, place.left, place.top, 0, 0, SWP_NOSIZE);
    button.enabled = true;
    return button;
}

RECT ScaleForDpi(RECT at96Dpi, unsigned dpi)
{
    return {MulDiv(at96Dpi.left, dpi, 96), MulDiv(at96Dpi.top, dpi, 96), MulDiv(at96Dpi.right, dpi, 96),
            MulDiv(at96Dpi.bottom, dpi, 96)};
}

unsigned ArtworkDpi(unsigned systemDpi, SIZE workArea)
{
    // Largest DPI at which the whole window fits the work area (rounded down).
    LONG across = workArea.cx * 96 / windowArtwork.right;
    LONG down = workArea.cy * 96 / windowArtwork.bottom;
    LONG fitting = std::min(across, down);
    // Never below 96: a smaller screen shows the window's top-left part, as ever.
    return std::max(96u, std::min(systemDpi, static_cast<unsigned>(std::max(fitting, 0L))));
}

ButtonPicture ChooseButtonPicture(const ImageButton& button, HWND target)
{
    if (!button.enabled)
        return {button.disabledImage, 3};
    if (button.hoverControl == target)
        return {button.highlightImage, 1};
    return {button.normalImage, 0};
}

ClickAction ClickActionFor(int controlId, bool optionsOpen)
{
    if (optionsOpen)
        return ClickAction::None;
    switch (controlId) {
    case IDC_PLAY: return ClickAction::Play;
    case IDC_OPTIONS: return ClickAction::Options;
    case IDC_DATA_FILES: return ClickAction::DataFiles;
    case IDC_EXIT: return ClickAction::Exit;
    case IDC_TECH_SUPPORT: return ClickAction::TechSupport;
    default: return ClickAction::None;
    }
}

int NextLitButton(int lit, int step, const bool* enabled, int count)
{
    int at = lit >= 0 ? lit : (step > 0 ? -1 : count);
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step + count) % count;
        if (enabled[at])
            return at;
    }
    return -1;
}

bool TakeMainWindowKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !mainWindow ||
        (message.hwnd != mainWindow && !IsChild(mainWindow, message.hwnd)))
        return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // A held key repeats: Enter and Space act on the first press alone.
    bool repeated = (message.lParam & (1 << 30)) != 0;
    switch (message.wParam) {
    case VK_DOWN: LightNextButton(1); return true;
    case VK_UP: LightNextButton(-1); return true;
    case VK_TAB: LightNextButton(shift ? -1 : 1); return true;
    case VK_RETURN:
    case VK_SPACE:
        if (!repeated)
            PressLitButton();
        return true;
    default: return false;
    }
}

void UpdateButtonHover(HWND target)
{
    if (optionsDialogOpen)
        return;
    litControl = target;
    for (ImageButton& button : buttons) {
        ButtonPicture picture = ChooseButtonPicture(button, target);
        if (picture.image) {
            ShowPicture(button.hoverControl, picture.image);
            button.state = picture.state;
        }
    }
}

ReaderButton ButtonForReader(HWND control)
{
    for (int i = 0; i < buttonCount; ++i) {
        if (buttons[i].control == control)
            return {buttonRows[i].name, buttons[i].enabled, LitButton() == i};
    }
    return {};
}

void PressButtonForReader(HWND control)
{
    PostMessageW(mainWindow, readerPressMessage, GetDlgCtrlID(control), 0);
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        ShutdownSteam();
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE: OnActivate(window); return 0;
    case WM_SETFOCUS: SendMessageW(window, WM_ACTIVATE, 0, 0); return 0;
    case WM_PAINT:
        OnPaint();
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEMOVE: OnMouseMove(window, lParam); return 0;
    // The second click of a double-click arrives as its own message.
    case WM_LBUTTONDOWN: OnLeftButtonDown(window, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: OnLeftButtonDown(window, lParam, true); return 0;
    case WM_CLOSE: OnCloseRequested(); return 0;
    case WM_ACTIVATEAPP: OnActivateApp(window, wParam != 0); return 0;
    case WM_TIMER: OnControllerTimer(); return 0;
    case readerPressMessage: PressButton(static_cast<int>(wParam)); return 0;
    default: return 0;
    }
}

bool CreateMainWindow(bool shown)
{
    if (AcquireSingleInstance()) {
        PostQuitMessage(0);
        return false;
    }
    mainWindow = CreateDialogParamW(launcherInstance, MAKEINTRESOURCEW(IDD_MAIN_WINDOW), nullptr, MainWindowProc, 0);
    SetWindowTextW(mainWindow, FullTitle().c_str());
    SetDlgItemTextW(mainWindow, IDC_STATUS_LINE, L"");

    // Without the player's INI files in place nothing is detected or saved.
    bool settingsInPlace = InstallPathKnown() && !iniProvisioningFailed;
    messageBoxOwner = mainWindow;

    windowDpi = ChooseWindowDpi();
    ShowBackground();
    CentreOnScreen();

    ArtworkSet artwork = SelectLanguage(StartSteamAndGetLanguage());
    for (int i = 0; i < buttonCount; ++i) {
        const ButtonRow& row = buttonRows[i];
        const int (&pictures)[2] = artwork.*row.pictures;
        buttons[i] = CreateImageButton(row.controlId, pictures[0], pictures[1], row.top);
        OpenToReaders(buttons[i].control, row.name);
        if (row.controlId == IDC_OPTIONS && !settingsInPlace)
            buttons[i].enabled = false;
    }

    // Shown first, so that the detection's messages belong to a visible window;
    // on the way straight to the game they belong to the hidden one.
    if (shown)
        ShowMainWindow();
    OpenGraphicsAccess();
    if (settingsInPlace && HardwareChanged())
        AutoDetect();
    CloseGraphicsAccess();
    return true;
}

void ShowMainWindow()
{
    UpdateWindow(mainWindow);
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    InvalidateRect(mainWindow, nullptr, FALSE);
}
