// Settings files: the one current settings file, typed INI access, and saves
// that are whole or not made (whole_save.cpp).
#pragma once
#include <functional>
#include <string>
#include <vector>

void SetCurrentSettingsFile(const std::wstring& path);
const std::wstring& CurrentSettingsFile();

// Text of a key, empty when missing; at most 259 characters.
std::wstring ReadIniText(const wchar_t* section, const wchar_t* key);
// The same text as the file holds it, with the quotes that the profile
// functions' reading strips; empty when missing.
std::wstring ReadIniTextAsHeld(const wchar_t* section, const wchar_t* key);
// Integer keys and switches: the platform's integer read, default 0.
int ReadIniInt(const wchar_t* section, const wchar_t* key);
// Float keys: the text through _wtof, narrowed; missing or empty gives 0.
float ReadIniFloat(const wchar_t* section, const wchar_t* key);

// Each writer answers whether the file took the value: false when it was
// refused (held open by another program, a folder in its way) or dropped.
bool WriteIniInt(const wchar_t* section, const wchar_t* key, int value);
bool WriteIniUnsigned(const wchar_t* section, const wchar_t* key, unsigned value);
bool WriteIniBool(const wchar_t* section, const wchar_t* key, bool value);
bool WriteIniFloat(const wchar_t* section, const wchar_t* key, float value);
// The system's error code of the last write that the file refused, or of the
// step of a save or whole copy that failed; 0 before any, and for a copy that
// the disk took only part of, which the system does not report.
unsigned long LastRefusalError();
// Text keys that are written as they stand.
bool WriteIniText(const wchar_t* section, const wchar_t* key, const std::wstring& text);

// The text forms that the game reads back.
std::wstring IniTextOfInt(int value);
std::wstring IniTextOfUnsigned(unsigned value);
std::wstring IniTextOfBool(bool value);
std::wstring IniTextOfFloat(float value);

// 0 off, 1 FXAA, 2 TAA from [Display] bUseTAA and bFXAAEnabled.
unsigned ReadAntialiasingMode();
// Scans "%dx%d"; returns the number of values stored (-1 for an empty text).
int ParseResolutionText(const wchar_t* text, int& width, int& height);

// --- saves that replace the file in one step ---
// Runs write against a copy of the current settings file beside it (a copy
// left by a save that was cut off is replaced), then puts the copy in the
// file's place in one step once the copy on disk holds every key written and
// all the text of the file that it keeps. The writers and reads of write go
// to the copy; CurrentSettingsFile still names the file. A linked file is
// saved beside its target; a file of more than one name, or one that another
// program holds with write sharing, gets the checked bytes through its own
// handle. False, with the file untouched and the copy removed, when write
// answers false or any step fails; false without a file to save into.
bool SaveSettingsFile(const std::function<bool()>& write);

// Copies source onto target through a copy beside it, which replaces target
// only once it is as long as source; false, with target untouched and the
// copy removed, otherwise.
bool CopyFileWhole(const std::wstring& source, const std::wstring& target);

// At start-up, before the file is read: a save or copy that was ended in its
// last step is finished from its checked copy; any other copy is removed.
void SettleLeftoverCopies(const std::wstring& file);

// The file calls of a save's last step, and whether the profile functions and
// ReplaceFileW are Wine's, which read and replace otherwise than Windows'
// own; tests replace them to run the Windows steps and their failures.
struct SaveFileCalls {
    bool (*underWine)();
    int (__stdcall* replaceFile)(const wchar_t* file, const wchar_t* copy, const wchar_t* backup, unsigned long flags);
    int (__stdcall* moveFile)(const wchar_t* from, const wchar_t* to, unsigned long flags);
};
extern SaveFileCalls saveFileCalls;

// A key that a save wrote, and the text it wrote.
struct WrittenKey {
    std::wstring section;
    std::wstring key;
    std::wstring text;
};
// The text of an INI file's bytes as the running system's profile functions
// read it: UTF-16 by its byte-order mark (Wine's also take UTF-8 by its mark),
// else the system code page.
std::wstring IniFileText(const std::string& bytes);
// How much of an INI text a rewrite by the profile functions keeps, leaving
// out the keys written: the characters of its section names, key names and
// values, which they write back whatever the blanks and line ends around them.
size_t KeptTextLength(const std::wstring& text, const std::vector<WrittenKey>& written);
// True when a save's copy, read back from disk, holds each written key with
// the text last written for it (in the first section of that name, as the
// profile functions read it) and keeps at least keptLength of the original.
bool SaveCopyHolds(const std::string& copyBytes, const std::vector<WrittenKey>& written, size_t keptLength);

// Where the integer writers send their trace; the debugger by default.
extern void (*settingsTrace)(const wchar_t* piece);
