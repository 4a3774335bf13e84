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

// String catalogue: entry k of a block is LanguageIndex * 1000 + 10000 + k
#define IDS_CATALOGUE_BASE       10000
#define IDS_NO_SOUND_DEVICE      10034
#define IDS_HARDWARE_CAPTION     10056
#define IDS_HARDWARE_DETECTION   10057
#define IDS_CARD_UNKNOWN_CAPTION 10059
#define IDS_CARD_UNKNOWN         10060
#define IDS_INI_NOT_FOUND        10063
#define IDS_SETTINGS_NOT_SAVED   10064
#define IDS_GAME_NOT_FOUND       10065
#define IDS_SETTINGS_NOT_SAVED_TO 10066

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
