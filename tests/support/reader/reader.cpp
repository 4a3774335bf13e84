// A screen reader's view of the launcher, through Microsoft Active
// Accessibility from another process, for the end-to-end tests:
//   reader names TITLE         every control of the window and of its pages, in
//                              the window order that readers walk: id, role,
//                              state (hex), name and default action, tab-separated
//   reader press TITLE ID      the default action of control ID, as a reader does it
//   reader listen FILE READY   the focus events of every program, one line each
//                              ("id<TAB>name") in FILE; creates READY once listening
//                              and runs until killed
// With NORGAL_DESKTOP set it looks at the windows of that desktop.
#include <windows.h>
#include <oleacc.h>
#include "../top_window.h"
#include "../utf8.h"
#include <cstdlib>
#include <string>

namespace {

// MinGW's liboleacc gives IID_IAccessible through a thunk that the
// compiler's constant cannot stand for: the interface's id written out.
const GUID accessibleId = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::string Utf8(const std::wstring& text)
{
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

void Write(HANDLE file, const std::wstring& line)
{
    std::string text = Utf8(line + L"\n");
    DWORD written;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A text that the object answers, "-" where it answers none.
template <typename Question>
std::wstring Answer(Question question)
{
    BSTR text = nullptr;
    if (FAILED(question(&text)) || !text)
        return L"-";
    std::wstring answer(text, SysStringLen(text));
    SysFreeString(text);
    return answer;
}

IAccessible* ClientObject(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, accessibleId, reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

void Describe(HWND window)
{
    IAccessible* object = ClientObject(window);
    std::wstring line = std::to_wstring(GetDlgCtrlID(window));
    if (!object) {
        Write(GetStdHandle(STD_OUTPUT_HANDLE), line + L"\tnone");
        return;
    }
    VARIANT self = Self(), role, state;
    VariantInit(&role);
    VariantInit(&state);
    object->get_accRole(self, &role);
    object->get_accState(self, &state);
    wchar_t numbers[40];
    swprintf(numbers, 40, L"\t%ld\t%lx", role.vt == VT_I4 ? role.lVal : -1L, state.vt == VT_I4 ? state.lVal : 0L);
    line += numbers;
    line += L"\t" + Answer([&](BSTR* text) { return object->get_accName(self, text); });
    line += L"\t" + Answer([&](BSTR* text) { return object->get_accDefaultAction(self, text); });
    object->Release();
    Write(GetStdHandle(STD_OUTPUT_HANDLE), line);
}

// Depth first, each level in the window order: a page's controls follow the page.
void DescribeChildren(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Describe(child);
        DescribeChildren(child);
    }
}

HWND FindDescendant(HWND parent, int id)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id)
            return child;
        if (HWND found = FindDescendant(child, id))
            return found;
    }
    return nullptr;
}

int Press(HWND window, int id)
{
    HWND control = FindDescendant(window, id);
    IAccessible* object = control ? ClientObject(control) : nullptr;
    if (!object)
        return 1;
    HRESULT result = object->accDoDefaultAction(Self());
    object->Release();
    return SUCCEEDED(result) ? 0 : 1;
}

HANDLE eventFile;

void CALLBACK OnFocus(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG childId, DWORD, DWORD)
{
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    std::wstring name = L"-";
    if (SUCCEEDED(AccessibleObjectFromEvent(window, objectId, childId, &object, &child)) && object) {
        name = Answer([&](BSTR* text) { return object->get_accName(child, text); });
        object->Release();
    }
    Write(eventFile, std::to_wstring(GetDlgCtrlID(window)) + L"\t" + name);
}

int Listen(const std::wstring& file, const std::wstring& ready)
{
    eventFile = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (eventFile == INVALID_HANDLE_VALUE)
        return 1;
    if (!SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus, 0, 0, WINEVENT_OUTOFCONTEXT))
        return 1;
    CloseHandle(CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Out-of-context events arrive as messages to this thread.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "listen") {
        CoInitialize(nullptr);
        return Listen(Widen(argv[2]), Widen(argv[3]));
    }
    if (argc < 3)
        return 2;
    HWND window = nullptr;
    for (int tries = 0; tries < 40 && !window; ++tries, Sleep(50))
        window = OnTheirDesktop() ? FindVisibleWindow(Widen(argv[2]), 0, false) : nullptr;
    if (!window)
        return 1;
    // After the move onto the launcher's desktop: a thread with windows of
    // its own, as COM's, stays where it is.
    CoInitialize(nullptr);
    if (std::string(argv[1]) == "names") {
        DescribeChildren(window);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "press")
        return Press(window, std::atoi(argv[3]));
    return 2;
}
