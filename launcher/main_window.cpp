// The borderless artwork window with its picture buttons.
#include "launcher/launcher.h"
#include "hardware/hardware.h"
#include "install/install.h"
#include "options/options.h"
#include "resources/resource.h"
#include "build_config.h"
#include <windowsx.h>

HWND mainWindow;

namespace {

// Children that a pointer position can hit: skip invisible, disabled and transparent ones.
const UINT childSearch = CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT;

ImageButton playButton;
ImageButton optionsButton;
ImageButton techSupportButton;
ImageButton exitButton;
ImageButton* const buttons[] = {&playButton, &optionsButton, &techSupportButton, &exitButton};

HBITMAP LoadArtwork(int id)
{
    return static_cast<HBITMAP>(LoadImageW(launcherInstance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                           LR_CREATEDIBSECTION));
}

void ShowPicture(HWND control, HBITMAP picture)
{
    SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

void ShowBackground()
{
    HWND background = GetDlgItem(mainWindow, IDC_BACKGROUND);
    ShowPicture(background, LoadArtwork(IDB_BACKGROUND));
    SetWindowPos(background, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE);
}

void CentreOnScreen()
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    SetWindowPos(mainWindow, nullptr, (desktop.right - 835) / 2, (desktop.bottom - 400) / 2, 835, 400,
                 SWP_NOZORDER);
    // A screen smaller than the window shows its top-left part, Play and Options included.
    MoveOntoWorkArea(mainWindow, mainWindow);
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
    // A missing install path starts its registration instead.
    if (InstallPathKnown() && OpenOptionsDialog(mainWindow))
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

void OnLeftButtonDown(HWND window, LPARAM position)
{
    // The system's move loop lets the whole window be dragged; it returns on release.
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    // Wine lets the click raise this window over the Options dialog that it
    // owns, where the player could no longer reach it: hand the dialog back.
    if (optionsDialogOpen)
        SetActiveWindow(optionsDialog);
    // Client coordinates move with the window, so the pressed button still acts.
    HWND child = ChildAt(window, position);
    switch (ClickActionFor(child ? GetDlgCtrlID(child) : 0, optionsDialogOpen)) {
    case ClickAction::Play: PlayGame(); break;
    case ClickAction::Options: OnOptionsClicked(); break;
    case ClickAction::DataFiles: InstallPathKnown(); break;
    case ClickAction::Exit: PostQuitMessage(0); break;
    case ClickAction::TechSupport: OpenSupportPage(); break;
    case ClickAction::None: break;
    }
    UpdateWindow(window);
}

}  // namespace

ImageButton CreateImageButton(int controlId, int normalPicture, int highlightPicture, int top)
{
    ImageButton button = {};
    button.normalImage = LoadArtwork(normalPicture);
    button.highlightImage = LoadArtwork(highlightPicture);
    button.control = button.hoverControl = GetDlgItem(mainWindow, controlId);
    // A missing picture leaves the control empty.
    ShowPicture(button.control, button.normalImage);
    SetWindowPos(button.control, HWND_TOP, 560, top, 0, 0, SWP_NOSIZE);
    button.enabled = true;
    return button;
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

void UpdateButtonHover(HWND target)
{
    if (optionsDialogOpen)
        return;
    for (ImageButton* button : buttons) {
        ButtonPicture picture = ChooseButtonPicture(*button, target);
        if (picture.image) {
            ShowPicture(button->hoverControl, picture.image);
            button->state = picture.state;
        }
    }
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
        UpdateButtonHover(nullptr);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEMOVE: UpdateButtonHover(ChildAt(window, lParam)); return 0;
    // The second click of a double-click arrives as its own message.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnLeftButtonDown(window, lParam); return 0;
    default: return 0;
    }
}

void CreateMainWindow()
{
    if (AcquireSingleInstance()) {
        PostQuitMessage(0);
        return;
    }
    mainWindow = CreateDialogParamW(launcherInstance, MAKEINTRESOURCEW(IDD_MAIN_WINDOW), nullptr, MainWindowProc, 0);
    SetWindowTextW(mainWindow, FullTitle().c_str());
    SetDlgItemTextW(mainWindow, IDC_STATUS_LINE, L"");

    // Without the player's INI files in place nothing is detected or saved.
    bool settingsInPlace = InstallPathKnown() && !iniProvisioningFailed;
    messageBoxOwner = mainWindow;

    ShowBackground();
    CentreOnScreen();

    ArtworkSet artwork = SelectLanguage(StartSteamAndGetLanguage());
    playButton = CreateImageButton(IDC_PLAY, artwork.play[0], artwork.play[1], 25);
    optionsButton = CreateImageButton(IDC_OPTIONS, artwork.options[0], artwork.options[1], 75);
    techSupportButton = CreateImageButton(IDC_TECH_SUPPORT, artwork.techSupport[0], artwork.techSupport[1], 125);
    exitButton = CreateImageButton(IDC_EXIT, artwork.exit[0], artwork.exit[1], 175);
    if (!settingsInPlace)
        optionsButton.enabled = false;

    UpdateWindow(mainWindow);
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    InvalidateRect(mainWindow, nullptr, FALSE);

    // Shown first, so that the detection's messages belong to a visible window.
    OpenGraphicsAccess();
    if (settingsInPlace && HardwareChanged())
        AutoDetect();
    CloseGraphicsAccess();
}
