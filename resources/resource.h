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

// Options dialog (dialog 109)
#define IDD_OPTIONS              109
#define IDC_OK                   1022
#define IDC_CANCEL               1023
#define IDC_PRESET_LOW           1033
#define IDC_PRESET_MEDIUM        1034
#define IDC_PRESET_HIGH          1035
#define IDC_PRESET_ULTRA         1036
#define IDC_PRESET_DEFAULT       1037
#define IDC_ADVANCED             1038
#define IDC_RESOLUTION_LIST      1008
#define IDC_ANTIALIASING_LIST    1011
#define IDC_WINDOWED_MODE        1015
#define IDC_ADAPTER_GROUP        1123
#define IDC_RESOLUTION_LABEL     1105
#define IDC_ANTIALIASING_LABEL   1108
#define IDC_DETAIL_GROUP         1120
#define IDC_ASPECT_LIST          1128
#define IDC_ASPECT_LABEL         1126
#define IDC_BORDERLESS           1153

// Main window artwork
#define IDB_BACKGROUND           103

// Program icon
#define IDI_LAUNCHER             246

// String catalogue (resources/lang/): one block per language, each with the
// same texts. A text is named by its id in the English block,
// IDS_CATALOGUE_BASE + k; a language file writes it as that name plus its
// block's distance, languageIndex * 1000, which LoadLocalizedString adds when
// it loads the player's text. A new text is a name here and a line in each
// language file. Texts marked unused are in every block but shown nowhere.
#define IDS_CATALOGUE_BASE            10000

// Texts of the Options dialog; the sheet takes its OK and title words from here
#define IDS_OK                        10000
#define IDS_CANCEL                    10001
#define IDS_GRAPHICS_ADAPTERS         10002  // unused
#define IDS_RESOLUTION                10003
#define IDS_ANTIALIASING              10004
#define IDS_DETAIL                    10006  // group box
#define IDS_ADAPTER_AND_RESOLUTION    10007  // group box
#define IDS_SHOW_ALL_RESOLUTIONS      10008  // unused
#define IDS_WINDOWED_MODE             10009
#define IDS_ADVANCED                  10010  // the sheet's first title word
#define IDS_DEFAULT                   10017  // preset button
#define IDS_OPTIONS                   10022  // the sheet's second title word
#define IDS_BORDERLESS                10061
#define IDS_ASPECT_RATIO              10062
#define IDS_OPTIONS_TITLE             10069  // the dialog's title word
#define IDS_ADVANCED_BUTTON           10070  // with its ellipsis

// Rows and suffixes of the Options dialog's lists
#define IDS_ANTIALIASING_OFF          10005
#define IDS_SAMPLES_SUFFIX            10024  // unused
#define IDS_LETTERBOX_SUFFIX          10026
#define IDS_STANDARD_LOW              10027  // unused
#define IDS_WIDESCREEN                10028  // after an aspect ratio
#define IDS_ANTIALIASING_FXAA         10035
#define IDS_ANTIALIASING_TAA          10036

// Quality levels: the preset buttons and the rows of the sheet's lists
#define IDS_QUALITY_VERY_LOW          10011  // unused
#define IDS_QUALITY_LOW               10012
#define IDS_QUALITY_MEDIUM            10013
#define IDS_QUALITY_HIGH              10014
#define IDS_QUALITY_VERY_HIGH         10015  // unused
#define IDS_QUALITY_ULTRA             10016
#define IDS_LIST_OFF                  10025  // "Off (Best Performance)"
#define IDS_LIST_NONE                 10040
#define IDS_SSAO_HIGH                 10058  // unused

// A preset's confirmation, captioned IDS_DISPLAY_SETTINGS. The four stand in
// level order: level 1 (Low) to 4 (Ultra) is IDS_PRESET_APPLIED_LOW + level - 1.
#define IDS_PRESET_APPLIED_LOW        10018
#define IDS_PRESET_APPLIED_MEDIUM     10019
#define IDS_PRESET_APPLIED_HIGH       10020
#define IDS_PRESET_APPLIED_ULTRA      10021
#define IDS_DISPLAY_SETTINGS          10023

// Texts of the Advanced Options sheet: page titles, labels and check boxes
#define IDS_DETAIL_PAGE               10029
#define IDS_VIEW_DISTANCE_PAGE        10030
#define IDS_SHADOW_QUALITY            10037
#define IDS_SHADOW_DISTANCE           10038
#define IDS_DECAL_QUANTITY            10039
#define IDS_GODRAYS_QUALITY           10041
#define IDS_SCREEN_SPACE_REFLECTIONS  10042
#define IDS_AMBIENT_OCCLUSION         10043
#define IDS_DEPTH_OF_FIELD            10044  // unused
#define IDS_RAIN_OCCLUSION            10045
#define IDS_IMPROVED_SNOW             10046
#define IDS_LENS_FLARE                10047
#define IDS_RENDER_TARGETS_64BIT      10048
#define IDS_OBJECT_FADE               10049
#define IDS_ACTOR_FADE                10050
#define IDS_GRASS_FADE                10051
#define IDS_ITEM_FADE                 10052
#define IDS_LARGE_OBJECT_DISTANCE     10053
#define IDS_DISTANT_OBJECT_DETAIL     10054
#define IDS_OBJECT_DETAIL_FADE        10055

// The main window's picture buttons, as a screen reader names them
#define IDS_PLAY_BUTTON               10071
#define IDS_OPTIONS_BUTTON            10072
#define IDS_TECH_SUPPORT_BUTTON       10073
#define IDS_EXIT_BUTTON               10074

// The main window's Data Files button, unused
#define IDS_DATA_FILES                10031
#define IDS_LOAD_LOOSE_FILES          10032

// Messages and their captions
#define IDS_GAME_NOT_INSTALLED        10033  // unused
#define IDS_NO_SOUND_DEVICE           10034
#define IDS_HARDWARE_CAPTION          10056
#define IDS_HARDWARE_DETECTION        10057
#define IDS_CARD_UNKNOWN_CAPTION      10059
#define IDS_CARD_UNKNOWN              10060
#define IDS_INI_NOT_FOUND             10063
#define IDS_SETTINGS_NOT_SAVED        10064  // the file's path follows
#define IDS_GAME_NOT_FOUND            10065
#define IDS_SETTINGS_NOT_SAVED_TO     10066  // the path and the system's reason follow
#define IDS_PROTECTED_FOLDERS         10067  // after a refusal: how to allow the launcher in Windows Security
#define IDS_DOCUMENTS_NOT_FOUND       10068  // the system's reason follows

// Advanced Options sheet: detail page (dialog 218)
#define IDD_ADVANCED_DETAIL          218
#define IDC_SHADOW_QUALITY_LABEL     1063
#define IDC_SHADOW_QUALITY           1062
#define IDC_SHADOW_DISTANCE_LABEL    1066
#define IDC_SHADOW_DISTANCE          1067
#define IDC_DECAL_QUANTITY_LABEL     1065
#define IDC_DECAL_QUANTITY           1064
#define IDC_GODRAYS_QUALITY_LABEL    1070
#define IDC_GODRAYS_QUALITY          1094
#define IDC_SCREEN_SPACE_REFLECTIONS 1099
#define IDC_AMBIENT_OCCLUSION        1100
#define IDC_RAIN_OCCLUSION           1104
#define IDC_IMPROVED_SNOW            1158
#define IDC_LENS_FLARE               1103
#define IDC_RENDER_TARGETS_64BIT     1161

// Advanced Options sheet: view distance page (dialog 221)
#define IDD_ADVANCED_VIEW_DISTANCE   221
#define IDC_OBJECT_FADE_LABEL        1091
#define IDC_OBJECT_FADE              1155
#define IDC_ACTOR_FADE_LABEL         1133
#define IDC_ACTOR_FADE               1054
#define IDC_GRASS_FADE_LABEL         1090
#define IDC_GRASS_FADE               1154
#define IDC_ITEM_FADE_LABEL          1098
#define IDC_ITEM_FADE                1156
#define IDC_LARGE_OBJECT_LABEL       1162
#define IDC_LARGE_OBJECT_DISTANCE    1163
#define IDC_DISTANT_DETAIL_LABEL     1134
#define IDC_DISTANT_OBJECT_DETAIL    1135
#define IDC_DETAIL_FADE_LABEL        1136
#define IDC_OBJECT_DETAIL_FADE       1137
