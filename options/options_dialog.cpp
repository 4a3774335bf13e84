// The Options dialog: display settings, quality presets, OK and Cancel.
#include "options/options.h"
#include "advanced/advanced.h"
#include "core/core.h"
#include "hardware/hardware.h"
#include "resources/resource.h"
#include "settings/settings.h"

HWND optionsDialog;
bool optionsDialogOpen;

namespace {

// Set while Default's detection runs: its message boxes dispatch our messages.
bool optionsBusy;
HWND optionsOwner;

struct OptionsLabel {
    int control;
    unsigned text;
};

// The presets are levels 1 to 4, so Very Low and Very High have no button.
const OptionsLabel optionsLabels[] = {
    {IDC_OK, IDS_OK},
    {IDC_CANCEL, IDS_CANCEL},
    {IDC_ASPECT_LABEL, IDS_ASPECT_RATIO},
    {IDC_RESOLUTION_LABEL, IDS_RESOLUTION},
    {IDC_ANTIALIASING_LABEL, IDS_ANTIALIASING},
    {IDC_DETAIL_GROUP, IDS_DETAIL},
    {IDC_PRESET_LOW, IDS_QUALITY_LOW},
    {IDC_PRESET_MEDIUM, IDS_QUALITY_MEDIUM},
    {IDC_PRESET_HIGH, IDS_QUALITY_HIGH},
    {IDC_PRESET_ULTRA, IDS_QUALITY_ULTRA},
    {IDC_PRESET_DEFAULT, IDS_DEFAULT},
    {IDC_ADAPTER_GROUP, IDS_ADAPTER_AND_RESOLUTION},
    {IDC_WINDOWED_MODE, IDS_WINDOWED_MODE},
    {IDC_ADVANCED, IDS_ADVANCED_BUTTON},
    {IDC_BORDERLESS, IDS_BORDERLESS},
};

// Top to bottom, and left to right within a row, as the eye reads the
// dialog: Tab walks it in this order, and a screen reader names each list
// by the label just before it, a group box standing before the labels it
// frames. The template keeps the order it was made in.
const int readingOrder[] = {
    IDC_ADAPTER_GROUP, IDC_ASPECT_LABEL, IDC_ASPECT_LIST, IDC_RESOLUTION_LABEL, IDC_RESOLUTION_LIST,
    IDC_ANTIALIASING_LABEL, IDC_ANTIALIASING_LIST, IDC_DETAIL_GROUP, IDC_PRESET_LOW, IDC_PRESET_MEDIUM,
    IDC_PRESET_HIGH, IDC_PRESET_ULTRA, IDC_PRESET_DEFAULT, IDC_ADVANCED, IDC_WINDOWED_MODE, IDC_BORDERLESS,
    IDC_OK, IDC_CANCEL,
};

// Rows that only widen the antialiasing list's drop-down part to the longest texts.
const unsigned wideningRows[] = {IDS_LIST_OFF, IDS_ANTIALIASING_FXAA, IDS_ANTIALIASING_TAA};

void PutInReadingOrder(HWND dialog)
{
    HWND previous = HWND_TOP;
    for (int id : readingOrder) {
        HWND control = GetDlgItem(dialog, id);
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }
}

void OnClose()
{
    CloseOptionsDialog();
    // The sheet belongs to this dialog and goes with it.
    if (advancedSheetOpen)
        CloseAdvancedSheet();
}

// A refused save leaves the dialog open with the player's edits, to press OK
// again once the file can be written, or Cancel.
void OnOkClicked()
{
    bool written = SaveSettingsFile([] {
        bool display = SaveDisplaySettings();
        return SaveAdvancedSettings() && display;
    });
    if (!written) {
        ShowSettingsNotSaved(CurrentSettingsFile(), LastRefusalError());
        return;
    }
    OnClose();
}

void OnDefaultClicked()
{
    optionsBusy = true;
    AutoDetect();
    optionsBusy = false;
}

void OnAdvancedClicked()
{
    if (advancedSheetOpen)
        CloseAdvancedSheet();
    else
        OpenAdvancedSheet(optionsDialog);
}

void OnWindowedModeClicked(HWND dialog)
{
    ToggleWindowMode();
    bool windowed = !displaySettings.fullScreen;
    EnableWindow(GetDlgItem(dialog, IDC_BORDERLESS), windowed);
    EnableWindow(GetDlgItem(dialog, IDC_ASPECT_LIST), windowed);
    if (!windowed)
        CheckDlgButton(dialog, IDC_BORDERLESS, BST_UNCHECKED);
    RefreshDisplayControls();
}

void OnAntialiasingChosen(HWND dialog)
{
    SetAntialiasing(static_cast<AntialiasingMode>(GetSelectedRowData(GetDlgItem(dialog, IDC_ANTIALIASING_LIST))));
}

void OnResolutionChosen(HWND dialog)
{
    ChooseResolution(GetSelectedRowText(GetDlgItem(dialog, IDC_RESOLUTION_LIST)).c_str());
}

void OnAspectChosen(HWND dialog)
{
    ChooseAspect(static_cast<int>(SendDlgItemMessageW(dialog, IDC_ASPECT_LIST, CB_GETCURSEL, 0, 0)));
    RefreshDisplayControls();
}

void OnCommand(HWND dialog, int control, int notification)
{
    ForgetAdviceGiven();
    bool selectionChanged = notification == CBN_SELCHANGE;
    switch (control) {
    case IDC_OK: OnOkClicked(); break;
    case IDC_CANCEL:
    case IDCANCEL:  // Escape and Alt+F4, through the dialog manager
        OnClose();
        break;
    case IDC_PRESET_LOW: ApplyPreset(1); break;
    case IDC_PRESET_MEDIUM: ApplyPreset(2); break;
    case IDC_PRESET_HIGH: ApplyPreset(3); break;
    case IDC_PRESET_ULTRA: ApplyPreset(4); break;
    case IDC_PRESET_DEFAULT: OnDefaultClicked(); break;
    case IDC_ADVANCED: OnAdvancedClicked(); break;
    case IDC_WINDOWED_MODE: OnWindowedModeClicked(dialog); break;
    case IDC_BORDERLESS: ToggleBorderless(); break;
    case IDC_ANTIALIASING_LIST: if (selectionChanged) OnAntialiasingChosen(dialog); break;
    case IDC_RESOLUTION_LIST: if (selectionChanged) OnResolutionChosen(dialog); break;
    case IDC_ASPECT_LIST: if (selectionChanged) OnAspectChosen(dialog); break;
    default: break;
    }
}

}  // namespace

void LocalizeOptionsLabels()
{
    for (const OptionsLabel& label : optionsLabels)
        SetDlgItemTextW(optionsDialog, label.control, LoadLocalizedString(label.text));
}

bool OpenOptionsDialog(HWND owner)
{
    OpenGraphicsAccess();
    HWND dialog = CreateDialogParamW(launcherInstance, MAKEINTRESOURCEW(IDD_OPTIONS), owner, OptionsDialogProc, 0);
    if (!dialog)
        return false;
    optionsOwner = owner;
    optionsDialog = dialog;
    // Centred on the work area it fits; otherwise OK and Cancel must stay in reach.
    MoveOntoWorkArea(dialog);
    messageBoxOwner = dialog;
    PutInReadingOrder(dialog);

    std::wstring caption = FullTitle() + L" " + LocalizedText(IDS_OPTIONS_TITLE);
    SetWindowTextW(dialog, caption.c_str());
    LocalizeOptionsLabels();
    HWND antialiasingList = GetDlgItem(dialog, IDC_ANTIALIASING_LIST);
    for (unsigned text : wideningRows)
        AddComboRow(antialiasingList, LoadLocalizedString(text), 0);

    LoadDisplaySettings(dialog);
    RefreshDisplayControls();
    LoadAdvancedSettings();

    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
    ShowWindow(dialog, SW_SHOWNORMAL);
    // OK has the first focus, as it had as the template's first tab stop.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_OK)), TRUE);
    return true;
}

void CloseOptionsDialog()
{
    messageBoxOwner = optionsOwner;
    // The next opening loads Direct3D again.
    CloseGraphicsAccess();
    // Hidden, not destroyed: optionsDialog keeps its handle once closed, and
    // code that only asks whether the dialog was ever made (RefreshDisplayControls,
    // the owner of the presets' boxes) must not reach another window given that
    // handle again. The next opening creates a new dialog.
    EndDialog(optionsDialog, 0);
    optionsDialogOpen = false;
}

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (optionsBusy)
        return FALSE;
    switch (message) {
    case WM_DESTROY: OnClose(); break;
    case WM_ACTIVATE: UpdateWindow(dialog); break;
    case WM_COMMAND:
        // A closed dialog is hidden, not destroyed: a command posted to it
        // before it closed (Start after B) does nothing.
        if (dialog == optionsDialog && IsWindowVisible(dialog))
            OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        break;
    default: break;
    }
    return FALSE;
}

void ShowPresetMessage(unsigned k)
{
    std::wstring text = LocalizedText(k);
    std::wstring caption = LocalizedText(IDS_DISPLAY_SETTINGS);
    MessageBoxW(optionsDialog, text.c_str(), caption.c_str(), MB_ICONINFORMATION | MB_OK);
}

void ShowPresetMissing()
{
    MessageBoxW(messageBoxOwner, LoadLocalizedString(IDS_INI_NOT_FOUND), L"Error", MB_OK);
}
