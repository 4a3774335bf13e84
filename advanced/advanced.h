// Advanced options: the settings model, its level tables, the control set-up and the sheet.
#pragma once
#include <windows.h>
#include <string>

// --- advanced settings model (advanced_settings.cpp) ---
struct AdvancedSettings {
    // Levels 0..4: they index the five-entry level tables.
    unsigned shadowQuality;
    unsigned shadowDistance;
    unsigned decalQuantity;
    unsigned godraysQuality;
    unsigned distantObjectDetail;
    unsigned objectDetailFade;
    bool screenSpaceReflections;
    bool ambientOcclusion;
    bool rainOcclusion;
    bool improvedSnow;
    bool lensFlare;
    bool renderTargets64Bit;
    float objectFade;
    float actorFade;
    float grassFadeDistance;
    float itemFade;
    unsigned largeRefGridSize;
};

extern AdvancedSettings advancedSettings;

// The record's fields, in its order; a set of them is a mask of 1 << field.
enum AdvancedField : unsigned {
    fieldShadowQuality,
    fieldShadowDistance,
    fieldDecalQuantity,
    fieldGodraysQuality,
    fieldDistantObjectDetail,
    fieldObjectDetailFade,
    fieldScreenSpaceReflections,
    fieldAmbientOcclusion,
    fieldRainOcclusion,
    fieldImprovedSnow,
    fieldLensFlare,
    fieldRenderTargets64Bit,
    fieldObjectFade,
    fieldActorFade,
    fieldGrassFadeDistance,
    fieldItemFade,
    fieldLargeRefGridSize,
    advancedFieldCount,
};

// One of the 32 keys that a save writes, and the field that it stands for.
struct AdvancedKey {
    const wchar_t* section;
    const wchar_t* key;
    AdvancedField field;
};
// In the order of the save.
extern const AdvancedKey advancedKeys[32];

// The fields whose keys a save writes back as the file holds them then:
// those that no control, preset or Default has set since the load.
extern unsigned keptAdvancedFields;

// Level tables, one entry for each level 0..4.
struct ShadowQualityEntry {
    unsigned shadowMapResolution;
    unsigned numFocusShadow;
};
struct DecalQuantityEntry {
    bool decals;
    bool skinnedDecals;
    unsigned maxDecals;
    unsigned maxSkinDecals;
    unsigned maxDecalsPerFrame;
    unsigned maxSkinDecalsPerFrame;
};
struct GodraysQualityEntry {
    bool volumetricLightingEnable;
    unsigned volumetricLightingQuality;
};
struct DistantObjectDetailEntry {
    float treeLoadDistance;
    float blockLevel0Distance;
    float blockLevel1Distance;
    float blockMaximumDistance;
    float splitDistanceMult;
};
struct ObjectDetailFadeEntry {
    float meshLodLevel1FadeDist;
    float meshLodLevel2FadeDist;
};

extern const ShadowQualityEntry shadowQualityLevels[5];
extern const float shadowDistanceLevels[5];
extern const DecalQuantityEntry decalQuantityLevels[5];
extern const GodraysQualityEntry godraysQualityLevels[5];
extern const DistantObjectDetailEntry distantObjectDetailLevels[5];
extern const ObjectDetailFadeEntry objectDetailFadeLevels[5];

// The levels that values read from a file stand for: the first level whose
// entries all match, else the field's fallback.
unsigned ShadowQualityLevel(unsigned shadowMapResolution, unsigned numFocusShadow);
unsigned ShadowDistanceLevel(float shadowDistance);
unsigned DecalQuantityLevel(unsigned maxDecals);
unsigned GodraysQualityLevel(bool volumetricLightingEnable, unsigned volumetricLightingQuality);
unsigned DistantObjectDetailLevel(float treeLoadDistance, float blockLevel0Distance);
unsigned ObjectDetailFadeLevel(float meshLodLevel1FadeDist);

// Both use the current settings file. The load keeps every field; the save
// writes a kept field's keys as the file holds them at that moment (a key
// that is missing takes the record's value), the others from the record, and
// answers false when the file refused any key.
void LoadAdvancedSettings();
bool SaveAdvancedSettings();
// The field no longer counts as kept: a control set it.
void MarkAdvancedFieldChanged(AdvancedField field);
// After a preset's load: every field is written from the record.
void MarkEveryAdvancedFieldChanged();
// True when the current settings file holds one of the keys of the save.
bool HoldsAdvancedKeys();

// --- slider scales and control tables (advanced_controls.cpp) ---
// A slider's range in positions. A range that the preset files do not give
// (a bound missing, negative, not finite, beyond the trackbar's 16 bits, or
// low above high) is not valid: its slider is disabled at {0, 0}.
struct SliderRange {
    unsigned minimum;
    unsigned maximum;
    bool valid;
};
// The values of one preset file that bound the sliders: NaN for a float
// that the file does not hold, and a negative grid size.
struct SliderBounds {
    float objectFade;
    float actorFade;
    float itemFade;
    float grassFadeDistance;
    int largeRefGridSize;
};

// Actor, Item, Object, Grass Fade and Large Object Distance, the order of set-up.
extern const int advancedSliderIds[5];

// The TBM_SETRANGE parameter: low 16 bits of the minimum, then of the maximum.
LPARAM SliderRangeParameter(SliderRange range);
// Ranges of sliders 1155, 1054, 1156, 1154 and 1163 from the Low and Ultra
// presets; not valid for any other id.
SliderRange SliderRangeFor(int sliderId, const SliderBounds& low, const SliderBounds& ultra);
// Position that shows the slider's field.
unsigned SliderPositionOf(const AdvancedSettings& settings, int sliderId);
// The field that the slider sets; advancedFieldCount for any other id.
AdvancedField SliderField(int sliderId);
// Sets the slider's field from a position; other ids change nothing.
void SetSliderField(AdvancedSettings& settings, int sliderId, unsigned position);
// The slider step's clamp, with unsigned comparisons.
unsigned ClampSliderPosition(unsigned position, SliderRange range);
// Takes the position of an open sheet's slider; true when it differs from
// where the thumb was shown or last moved to, so that the field follows.
bool SliderMoved(int sliderId, unsigned position);

struct ComboItem {
    unsigned textId;
    unsigned level;
};
struct AdvancedCombo {
    int controlId;
    AdvancedField fieldId;
    unsigned AdvancedSettings::*field;
    const ComboItem* items;
    unsigned itemCount;
};
// In the order in which the sheet shows them: 1062, 1067, 1064, 1094, 1135, 1137.
extern const AdvancedCombo advancedCombos[6];
// The combo of that id, or null.
const AdvancedCombo* FindAdvancedCombo(int controlId);

struct AdvancedCheckBox {
    int controlId;
    AdvancedField fieldId;
    bool AdvancedSettings::*field;
};
extern const AdvancedCheckBox advancedCheckBoxes[6];
const AdvancedCheckBox* FindAdvancedCheckBox(int controlId);

// Text of level 1..4 in the player's language.
std::wstring QualityLevelName(unsigned level);
// The control on page 0, else on page 1, else null.
HWND FindAdvancedControl(int controlId);
void SetUpAdvancedControls();
// Puts the record into the open sheet's controls; nothing without a sheet.
void ShowAdvancedSettings();

// --- Advanced Options sheet (advanced_sheet.cpp, advanced_pages.cpp) ---
extern HWND advancedSheet;
extern bool advancedSheetOpen;

// The sheet opens beside the window, which owns it.
void OpenAdvancedSheet(HWND beside);
int CALLBACK AdvancedSheetCallback(HWND sheet, UINT message, LPARAM lParam);
// Top-left corner at the window's top-right corner where the sheet fits there;
// else the window moves aside for both to fit side by side (back again when
// the sheet closes); else the sheet is kept on its work area over the window.
void PlaceAdvancedSheet(HWND beside);
// The page labels' and check boxes' texts; then each slider's label level with its channel.
void LocalizeAdvancedSheet();
// A slider label's place: its text, textHeight high and drawn from the
// label's top, centred on the channel, and the label as high as its text.
RECT LevelWithChannel(RECT label, int textHeight, RECT channel);
// Hides the sheet for good; a later opening builds a new one.
void CloseAdvancedSheet();
// Where the focus has stayed on a page that the sheet has just hidden (a
// page turned by Ctrl+Tab or the controller), it goes to the shown page's
// first tab stop; a click on a tab leaves it on the tabs, in view.
void KeepSheetFocusOnShownPage();
INT_PTR CALLBACK AdvancedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
