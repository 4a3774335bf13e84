// The advanced controls: slider scales, combo items, and moving the record
// into the sheet's controls.
#include "advanced/advanced.h"
#include "core/core.h"
#include "install/install.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include <commctrl.h>
#include <cmath>
#include <climits>
#include <limits>

namespace {

// Translates between the advanced settings record and the sheet's sliders, combos and check boxes.
// The tables tie each control to its field, and the scale functions turn field values into thumb
// positions and back. SetUpAdvancedControls has to run before ShowAdvancedSettings: it looks up
// the slider and combo handles, derives the slider ranges from two preset files and fills the
// combos. ShowAdvancedSettings then puts the record into the controls and notes where each thumb
// came to rest, and SliderMoved compares later positions with those notes.
const ComboItem shadowQualityItems[] = {
    {IDS_QUALITY_LOW, 1}, {IDS_QUALITY_MEDIUM, 2}, {IDS_QUALITY_HIGH, 3}, {IDS_QUALITY_ULTRA, 4}};
// Low and Medium both give 3000, so only Medium is offered.
const ComboItem shadowDistanceItems[] = {{IDS_QUALITY_MEDIUM, 2}, {IDS_QUALITY_HIGH, 3}, {IDS_QUALITY_ULTRA, 4}};
// None carries level 1. A file with uMaxDecals 0 loads as level 0, which has no row here, so
// ShowAdvancedSettings falls back to this first row; levels 0 and 1 expand to the same zeros.
const ComboItem decalQuantityItems[] = {{IDS_LIST_NONE, 1}, {IDS_QUALITY_MEDIUM, 2}, {IDS_QUALITY_HIGH, 3}};
// Unlike the other lists this one offers level 0, because off is a real choice for this field and
// the load does not raise it to 1.
const ComboItem godraysQualityItems[] = {
    {IDS_LIST_OFF, 0}, {IDS_QUALITY_LOW, 1}, {IDS_QUALITY_MEDIUM, 2}, {IDS_QUALITY_HIGH, 3}};
// Level 0 needs no row, since the load raises an all-zero match to level 1.
const ComboItem distantObjectDetailItems[] = {
    {IDS_QUALITY_LOW, 1}, {IDS_QUALITY_MEDIUM, 2}, {IDS_QUALITY_HIGH, 3}, {IDS_QUALITY_ULTRA, 4}};
// Level 4 holds the same distances as level 3, and the search at load finds 3 first, so High is
// the last row.
const ComboItem objectDetailFadeItems[] = {{IDS_QUALITY_LOW, 1}, {IDS_QUALITY_MEDIUM, 2}, {IDS_QUALITY_HIGH, 3}};

// Takes the array by reference, so the count follows the initialiser and a plain pointer does not
// compile.
template <size_t count>
constexpr unsigned CountOf(const ComboItem (&)[count]) { return static_cast<unsigned>(count); }

// Indexes into advancedCombos, in the order in which set-up fills them.
const int comboFillOrder[] = {0, 1, 4, 5, 2, 3};

// The handles are looked up by id, so this order may differ from that of advancedSliderIds.
const int sliderShowOrder[] = {IDC_GRASS_FADE, IDC_ACTOR_FADE, IDC_ITEM_FADE, IDC_OBJECT_FADE, IDC_LARGE_OBJECT_DISTANCE};

// Handles of the open sheet's sliders (in advancedSliderIds order) and combos (in
// advancedCombos order), replaced at every opening.
HWND keptSliders[5];
// An entry is null when neither page has the control; ShowAdvancedSettings skips it.
HWND keptCombos[6];
// Where each slider's thumb was shown or last moved to.
unsigned keptPositions[5];

// A trackbar keeps 16 bits of each end: positions lie below this.
const unsigned positionLimit = 65536;

// Truncation toward zero; values beyond the int range saturate instead of
// being undefined, and NaN gives 0.
int Truncate(float value)
{
    // This test comes first because a NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value))
        return 0;
    // The limit is 2 to the power 31, which a float holds exactly; INT_MAX itself would be
    // rounded.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

// Digits past the first decimal are cut off: 1.25 gives position 12.
unsigned TenthsPosition(float value)
{
    return static_cast<unsigned>(Truncate(10.0f * value));
}

// Odd sizes get one position each: 5 gives 3 and 7 gives 4. SetSliderField reverses this with 2 *
// 3 - 1 = 5. An even size shares the position of the odd size below it, so 6 also gives 3.
unsigned GridPosition(unsigned gridSize)
{
    return (gridSize + 1) / 2;
}

// The position of a bound (value × scale, truncated), when there is one that
// a trackbar can hold.
bool BoundPosition(float value, float scale, unsigned& position)
{
    // The scaled value is checked before the cast, as converting a float outside the range of
    // unsigned is undefined. On false the position is left as the caller set it.
    if (!std::isfinite(value) || value < 0.0f || scale * value >= static_cast<float>(positionLimit))
        return false;
    position = static_cast<unsigned>(scale * value);
    return true;
}

bool GridBoundPosition(int gridSize, unsigned& position)
{
    // The sign is tested before the cast: -1, the mark of a missing key, would otherwise wrap
    // around to 4294967295 and come out as position 0, a bound that looks genuine.
    if (gridSize < 0 || GridPosition(static_cast<unsigned>(gridSize)) >= positionLimit)
        return false;
    position = GridPosition(static_cast<unsigned>(gridSize));
    return true;
}

SliderRange ValidRange(bool lowRead, unsigned minimum, bool highRead, unsigned maximum)
{
    // Equal ends still make a valid range, with a single position.
    if (!lowRead || !highRead || minimum > maximum)
        return {0, 0, false};
    return {minimum, maximum, true};
}

// Bounds of 2.0 and 15.0 give the positions 20 to 150.
SliderRange TenthsRange(float low, float high)
{
    unsigned minimum = 0, maximum = 0;
    bool lowRead = BoundPosition(low, 10.0f, minimum);
    bool highRead = BoundPosition(high, 10.0f, maximum);
    return ValidRange(lowRead, minimum, highRead, maximum);
}

// The index found here also applies to keptSliders and keptPositions, which run parallel to
// advancedSliderIds.
int KeptSliderIndex(int sliderId)
{
    for (int i = 0; i < 5; ++i) {
        if (advancedSliderIds[i] == sliderId)
            return i;
    }
    return -1;
}

HWND KeptSlider(int sliderId)
{
    int index = KeptSliderIndex(sliderId);
    return index < 0 ? nullptr : keptSliders[index];
}

// NaN for a key that the file does not hold.
float ReadBound(const wchar_t* section, const wchar_t* key)
{
    // The text is read first so that a missing key is not taken for one that holds 0.
    return ReadIniText(section, key).empty() ? std::numeric_limits<float>::quiet_NaN() : ReadIniFloat(section, key);
}

// Leaves the preset as the current settings file, so the caller has to select the player's file
// again afterwards.
SliderBounds ReadSliderBounds(const wchar_t* presetFile, bool withGrass)
{
    SetCurrentSettingsFile(InstallFolderFile(presetFile));
    SliderBounds bounds = {};
    bounds.objectFade = ReadBound(L"LOD", L"fLODFadeOutMultObjects");
    bounds.actorFade = ReadBound(L"LOD", L"fLODFadeOutMultActors");
    // No minimum grass distance is read: the grass slider starts at 0.
    bounds.grassFadeDistance = withGrass ? ReadBound(L"Grass", L"fGrassStartFadeDistance") : 0.0f;
    bounds.itemFade = ReadBound(L"LOD", L"fLODFadeOutMultItems");
    bool gridRead = !ReadIniText(L"General", L"uLargeRefLODGridSize").empty();
    bounds.largeRefGridSize = gridRead ? ReadIniInt(L"General", L"uLargeRefLODGridSize") : -1;
    return bounds;
}

}  // namespace

// Reordering this list is possible only between openings of the sheet, as the kept handles and
// positions are stored by its indexes.
const int advancedSliderIds[5] = {
    IDC_ACTOR_FADE, IDC_ITEM_FADE, IDC_OBJECT_FADE, IDC_GRASS_FADE, IDC_LARGE_OBJECT_DISTANCE,
};

// The pointer to member lets one piece of code read or set whichever level a combo edits.
// comboFillOrder and keptCombos rely on the indexes of this table.
const AdvancedCombo advancedCombos[6] = {
    {IDC_SHADOW_QUALITY, fieldShadowQuality, &AdvancedSettings::shadowQuality, shadowQualityItems,
     CountOf(shadowQualityItems)},
    {IDC_SHADOW_DISTANCE, fieldShadowDistance, &AdvancedSettings::shadowDistance, shadowDistanceItems,
     CountOf(shadowDistanceItems)},
    {IDC_DECAL_QUANTITY, fieldDecalQuantity, &AdvancedSettings::decalQuantity, decalQuantityItems,
     CountOf(decalQuantityItems)},
    {IDC_GODRAYS_QUALITY, fieldGodraysQuality, &AdvancedSettings::godraysQuality, godraysQualityItems,
     CountOf(godraysQualityItems)},
    {IDC_DISTANT_OBJECT_DETAIL, fieldDistantObjectDetail, &AdvancedSettings::distantObjectDetail,
     distantObjectDetailItems, CountOf(distantObjectDetailItems)},
    {IDC_OBJECT_DETAIL_FADE, fieldObjectDetailFade, &AdvancedSettings::objectDetailFade, objectDetailFadeItems,
     CountOf(objectDetailFadeItems)},
};

const AdvancedCheckBox advancedCheckBoxes[6] = {
    {IDC_SCREEN_SPACE_REFLECTIONS, fieldScreenSpaceReflections, &AdvancedSettings::screenSpaceReflections},
    {IDC_AMBIENT_OCCLUSION, fieldAmbientOcclusion, &AdvancedSettings::ambientOcclusion},
    {IDC_RAIN_OCCLUSION, fieldRainOcclusion, &AdvancedSettings::rainOcclusion},
    {IDC_IMPROVED_SNOW, fieldImprovedSnow, &AdvancedSettings::improvedSnow},
    {IDC_LENS_FLARE, fieldLensFlare, &AdvancedSettings::lensFlare},
    {IDC_RENDER_TARGETS_64BIT, fieldRenderTargets64Bit, &AdvancedSettings::renderTargets64Bit},
};

const AdvancedCombo* FindAdvancedCombo(int controlId)
{
    for (const AdvancedCombo& combo : advancedCombos) {
        if (combo.controlId == controlId)
            return &combo;
    }
    return nullptr;
}

const AdvancedCheckBox* FindAdvancedCheckBox(int controlId)
{
    for (const AdvancedCheckBox& box : advancedCheckBoxes) {
        if (box.controlId == controlId)
            return &box;
    }
    return nullptr;
}

// A range of 20 to 150 becomes 150 * 65536 + 20 = 9830420.
LPARAM SliderRangeParameter(SliderRange range)
{
    return MAKELPARAM(range.minimum & 0xFFFF, range.maximum & 0xFFFF);
}

SliderRange SliderRangeFor(int sliderId, const SliderBounds& low, const SliderBounds& ultra)
{
    unsigned minimum = 0, maximum = 0;
    switch (sliderId) {
    case IDC_OBJECT_FADE:
        return TenthsRange(low.objectFade, ultra.objectFade);
    case IDC_ACTOR_FADE:
        return TenthsRange(low.actorFade, ultra.actorFade);
    case IDC_ITEM_FADE:
        return TenthsRange(low.itemFade, ultra.itemFade);
    case IDC_GRASS_FADE: {
        // Grass positions are whole distance units, hence the scale of 1. The minimum is fixed at
        // 0 and counts as read, so only the Ultra bound can make this range invalid.
        bool highRead = BoundPosition(ultra.grassFadeDistance, 1.0f, maximum);
        return ValidRange(true, 0, highRead, maximum);
    }
    case IDC_LARGE_OBJECT_DISTANCE: {
        bool lowRead = GridBoundPosition(low.largeRefGridSize, minimum);
        bool highRead = GridBoundPosition(ultra.largeRefGridSize, maximum);
        return ValidRange(lowRead, minimum, highRead, maximum);
    }
    }
    return {0, 0, false};
}

// The result is not limited to the slider's range; the trackbar does that when the position is
// set.
unsigned SliderPositionOf(const AdvancedSettings& settings, int sliderId)
{
    switch (sliderId) {
    case IDC_OBJECT_FADE:
        return TenthsPosition(settings.objectFade);
    case IDC_ACTOR_FADE:
        return TenthsPosition(settings.actorFade);
    case IDC_ITEM_FADE:
        return TenthsPosition(settings.itemFade);
    case IDC_GRASS_FADE:
        return static_cast<unsigned>(Truncate(settings.grassFadeDistance));
    case IDC_LARGE_OBJECT_DISTANCE:
        return GridPosition(settings.largeRefGridSize);
    }
    return 0;
}

AdvancedField SliderField(int sliderId)
{
    switch (sliderId) {
    case IDC_OBJECT_FADE: return fieldObjectFade;
    case IDC_ACTOR_FADE: return fieldActorFade;
    case IDC_ITEM_FADE: return fieldItemFade;
    case IDC_GRASS_FADE: return fieldGrassFadeDistance;
    case IDC_LARGE_OBJECT_DISTANCE: return fieldLargeRefGridSize;
    }
    return advancedFieldCount;
}

// Reverses SliderPositionOf: position 45 stores 4.5 for a fade, 45 for grass and 89 for the grid
// size. What the position had cut off is not restored.
void SetSliderField(AdvancedSettings& settings, int sliderId, unsigned position)
{
    float tenths = static_cast<float>(position) / 10.0f;
    switch (sliderId) {
    case IDC_OBJECT_FADE:
        settings.objectFade = tenths;
        break;
    case IDC_ACTOR_FADE:
        settings.actorFade = tenths;
        break;
    case IDC_ITEM_FADE:
        settings.itemFade = tenths;
        break;
    case IDC_GRASS_FADE:
        settings.grassFadeDistance = static_cast<float>(position);
        break;
    case IDC_LARGE_OBJECT_DISTANCE:
        // Position 0 only exists when Low.ini gives no grid size; it stores 0,
        // the grid size that shows at position 0, rather than 2 * 0 - 1 wrapped
        // around to 4294967295.
        settings.largeRefGridSize = position == 0 ? 0 : 2 * position - 1;
        break;
    }
}

unsigned ClampSliderPosition(unsigned position, SliderRange range)
{
    if (position < range.minimum)
        return range.minimum;
    if (position > range.maximum)
        return range.maximum;
    return position;
}

// The new position is noted at once, so a second notification with the same one answers false.
// This protects finer values: a fade of 1.25 shows at 12, and a click that leaves the thumb there
// does not turn it into 1.2.
bool SliderMoved(int sliderId, unsigned position)
{
    int index = KeptSliderIndex(sliderId);
    if (index < 0 || keptPositions[index] == position)
        return false;
    keptPositions[index] = position;
    return true;
}

std::wstring QualityLevelName(unsigned level)
{
    // Very High has no place here: Ultra is level 4.
    const unsigned names[] = {IDS_QUALITY_LOW, IDS_QUALITY_MEDIUM, IDS_QUALITY_HIGH, IDS_QUALITY_ULTRA};
    // Level 1 is entry 0, so the level must lie within 1..4; nothing here checks it.
    return LocalizedText(names[level - 1]);
}

// A page's window may not have been created yet, in which case the sheet gives null for it; hence
// the test before each lookup.
HWND FindAdvancedControl(int controlId)
{
    HWND page0 = reinterpret_cast<HWND>(SendMessageW(advancedSheet, PSM_INDEXTOHWND, 0, 0));
    HWND page1 = reinterpret_cast<HWND>(SendMessageW(advancedSheet, PSM_INDEXTOHWND, 1, 0));
    HWND control = page0 ? GetDlgItem(page0, controlId) : nullptr;
    if (!control && page1)
        control = GetDlgItem(page1, controlId);
    return control;
}

void SetUpAdvancedControls()
{
    SliderBounds low = ReadSliderBounds(L"Low.ini", false);
    SliderBounds ultra = ReadSliderBounds(L"Ultra.ini", true);
    // Reading the bounds has left Ultra.ini current. Loads and saves work on the current file, so
    // it must be the player's own again from here on.
    SetCurrentSettingsFile(PlayerGameFolder() + L"NorgalPrefs.ini");

    // The loops below and ShowAdvancedSettings use these handles, so they are fetched before
    // anything is sent to the controls.
    for (int i = 0; i < 5; ++i)
        keptSliders[i] = FindAdvancedControl(advancedSliderIds[i]);
    for (int i = 0; i < 6; ++i)
        keptCombos[i] = FindAdvancedControl(advancedCombos[i].controlId);

    for (int i = 0; i < 5; ++i) {
        SliderRange range = SliderRangeFor(advancedSliderIds[i], low, ultra);
        // Without a range of its own a slider would write what its empty range gives.
        EnableWindow(keptSliders[i], range.valid);
        SendMessageW(keptSliders[i], TBM_SETRANGE, TRUE, SliderRangeParameter(range));
        // Every grid position is a distinct size; the fades have too many positions for ticks.
        WPARAM ticks = advancedSliderIds[i] == IDC_LARGE_OBJECT_DISTANCE ? 1 : 0;
        SendMessageW(keptSliders[i], TBM_SETTICFREQ, ticks, 0);
    }

    // The level is attached to each row as its data. The page reads it back on a selection, and
    // ShowAdvancedSettings finds the row by it, so row numbers and levels need not agree.
    for (int index : comboFillOrder) {
        const AdvancedCombo& combo = advancedCombos[index];
        for (unsigned i = 0; i < combo.itemCount; ++i)
            AddComboRow(keptCombos[index], LocalizedText(combo.items[i].textId).c_str(), combo.items[i].level);
    }

    std::wstring caption = FullTitle() + L" " + LocalizedText(IDS_ADVANCED) + L" " + LocalizedText(IDS_OPTIONS);
    SetWindowTextW(advancedSheet, caption.c_str());
    // The page procedure ignores messages and ShowAdvancedSettings returns early while this is
    // false.
    advancedSheetOpen = true;
    LocalizeAdvancedSheet();
}

// Setting a check, thumb or selection by message sends the page no click, scroll or selection
// notification, so showing the record does not mark its fields as changed.
void ShowAdvancedSettings()
{
    if (!advancedSheetOpen)
        return;
    for (const AdvancedCheckBox& box : advancedCheckBoxes) {
        bool on = advancedSettings.*box.field;
        SendMessageW(FindAdvancedControl(box.controlId), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // The positions are read back because they can differ from those sent. With a range ending at
    // 150, a fade of 20.0 asks for 200 and rests at 150; noting 150 keeps the field at 20.0 until
    // the thumb really moves.
    for (int id : sliderShowOrder)
        SendMessageW(KeptSlider(id), TBM_SETPOS, TRUE, static_cast<LPARAM>(SliderPositionOf(advancedSettings, id)));
    // The trackbar has put each position into its range.
    for (int i = 0; i < 5; ++i)
        keptPositions[i] = static_cast<unsigned>(SendMessageW(keptSliders[i], TBM_GETPOS, 0, 0));
    for (int i = 0; i < 6; ++i) {
        if (!keptCombos[i])
            continue;
        // A level without a row shows the first one while the record keeps its level: shadow
        // distance level 1 appears as Medium, and both stand for 3000.
        int row = FindComboRowByData(keptCombos[i], advancedSettings.*advancedCombos[i].field);
        SendMessageW(keptCombos[i], CB_SETCURSEL, row < 0 ? 0 : row, 0);
    }
}
