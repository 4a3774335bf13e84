// Combo-box rows that carry data, in the Options dialog's own lists.
#include "core/core.h"
#include "resources/resource.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Handles nothing, so the dialog's lists stay empty and the rows are only those that the test
// adds.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(ComboRows, DataRowsFoundFromTheEndAndTheDropDownWidened)
{
    // Without a combo box each function must do nothing and give its "none" value.
    EXPECT_EQ(FindComboRowByData(nullptr, 0), -1);
    EXPECT_EQ(GetSelectedRowData(nullptr), 0);
    EXPECT_EQ(GetSelectedRowText(nullptr), L"");
    AddComboRow(nullptr, L"nothing to add to", 1);

    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), nullptr, QuietDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, IDC_ANTIALIASING_LIST);
    EXPECT_EQ(FindComboRowByData(combo, 0), -1);
    EXPECT_EQ(GetSelectedRowData(combo), 0);

    LRESULT narrow = SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0);
    AddComboRow(combo, L"a", 7);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), narrow);
    std::wstring wide(120, L'W');
    AddComboRow(combo, wide.c_str(), 9);
    // A short row after the wide one: the drop-down must keep its width, not follow the last row.
    AddComboRow(combo, L"b", 7);
    HDC context = GetDC(combo);
    SIZE extent;
    GetTextExtentPoint32W(context, wide.c_str(), static_cast<int>(wide.size()), &extent);
    ReleaseDC(combo, context);
    // If the text were not wider than the list, the next check would prove nothing.
    ASSERT_GT(extent.cx, narrow);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), extent.cx);

    // Rows 0 and 2 both carry 7. The search goes from the end, so it gives 2.
    EXPECT_EQ(FindComboRowByData(combo, 7), 2);
    EXPECT_EQ(FindComboRowByData(combo, 9), 1);
    EXPECT_EQ(FindComboRowByData(combo, 8), -1);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(GetSelectedRowData(combo), 9);
    EXPECT_EQ(GetSelectedRowText(combo), wide);
    DestroyWindow(dialog);
}

}  // namespace
