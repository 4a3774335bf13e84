// Resource ids of the launcher, grouped by window.
#pragma once

// Main launcher window (dialog 9)
#define IDD_MAIN_WINDOW          9
#define IDC_TECH_SUPPORT         1029
#define IDC_DATA_FILES           1010
#define IDC_PLAY                 1004
#define IDC_EXIT                 1006
#define IDC_OPTIONS              1007
#define IDC_BACKGROUND           103
#define IDC_STATUS_LINE          1144

// Main window artwork
#define IDB_BACKGROUND           103

// Program icon
#define IDI_LAUNCHER             246

// String catalogue: entry k of a block is LanguageIndex * 1000 + 10000 + k
#define IDS_CATALOGUE_BASE       10000
#define IDS_NO_SOUND_DEVICE      10034
#define IDS_HARDWARE_CAPTION     10056
#define IDS_HARDWARE_DETECTION   10057
#define IDS_CARD_UNKNOWN_CAPTION 10059
#define IDS_CARD_UNKNOWN         10060
#define IDS_INI_NOT_FOUND        10063
