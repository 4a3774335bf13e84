// The Options dialog's window and the confirmation of an applied preset.
#include "options/options.h"
#include "launcher/launcher.h"
#include <string>

HWND optionsDialog;

void ShowPresetMessage(unsigned k)
{
    std::wstring text = LocalizedText(k);
    std::wstring caption = LocalizedText(10023);  // "Display Settings"
    MessageBoxW(optionsDialog, text.c_str(), caption.c_str(), MB_ICONINFORMATION | MB_OK);
}
