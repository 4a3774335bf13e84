// Floor programs that the benchmark compares the launcher with, one source:
//   floor_dialog  one 835 x 400 dialog from a template and a message loop
//   floor_d3d     the same, then the Direct3D 9 work of the hardware test, with
//                 DXGI's high-performance adapter that names the card the game runs on
//   floor_click   a small window that, on each click, creates a dialog from a
//                 template and does the Direct3D 9 work with every mode listed
#include <windows.h>
#include <d3d9.h>
#include <dxgi1_6.h>
#include "floor_resource.h"

namespace {

using Direct3DCreate9Function = IDirect3D9*(WINAPI*)(UINT sdkVersion);

HINSTANCE instance;

// DXGI's first adapter for high performance, named; loaded and unloaded.
void DxgiWork()
{
    HMODULE module = LoadLibraryW(L"dxgi.dll");
    auto create = reinterpret_cast<HRESULT(WINAPI*)(REFIID, void**)>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateDXGIFactory1")));
    IDXGIFactory1* factory = nullptr;
    IDXGIFactory6* byPreference = nullptr;
    IDXGIAdapter1* adapter = nullptr;
    DXGI_ADAPTER_DESC1 description;
    if (create && SUCCEEDED(create(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory)))
        && SUCCEEDED(factory->QueryInterface(__uuidof(IDXGIFactory6), reinterpret_cast<void**>(&byPreference)))
        && SUCCEEDED(byPreference->EnumAdapterByGpuPreference(0, DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE,
                                                             __uuidof(IDXGIAdapter1), reinterpret_cast<void**>(&adapter))))
        adapter->GetDesc1(&description);
    if (adapter)
        adapter->Release();
    if (byPreference)
        byPreference->Release();
    if (factory)
        factory->Release();
    if (module)
        FreeLibrary(module);
}

// Load, create, name adapter 0, count (or list) its modes, release, unload;
// the hardware test (no list) names the card the game runs on too.
[[maybe_unused]] unsigned Direct3DWork(bool listModes)
{
    HMODULE module = LoadLibraryW(L"d3d9.dll");
    if (!module)
        return 0;
    auto create = reinterpret_cast<Direct3DCreate9Function>(
        reinterpret_cast<void*>(GetProcAddress(module, "Direct3DCreate9")));
    IDirect3D9* direct3D = create ? create(D3D_SDK_VERSION) : nullptr;
    unsigned modes = 0;
    if (direct3D) {
        D3DADAPTER_IDENTIFIER9 identifier = {};
        direct3D->GetAdapterIdentifier(0, 0, &identifier);
        modes = direct3D->GetAdapterModeCount(0, D3DFMT_X8R8G8B8);
        if (listModes) {
            for (unsigned i = 0; i < modes; ++i) {
                D3DDISPLAYMODE mode;
                direct3D->EnumAdapterModes(0, D3DFMT_X8R8G8B8, i, &mode);
            }
        } else {
            DxgiWork();
        }
        direct3D->Release();
    }
    FreeLibrary(module);
    return modes;
}

INT_PTR CALLBACK ChildDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        ShowWindow(dialog, SW_HIDE);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

[[maybe_unused]] void OpenChildDialog(HWND owner)
{
    HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_FLOOR_CHILD), owner, ChildDialogProc, 0);
    Direct3DWork(true);
    SetWindowPos(dialog, nullptr, 1300, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    UpdateWindow(dialog);
    ShowWindow(dialog, SW_SHOWNORMAL);
}

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_LBUTTONDOWN:
#ifdef FLOOR_CLICK
        OpenChildDialog(window);
#endif
        return TRUE;
    case WM_CLOSE: DestroyWindow(window); return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int)
{
    instance = self;
    HWND window = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_FLOOR_MAIN), nullptr, MainDialogProc, 0);
#ifdef FLOOR_CLICK
    SetWindowTextW(window, L"Floor Click");
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOZORDER);
#else
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    SetWindowPos(window, nullptr, (desktop.right - 835) / 2, (desktop.bottom - 400) / 2, 835, 400, SWP_NOZORDER);
#endif
    UpdateWindow(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
#ifdef FLOOR_D3D
    Direct3DWork(false);
#endif
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
