// Settings files: the one current settings file and typed INI access.
#pragma once
#include <string>

void SetCurrentSettingsFile(const std::wstring& path);
const std::wstring& CurrentSettingsFile();

// Text of a key, empty when missing; at most 259 characters.
std::wstring ReadIniText(const wchar_t* section, const wchar_t* key);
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
// The system's error code of the last write that the file refused; 0 before any.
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

// Where the integer writers send their trace; the debugger by default.
extern void (*settingsTrace)(const wchar_t* piece);
