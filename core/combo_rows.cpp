// Rows of drop-down lists that stand for a setting and carry its value.
#include "core/core.h"

void AddComboRow(HWND combo, const wchar_t* text, LRESULT data)
{
    if (!combo)
        return;
    // Measured with whatever font the window's context has, not the control's.
    if (HDC context = GetDC(combo)) {
        SIZE extent;
        if (GetTextExtentPoint32W(context, text, lstrlenW(text), &extent) &&
            extent.cx > SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0))
            SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(extent.cx), 0);
        ReleaseDC(combo, context);
    }
    LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (row >= 0)
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(row), data);
}

int FindComboRowByData(HWND combo, LRESULT data)
{
    if (!combo)
        return -1;
    for (int row = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)) - 1; row >= 0; --row) {
        if (SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0) == data)
            return row;
    }
    return -1;
}

LRESULT GetSelectedRowData(HWND combo)
{
    if (!combo)
        return 0;
    LRESULT row = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    return row == CB_ERR ? 0 : SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(row), 0);
}

std::wstring GetSelectedRowText(HWND combo)
{
    if (!combo)
        return std::wstring();
    LRESULT row = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    LRESULT length = row == CB_ERR ? CB_ERR : SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == CB_ERR)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    length = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length == CB_ERR ? 0 : static_cast<size_t>(length));
    return text;
}
