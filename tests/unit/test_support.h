// Small helpers shared by the unit tests: scratch folders, files, the player's
// language, message boxes.
#pragma once
#include "core/core.h"
#include "install/install.h"
#include "hardware/hardware.h"
#include "settings/settings.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <thread>
#include <atomic>
#include <vector>

namespace test {

// A rectangle's edges, left, top, right, bottom, to compare and print.
inline std::vector<LONG> Edges(RECT r) { return {r.left, r.top, r.right, r.bottom}; }

// A new empty folder for one test, with a trailing backslash.
std::wstring ScratchFolder();
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// Deletes a file, read-only or not.
void RemoveFile(const std::wstring& path);
// Makes a block the player's language while it lives, then puts the one
// before back, so that no test leaves its language to the next.
class LanguageSwap {
public:
    explicit LanguageSwap(unsigned index = 0);
    ~LanguageSwap();
    LanguageSwap(const LanguageSwap&) = delete;
    LanguageSwap& operator=(const LanguageSwap&) = delete;

private:
    unsigned saved_;
};

// The install record under HKEY_LOCAL_MACHINE, as the launcher keeps it.
extern const wchar_t* const installKey;
// Creates the key and stores the folder as its "Installed Path" value.
void StoreInstallPath(const std::wstring& folder);

// A text of the string table by its own id, whatever the player's language.
std::wstring StoredString(unsigned id);

// The install key's creation as a launcher without administrator rights sees it.
LSTATUS RefuseKey(HKEY root, const wchar_t* subkey, HKEY* key);

// Makes a folder the install record while it lives, then puts the old record
// back. Meanwhile the process has no administrator rights and elevation is
// refused, so that a record that vanishes cannot restart the test process.
class InstallRecordSwap {
public:
    explicit InstallRecordSwap(const std::wstring& folder);
    ~InstallRecordSwap();
    InstallRecordSwap(const InstallRecordSwap&) = delete;
    InstallRecordSwap& operator=(const InstallRecordSwap&) = delete;

private:
    std::optional<std::wstring> savedRecord_;
    ElevationCalls savedCalls_;
};

// Holds an existing file open without sharing until released, as another
// program may: the profile functions can then neither read nor write it.
// With read, write and delete sharing it is held as scanners and sync tools do.
class FileHeldOpen {
public:
    explicit FileHeldOpen(const std::wstring& path, DWORD sharing = 0);
    ~FileHeldOpen() { Release(); }
    FileHeldOpen(const FileHeldOpen&) = delete;
    FileHeldOpen& operator=(const FileHeldOpen&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release();

private:
    HANDLE handle_;
};

// UTF-8 of a wide text, for failure messages.
std::string Narrow(const std::wstring& text);

// A Unix path of the build machine, through Wine's drive for the Unix root.
std::wstring WinePath(const char* unixPath);
// A file of the project's sample install folder.
std::wstring SampleInstallFile(const wchar_t* name);

// Counts the windows this thread would create (a message box) and creates
// none of them, so a box that should not appear cannot wait for a player.
class WindowVeto {
public:
    WindowVeto();
    ~WindowVeto();
    WindowVeto(const WindowVeto&) = delete;
    WindowVeto& operator=(const WindowVeto&) = delete;
    static int vetoed;

private:
    static LRESULT CALLBACK Veto(int code, WPARAM wParam, LPARAM lParam);
    HHOOK hook_;
};

// Counts the answerers of message boxes alive. While there is none, a message
// box that a test shows fails that test at once with its caption and text, and
// is closed, rather than waiting for a player until the test's time runs out.
class BoxesExpected {
public:
    BoxesExpected() { ++count; }
    ~BoxesExpected() { --count; }
    BoxesExpected(const BoxesExpected&) = delete;
    BoxesExpected& operator=(const BoxesExpected&) = delete;
    static std::atomic<int> count;
};

// Answers the next message box of this process with the given caption from a
// second thread, as a player would press its button, and keeps what it showed.
// When no such box comes in time it closes whatever box the process shows, so
// that the call under test returns and the test fails with what that box said.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::wstring caption, DWORD timeoutMilliseconds = 10000);
    ~MessageBoxAnswerer();
    // Waits until the box was answered (or the wait timed out).
    testing::AssertionResult Answered();
    std::wstring text;
    HWND owner = nullptr;
    UINT style = 0;

private:
    void Run(DWORD timeoutMilliseconds);
    std::wstring caption_;
    std::wstring otherBox_;  // caption and text of a box that was closed instead
    std::atomic<bool> answered_{false};
    BoxesExpected expected_;
    std::thread thread_;
};

// While it lives, the display devices are these (GDI name, DeviceString,
// state flags) in place of Wine's one "Wine Adapter", as a machine with a
// real card and more than one display lists them.
class DisplayDevicesStandIn {
public:
    struct Device {
        const wchar_t* name;
        const wchar_t* string;
        DWORD stateFlags;
    };
    explicit DisplayDevicesStandIn(std::vector<Device> devices);
    ~DisplayDevicesStandIn();
    DisplayDevicesStandIn(const DisplayDevicesStandIn&) = delete;
    DisplayDevicesStandIn& operator=(const DisplayDevicesStandIn&) = delete;

private:
    static BOOL WINAPI Enumerate(LPCWSTR device, DWORD index, PDISPLAY_DEVICEW info, DWORD flags);
    static std::vector<Device> devices_;
    EnumDisplayDevicesFunction saved_;
};

// A prefs file of its own in the scratch folder, made the current settings file.
class ScratchPrefsTest : public testing::Test {
protected:
    void SetUp() override
    {
        file = ScratchFolder() + L"NorgalPrefs.ini";
        SetCurrentSettingsFile(file);
    }
    std::string Contents() const { return ReadFileBytes(file); }
    std::wstring file;
};

// While it lives, Direct3D 9 lists these adapters and DXGI answers each
// preference with the adapter given for it (none given: no list by
// preference), as a machine with more than one card does. Keeps the
// preferences asked for.
class AdaptersStandIn {
public:
    AdaptersStandIn(std::vector<AdapterFacts> adapters, std::map<int, AdapterFacts> byPreference);
    ~AdaptersStandIn();
    AdaptersStandIn(const AdaptersStandIn&) = delete;
    AdaptersStandIn& operator=(const AdaptersStandIn&) = delete;
    static std::vector<int> asked;

private:
    static std::vector<AdapterFacts> Direct3DAdapters();
    static bool AdapterByPreference(int preference, AdapterFacts& adapter);
    static std::vector<AdapterFacts> adapters_;
    static std::map<int, AdapterFacts> byPreference_;
    AdapterCalls saved_;
};

}  // namespace test
