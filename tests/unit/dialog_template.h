// Dialog templates as the program's resources hold them, for checking them field by field.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace test {

struct TemplateControl {
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    std::wstring className;
    std::wstring text;
};

struct DialogTemplate {
    DWORD exStyle;
    DWORD style;
    short cx, cy;
    std::wstring caption;
    WORD pointSize;
    WORD weight;
    std::wstring font;
    std::vector<TemplateControl> controls;
};

// The extended template of dialog id in this program's module.
DialogTemplate LoadDialogTemplate(int id);

// Compares the controls in template order: id, class, text, styles, rectangle.
void ExpectTemplateControls(const DialogTemplate& dialog, const TemplateControl* expected, size_t count);

}  // namespace test
