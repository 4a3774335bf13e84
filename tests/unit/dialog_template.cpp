#include "tests/unit/dialog_template.h"
#include <gtest/gtest.h>
#include <cstring>

namespace test {

namespace {

class TemplateReader {
public:
    explicit TemplateReader(const BYTE* data) : at_(data), start_(data) {}
    template <typename T>
    T Read()
    {
        T value;
        memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    // A string, or an ordinal (0xFFFF then the number) as its class name.
    std::wstring NameOrOrdinal()
    {
        WORD first = Read<WORD>();
        if (first == 0xFFFF) {
            switch (Read<WORD>()) {
            case 0x80: return L"Button";
            case 0x82: return L"Static";
            case 0x85: return L"ComboBox";
            default: return L"?";
            }
        }
        std::wstring text;
        for (WORD c = first; c != 0; c = Read<WORD>())
            text += static_cast<wchar_t>(c);
        return text;
    }
    void AlignToDword()
    {
        while ((at_ - start_) % 4)
            ++at_;
    }

private:
    const BYTE* at_;
    const BYTE* start_;
};

}  // namespace

DialogTemplate LoadDialogTemplate(int id)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    EXPECT_NE(resource, nullptr) << id;
    TemplateReader reader(static_cast<const BYTE*>(LockResource(LoadResource(module, resource))));
    DialogTemplate dialog;
    EXPECT_EQ(reader.Read<WORD>(), 1);       // dlgVer
    EXPECT_EQ(reader.Read<WORD>(), 0xFFFF);  // an extended template
    reader.Read<DWORD>();                    // help id
    dialog.exStyle = reader.Read<DWORD>();
    dialog.style = reader.Read<DWORD>();
    WORD count = reader.Read<WORD>();
    reader.Read<short>();
    reader.Read<short>();
    dialog.cx = reader.Read<short>();
    dialog.cy = reader.Read<short>();
    reader.NameOrOrdinal();  // menu
    reader.NameOrOrdinal();  // class
    dialog.caption = reader.NameOrOrdinal();
    dialog.pointSize = reader.Read<WORD>();
    dialog.weight = reader.Read<WORD>();
    reader.Read<BYTE>();  // italic
    reader.Read<BYTE>();  // character set
    dialog.font = reader.NameOrOrdinal();
    for (WORD i = 0; i < count; ++i) {
        reader.AlignToDword();
        TemplateControl control;
        reader.Read<DWORD>();  // help id
        control.exStyle = reader.Read<DWORD>();
        control.style = reader.Read<DWORD>();
        control.x = reader.Read<short>();
        control.y = reader.Read<short>();
        control.cx = reader.Read<short>();
        control.cy = reader.Read<short>();
        control.id = reader.Read<DWORD>();
        control.className = reader.NameOrOrdinal();
        control.text = reader.NameOrOrdinal();
        WORD extra = reader.Read<WORD>();
        for (WORD b = 0; b < extra; ++b)
            reader.Read<BYTE>();
        dialog.controls.push_back(control);
    }
    return dialog;
}

void ExpectTemplateControls(const DialogTemplate& dialog, const TemplateControl* expected, size_t count)
{
    ASSERT_EQ(dialog.controls.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const TemplateControl& got = dialog.controls[i];
        const TemplateControl& want = expected[i];
        EXPECT_EQ(got.id, want.id) << i;
        // A resource compiler may store the class by ordinal or by its name in capitals.
        EXPECT_EQ(_wcsicmp(got.className.c_str(), want.className.c_str()), 0) << want.id << " " << got.className;
        EXPECT_EQ(got.text, want.text) << want.id;
        EXPECT_EQ(got.style, want.style) << want.id;
        EXPECT_EQ(got.exStyle, want.exStyle) << want.id;
        EXPECT_EQ((std::vector<short>{got.x, got.y, got.cx, got.cy}), (std::vector<short>{want.x, want.y, want.cx, want.cy}))
            << want.id;
    }
}

}  // namespace test
