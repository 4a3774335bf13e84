/*
 * Gives the unit tests real files and folders to work on, and objects that replace process-wide
 * state in their constructor and put it back in their destructor. Each swap saves the old value
 * before it installs its own, so nested ones must end in reverse order, as scopes do. Message
 * boxes are handled from two sides: a hook on the test thread fails the test for a box nobody
 * expects, while an answerer's second thread polls for an expected one. The shared count of
 * answerers tells the hook which of the two applies.
 */
#include "tests/unit/test_support.h"
#include <atomic>
#include <cwchar>
#include <iterator>

namespace test {

std::wstring ScratchFolder()
{
    // Wine reuses process ids, so a name is taken only when its folder is new.
    static std::atomic<unsigned> counter{GetTickCount()};
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    for (;;) {
        // The temp path already ends in a backslash, so the name follows directly: process 40 with
        // the counter at 7001 gives "norgal-unit-40-7001\".
        std::wstring folder = std::wstring(temp) + L"norgal-unit-" + std::to_wstring(GetCurrentProcessId()) + L"-"
            + std::to_wstring(++counter) + L"\\";
        // Creation fails for a folder that exists, so the call both tests the name and takes it; a
        // taken name leads to the next counter value.
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
    }
}

LanguageSwap::LanguageSwap(unsigned index) : saved_(languageIndex)
{
    languageIndex = index;
}

LanguageSwap::~LanguageSwap() { languageIndex = saved_; }

const wchar_t* const installKey = L"Software\\Wow6432Node\\Morvane\\Norgal Special Edition";

void StoreInstallPath(const std::wstring& folder)
{
    HKEY key;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // The size is in bytes and includes the terminating zero: a folder of 9 characters is stored
    // as 20 bytes.
    RegSetValueExW(key, L"Installed Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

namespace {

// The absence of a string value is reported as nullopt, not as an empty text, so that the swap can
// later tell "restore this" from "delete it again".
std::optional<std::wstring> ReadInstallValue()
{
    wchar_t data[260];
    DWORD bytes = sizeof data;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, installKey, L"Installed Path", RRF_RT_REG_SZ, nullptr, data, &bytes) != 0)
        return std::nullopt;
    return std::wstring(data);
}

BOOL DeclineStart(SHELLEXECUTEINFOW*)
{
    // ShellExecuteEx leaves this code when the user declines the elevation prompt, so the caller
    // takes the failure for a refusal by choice.
    SetLastError(ERROR_CANCELLED);
    return FALSE;
}
void KeepRunning(UINT) {}
bool NotElevated() { return false; }

}  // namespace

LSTATUS RefuseKey(HKEY, const wchar_t*, HKEY*) { return ERROR_ACCESS_DENIED; }

// Both members are filled before the body runs, so they hold the record and the calls as they were
// before anything here is replaced.
InstallRecordSwap::InstallRecordSwap(const std::wstring& folder)
    : savedRecord_(ReadInstallValue()), savedCalls_(elevationCalls)
{
    elevationCalls.createKey = RefuseKey;
    elevationCalls.shellExecuteEx = DeclineStart;
    elevationCalls.exitProcess = KeepRunning;
    elevationCalls.processElevated = NotElevated;
    StoreInstallPath(folder);
}

InstallRecordSwap::~InstallRecordSwap()
{
    // When there was no value before, only the value is deleted; the key that StoreInstallPath
    // made stays.
    if (savedRecord_)
        StoreInstallPath(*savedRecord_);
    else
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, installKey, L"Installed Path");
    elevationCalls = savedCalls_;
}

FileHeldOpen::FileHeldOpen(const std::wstring& path, DWORD sharing)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

void FileHeldOpen::Release()
{
    if (Held())
        CloseHandle(handle_);
    // Marks the handle as gone, so that the destructor after an explicit Release does not close it
    // a second time.
    handle_ = INVALID_HANDLE_VALUE;
}

void RemoveFile(const std::wstring& path)
{
    // DeleteFileW refuses a read-only file, so the attribute is cleared first.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

std::wstring StoredString(unsigned id)
{
    wchar_t buffer[260] = L"";
    int length = LoadStringW(GetModuleHandleW(nullptr), id, buffer, 260);
    return std::wstring(buffer, length);
}

std::wstring WinePath(const char* unixPath)
{
    // Each byte is widened by itself, so the path must be ASCII: "/srv/a" becomes "Z:\srv\a".
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

std::wstring SampleInstallFile(const wchar_t* name)
{
    return WinePath(SAMPLE_INSTALL_DIR) + L"\\" + name;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A file that cannot be opened reads as empty, so a test that must tell a missing file from an
// empty one asks FileExists too.
std::string ReadFileBytes(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with zero bytes, which is what ends the loop.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool FileExists(const std::wstring& path)
{
    // A folder has attributes as well, so this is true for folders too; the start-up test of
    // leftovers relies on that.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int WindowVeto::vetoed;

WindowVeto::WindowVeto() : hook_(SetWindowsHookExW(WH_CBT, Veto, nullptr, GetCurrentThreadId())) {}

WindowVeto::~WindowVeto() { UnhookWindowsHookEx(hook_); }

LRESULT CALLBACK WindowVeto::Veto(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        ++vetoed;
        // A nonzero answer makes the window's creation fail, so the message box call returns at
        // once. The hooks installed earlier are not asked, so FailOnUnexpectedBox does not see the
        // window.
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The thread is the last member declared, so the caption, the flag and the expected count are
// ready before Run starts to use them.
MessageBoxAnswerer::MessageBoxAnswerer(std::wstring caption, DWORD timeoutMilliseconds)
    : caption_(std::move(caption)), thread_(&MessageBoxAnswerer::Run, this, timeoutMilliseconds)
{
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    if (thread_.joinable())
        thread_.join();
}

testing::AssertionResult MessageBoxAnswerer::Answered()
{
    // The join makes the public fields readable without a lock, since Run has finished writing
    // them. A second call finds the thread no longer joinable and just reports again.
    if (thread_.joinable())
        thread_.join();
    if (answered_)
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    failure << "no message box captioned \"" << Narrow(caption_) << "\"";
    if (!otherBox_.empty())
        failure << "; the process showed " << Narrow(otherBox_);
    return failure;
}

namespace {

// A visible message box of this process, with the given caption or any.
HWND FindOwnMessageBox(const wchar_t* caption)
{
    // Each search goes on after the box found last, and a null caption matches every title.
    HWND box = nullptr;
    // Other test processes show boxes with the same captions.
    while ((box = FindWindowExW(nullptr, box, L"#32770", caption))) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(box))
            return box;
    }
    return nullptr;
}

void PressFirstButton(HWND box)
{
    HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
    // Posted rather than sent, so the answering thread does not wait for the box's thread to
    // handle it.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

std::wstring BoxText(HWND box)
{
    wchar_t buffer[1024] = L"";
    GetDlgItemTextW(box, 0xFFFF, buffer, 1024);
    return buffer;
}

}  // namespace

// Every MessageBoxAnswerer holds one count, and its destructor joins the thread before the count
// drops.
std::atomic<int> BoxesExpected::count;

namespace {

// A message box of this thread that nobody answers: known as it makes its
// text control; once it gives its button the focus, its caption and text are
// set, the test fails with them, and the box is closed.
HWND unexpectedBox;

LRESULT CALLBACK FailOnUnexpectedBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && BoxesExpected::count == 0) {
        const CREATESTRUCTW& created = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        wchar_t parentClass[16] = L"";
        // All of these must hold: a child with the text control's id, made by a module other than
        // the test program, inside a dialog. A dialog whose controls carry the program's own
        // instance is not taken.
        if (created.hwndParent && reinterpret_cast<UINT_PTR>(created.hMenu) == 0xFFFF &&
            created.hInstance != GetModuleHandleW(nullptr) && GetClassNameW(created.hwndParent, parentClass, 16) &&
            std::wstring(parentClass) == L"#32770")
            unexpectedBox = created.hwndParent;
    } else if (code == HCBT_SETFOCUS && unexpectedBox && GetParent(reinterpret_cast<HWND>(wParam)) == unexpectedBox) {
        wchar_t caption[256] = L"";
        GetWindowTextW(unexpectedBox, caption, 256);
        ADD_FAILURE() << "an unexpected message box \"" << Narrow(caption) << "\": \"" << Narrow(BoxText(unexpectedBox))
                      << "\"";
        PostMessageW(unexpectedBox, WM_COMMAND, IDOK, 0);
        // Forgotten at once, so that a later change of focus in the closing box does not report it
        // twice.
        unexpectedBox = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class UnexpectedBoxesFail : public testing::Environment {
public:
    void SetUp() override { hook_ = SetWindowsHookExW(WH_CBT, FailOnUnexpectedBox, nullptr, GetCurrentThreadId()); }
    void TearDown() override { UnhookWindowsHookEx(hook_); }

private:
    HHOOK hook_ = nullptr;
};

// Registered during static initialisation, before the tests run; GoogleTest owns the environment
// and deletes it.
const testing::Environment* const unexpectedBoxesFail = testing::AddGlobalTestEnvironment(new UnexpectedBoxesFail);

}  // namespace

std::string Narrow(const std::wstring& text)
{
    // The length of -1 counts the terminating zero too: "é" gives 3 bytes, so the string gets 2
    // and the zero falls on its own terminator.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(bytes > 0 ? bytes - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

void MessageBoxAnswerer::Run(DWORD timeoutMilliseconds)
{
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds.
    while (GetTickCount() - start < timeoutMilliseconds) {
        if (HWND box = FindOwnMessageBox(caption_.c_str())) {
            // Everything is read before the button is pressed, because the box may be gone right
            // after.
            text = BoxText(box);
            owner = GetWindow(box, GW_OWNER);
            style = static_cast<UINT>(GetWindowLongW(box, GWL_STYLE));
            PressFirstButton(box);
            answered_ = true;
            return;
        }
        Sleep(20);
    }
    // The time is up: any box of the process is closed so that the call under test can return, and
    // answered_ stays false so that Answered fails.
    if (HWND box = FindOwnMessageBox(nullptr)) {
        wchar_t caption[256] = L"";
        GetWindowTextW(box, caption, 256);
        otherBox_ = L"\"" + std::wstring(caption) + L"\": \"" + BoxText(box) + L"\"";
        PressFirstButton(box);
    }
}

std::vector<DisplayDevicesStandIn::Device> DisplayDevicesStandIn::devices_;

DisplayDevicesStandIn::DisplayDevicesStandIn(std::vector<Device> devices) : saved_(enumDisplayDevices)
{
    devices_ = std::move(devices);
    enumDisplayDevices = Enumerate;
}

DisplayDevicesStandIn::~DisplayDevicesStandIn()
{
    enumDisplayDevices = saved_;
    devices_.clear();
}

BOOL WINAPI DisplayDevicesStandIn::Enumerate(LPCWSTR device, DWORD index, PDISPLAY_DEVICEW info, DWORD)
{
    // A named device would ask for its monitors, of which there are none here; an index past the
    // end is how the caller learns that the list is over. The caller must set cb first.
    if (device || index >= devices_.size() || info->cb < sizeof *info)
        return FALSE;
    const Device& d = devices_[index];
    wcsncpy(info->DeviceName, d.name, std::size(info->DeviceName) - 1);
    wcsncpy(info->DeviceString, d.string, std::size(info->DeviceString) - 1);
    info->StateFlags = d.stateFlags;
    return TRUE;
}

std::vector<int> AdaptersStandIn::asked;
std::vector<AdapterFacts> AdaptersStandIn::adapters_;
std::map<int, AdapterFacts> AdaptersStandIn::byPreference_;

AdaptersStandIn::AdaptersStandIn(std::vector<AdapterFacts> adapters, std::map<int, AdapterFacts> byPreference)
    : saved_(adapterCalls)
{
    adapters_ = std::move(adapters);
    byPreference_ = std::move(byPreference);
    asked.clear();
    adapterCalls = {Direct3DAdapters, AdapterByPreference};
}

AdaptersStandIn::~AdaptersStandIn()
{
    adapterCalls = saved_;
    adapters_.clear();
    byPreference_.clear();
}

std::vector<AdapterFacts> AdaptersStandIn::Direct3DAdapters() { return adapters_; }

bool AdaptersStandIn::AdapterByPreference(int preference, AdapterFacts& adapter)
{
    // Recorded before the lookup, so a preference without an adapter is listed too; the caller's
    // adapter is then left untouched.
    asked.push_back(preference);
    auto found = byPreference_.find(preference);
    if (found == byPreference_.end())
        return false;
    adapter = found->second;
    return true;
}

}  // namespace test
