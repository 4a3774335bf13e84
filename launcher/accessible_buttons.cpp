// What a screen reader is told of the main window's picture buttons. Readers
// ask a window for its accessible object (WM_GETOBJECT); a static control's
// standard object names it by its window text and calls it a plain client
// area. The launcher answers with an object of its own that wraps the
// standard one and gives the button's name, role, state and default action.
#include "launcher/launcher.h"
#include <oleacc.h>

namespace {

// oleacc is not among the libraries that Windows always takes from the
// system folder: loaded from there by hand, once a reader first asks.
struct AccessibilityCalls {
    decltype(&CreateStdAccessibleObject) createStandardObject;
    decltype(&LresultFromObject) resultFromObject;
};

const AccessibilityCalls& Accessibility()
{
    static AccessibilityCalls calls = [] {
        // The object goes to the reader through COM: this thread is its apartment.
        CoInitialize(nullptr);
        HMODULE library = LoadSystemLibrary(L"oleacc.dll");
        return AccessibilityCalls{
            LibraryExport<decltype(&CreateStdAccessibleObject)>(library, "CreateStdAccessibleObject"),
            LibraryExport<decltype(&LresultFromObject)>(library, "LresultFromObject")};
    }();
    return calls;
}

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT Text(const wchar_t* text, BSTR* answer)
{
    if (!answer)
        return E_POINTER;
    *answer = SysAllocString(text);
    return *answer ? S_OK : E_OUTOFMEMORY;
}

HRESULT Number(LONG number, VARIANT* answer)
{
    if (!answer)
        return E_POINTER;
    VariantInit(answer);
    answer->vt = VT_I4;
    answer->lVal = number;
    return S_OK;
}

// The platform's interface, implemented as it demands. The button's own
// answers come from the main window at each question, so they are never stale;
// everything else is the standard object's (place, parent, navigation).
struct PictureButtonObject final : IAccessible {
    LONG references = 1;
    HWND control;
    IAccessible* standard;

    PictureButtonObject(HWND button, IAccessible* standardObject) : control(button), standard(standardObject) {}
    ~PictureButtonObject() { standard->Release(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&references);
        if (!left)
            delete this;
        return left;
    }

    // Readers ask through IAccessible itself; there is no type library to dispatch by.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // A button has no children of its own.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override
    {
        *child = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!IsSelf(child))
            return E_INVALIDARG;
        return Text(LoadLocalizedString(ButtonForReader(control).name), name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return IsSelf(child) ? Number(ROLE_SYSTEM_PUSHBUTTON, role) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!IsSelf(child))
            return E_INVALIDARG;
        ReaderButton button = ButtonForReader(control);
        return Number(PictureButtonState(button.enabled, button.lit, GetFocus() == control), state);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return IsSelf(child) ? Text(L"Press", action) : E_INVALIDARG;
    }
    // Pressed once the reader's call has returned, as a click is taken from the queue.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!IsSelf(child))
            return E_INVALIDARG;
        PressButtonForReader(control);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return standard->get_accValue(child, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return standard->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override
    {
        return standard->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override { return standard->get_accSelection(selection); }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* width, long* height, VARIANT child) override
    {
        return standard->accLocation(x, y, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }
};

}  // namespace

LONG PictureButtonState(bool enabled, bool lit, bool focused)
{
    if (!enabled)
        return STATE_SYSTEM_UNAVAILABLE;
    return STATE_SYSTEM_FOCUSABLE | (lit ? STATE_SYSTEM_HOTTRACKED : 0) | (focused ? STATE_SYSTEM_FOCUSED : 0);
}

LRESULT AnswerPictureButtonObject(HWND control, WPARAM flags)
{
    const AccessibilityCalls& calls = Accessibility();
    IAccessible* standard = nullptr;
    if (!calls.createStandardObject || !calls.resultFromObject ||
        FAILED(calls.createStandardObject(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard))))
        return 0;
    auto* object = new PictureButtonObject(control, standard);
    LRESULT result = calls.resultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(object));
    object->Release();
    return result;
}
