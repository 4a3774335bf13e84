// Combo-box rows that carry a value as their item data.
#include "options/options.h"

void AddComboRow(HWND combo, const wchar_t* text, LPARAM data)
{
    LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(combo, CB_SETITEMDATA, row, data);
}

int FindComboRowByData(HWND combo, LPARAM data)
{
    for (int row = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)) - 1; row >= 0; --row) {
        if (SendMessageW(combo, CB_GETITEMDATA, row, 0) == data)
            return row;
    }
    return -1;
}

LPARAM GetSelectedRowData(HWND combo)
{
    LRESULT row = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    return row == CB_ERR ? 0 : SendMessageW(combo, CB_GETITEMDATA, row, 0);
}
