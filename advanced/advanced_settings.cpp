// The advanced settings: levels expand into fixed key values and are found
// again by searching the level tables for the values in a file.
#include "advanced/advanced.h"
#include "settings/settings.h"

// Converts between the keys of the settings file and the smaller record that the controls edit. A
// load reduces groups of keys to levels by searching the tables, and a save expands each level
// through the same tables. Because that reduction loses detail, keptAdvancedFields remembers which
// fields are untouched since the load, and their keys are written back from the file's own text.
// The save pairs values with keys purely by position, so its calls and advancedKeys must stay in
// step.
AdvancedSettings advancedSettings;

// A new key needs a row here, a call at the same place in SaveAdvancedSettings and a larger array
// size. Several keys may share a field, and they are then kept or rewritten together.
const AdvancedKey advancedKeys[32] = {
    {L"Display", L"iShadowMapResolution", fieldShadowQuality},
    {L"Display", L"iNumFocusShadow", fieldShadowQuality},
    {L"Display", L"fShadowDistance", fieldShadowDistance},
    {L"Decals", L"bDecals", fieldDecalQuantity},
    {L"Decals", L"bSkinnedDecals", fieldDecalQuantity},
    {L"Decals", L"uMaxDecals", fieldDecalQuantity},
    {L"Decals", L"uMaxSkinDecals", fieldDecalQuantity},
    {L"Decals", L"iMaxDecalsPerFrame", fieldDecalQuantity},
    {L"Decals", L"iMaxSkinDecalsPerFrame", fieldDecalQuantity},
    {L"Display", L"bVolumetricLightingEnable", fieldGodraysQuality},
    {L"Display", L"iVolumetricLightingQuality", fieldGodraysQuality},
    {L"Display", L"bScreenSpaceReflectionEnabled", fieldScreenSpaceReflections},
    {L"Display", L"bSAOEnable", fieldAmbientOcclusion},
    {L"Display", L"bUsePrecipitationOcclusion", fieldRainOcclusion},
    {L"Display", L"bEnableImprovedSnow", fieldImprovedSnow},
    {L"Display", L"bEnableProjecteUVDiffuseNormals", fieldImprovedSnow},
    {L"Display", L"bToggleSparkles", fieldImprovedSnow},
    {L"ImageSpace", L"bLensFlare", fieldLensFlare},
    {L"Display", L"bIBLFEnable", fieldLensFlare},
    {L"Display", L"bUse64bitsHDRRenderTarget", fieldRenderTargets64Bit},
    {L"LOD", L"fLODFadeOutMultObjects", fieldObjectFade},
    {L"LOD", L"fLODFadeOutMultActors", fieldActorFade},
    {L"Grass", L"fGrassStartFadeDistance", fieldGrassFadeDistance},
    {L"LOD", L"fLODFadeOutMultItems", fieldItemFade},
    {L"General", L"uLargeRefLODGridSize", fieldLargeRefGridSize},
    {L"TerrainManager", L"fTreeLoadDistance", fieldDistantObjectDetail},
    {L"TerrainManager", L"fBlockLevel0Distance", fieldDistantObjectDetail},
    {L"TerrainManager", L"fBlockLevel1Distance", fieldDistantObjectDetail},
    {L"TerrainManager", L"fBlockMaximumDistance", fieldDistantObjectDetail},
    {L"TerrainManager", L"fSplitDistanceMult", fieldDistantObjectDetail},
    {L"Display", L"fMeshLODLevel1FadeDist", fieldObjectDetailFade},
    {L"Display", L"fMeshLODLevel2FadeDist", fieldObjectDetailFade},
};

// Bit n stands for the field with value n. It starts at 0, so a save without a load before it
// would take every value from the record.
unsigned keptAdvancedFields;

// Levels 2 and 3 share the resolution 2048 and differ only in the focus shadows, so the search has
// to compare both values.
const ShadowQualityEntry shadowQualityLevels[5] = {
    {0, 0}, {1024, 1}, {2048, 2}, {2048, 4}, {4096, 4},
};

// Levels 1 and 2 are equal, so 3000 in a file is found as level 1.
const float shadowDistanceLevels[5] = {0.0f, 3000.0f, 3000.0f, 8000.0f, 10000.0f};

// Levels 3 and 4 are equal, and so are 0 and 1. The lower level of each pair is the one found at
// load.
const DecalQuantityEntry decalQuantityLevels[5] = {
    {false, false, 0, 0, 0, 0},
    {false, false, 0, 0, 0, 0},
    {true, true, 100, 35, 10, 3},
    {true, true, 1000, 100, 100, 25},
    {true, true, 1000, 100, 100, 25},
};

// Quality 0 belongs to both level 0 and level 1; only the switch tells them apart. Levels 3 and 4
// are equal, so the load finds 3.
const GodraysQualityEntry godraysQualityLevels[5] = {
    {false, 0}, {true, 0}, {true, 1}, {true, 2}, {true, 2},
};

// Levels 2 to 4 share the tree distance 75000, which is why the search also looks at the first
// block distance: 75000 with 35000 is level 3.
const DistantObjectDetailEntry distantObjectDetailLevels[5] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {12500.0f, 15000.0f, 25000.0f, 100000.0f, 0.5f},
    {75000.0f, 20000.0f, 32000.0f, 100000.0f, 1.1f},
    {75000.0f, 35000.0f, 70000.0f, 250000.0f, 1.5f},
    {75000.0f, 60000.0f, 90000.0f, 250000.0f, 1.5f},
};

// The first distance alone separates levels 0 to 3; level 4 repeats level 3.
const ObjectDetailFadeEntry objectDetailFadeLevels[5] = {
    {0.0f, 0.0f}, {4000.0f, 1600.0f}, {6000.0f, 3000.0f}, {999999.0f, 999999.0f}, {999999.0f, 999999.0f},
};

namespace {

// Level 0 is all zeros; for the fields where that means nothing, missing
// keys load as level 1 instead.
template <typename Matches>
unsigned FindLevel(Matches matches, unsigned fallback, bool raiseZero)
{
    // Searching upwards makes the lowest of several equal levels win.
    for (unsigned level = 0; level < 5; ++level) {
        if (matches(level))
            return (level == 0 && raiseZero) ? 1 : level;
    }
    return fallback;
}

// A negative number wraps around: -1 becomes 4294967295, which matches no table entry and so ends
// in the fallback where a level is sought.
unsigned ReadUnsigned(const wchar_t* section, const wchar_t* key)
{
    return static_cast<unsigned>(ReadIniInt(section, key));
}

bool ReadSwitch(const wchar_t* section, const wchar_t* key)
{
    return ReadIniInt(section, key) != 0;
}

// With 17 fields this is 131071, bits 0 to 16. The shift needs the field count to stay below the
// 32 bits of unsigned.
const unsigned everyAdvancedField = (1u << advancedFieldCount) - 1;

// Writes the keys of the save one after the other, in the table's order: a
// key of a kept field as the file holds it at the save, so that an edit made
// from outside meanwhile stays, any other with its typed writer.
struct AdvancedKeyWriter {
    // Position in advancedKeys of the key that the next call writes.
    unsigned next = 0;
    bool written = true;

    // The value is passed in for a kept field too, as it is needed when the file does not hold the
    // key.
    template <typename Writer, typename Value>
    void Write(Writer writer, Value value)
    {
        // Advances on every call, whether the key is kept or not. One call left out or added would
        // shift all the later values onto the wrong keys.
        const AdvancedKey& key = advancedKeys[next++];
        std::wstring held = (keptAdvancedFields & (1u << key.field)) ? ReadIniText(key.section, key.key) : L"";
        // Held text goes back unparsed, so a number keeps its spelling and a value that fits no
        // level survives.
        bool took = !held.empty() ? WriteIniText(key.section, key.key, held) : writer(key.section, key.key, value);
        // One refusal makes the final answer false, yet the remaining keys are still attempted,
        // since the write has taken place before this line.
        written = took && written;
    }
    void Unsigned(unsigned value) { Write(WriteIniUnsigned, value); }
    void Bool(bool value) { Write(WriteIniBool, value); }
    void Float(float value) { Write(WriteIniFloat, value); }
};

}  // namespace

// Both values must belong to the same level: 2048 with 4 is level 3, while 2048 with 3 matches
// none and gives level 1.
unsigned ShadowQualityLevel(unsigned shadowMapResolution, unsigned numFocusShadow)
{
    return FindLevel([&](unsigned level) {
        return shadowQualityLevels[level].shadowMapResolution == shadowMapResolution
            && shadowQualityLevels[level].numFocusShadow == numFocusShadow;
    }, 1, true);
}

// The comparison is exact, so 3500 is not rounded to a neighbour but falls back to level 1.
unsigned ShadowDistanceLevel(float shadowDistance)
{
    return FindLevel([&](unsigned level) { return shadowDistanceLevels[level] == shadowDistance; }, 1, true);
}

// The other decal keys are not consulted. 100 gives level 2, 1000 gives level 3, and a value in
// between such as 500 gives level 0.
unsigned DecalQuantityLevel(unsigned maxDecals)
{
    return FindLevel([&](unsigned level) { return decalQuantityLevels[level].maxDecals == maxDecals; }, 0, false);
}

// Off with a quality other than 0 matches no entry and ends in the fallback 0, which is off as
// well.
unsigned GodraysQualityLevel(bool volumetricLightingEnable, unsigned volumetricLightingQuality)
{
    return FindLevel([&](unsigned level) {
        return godraysQualityLevels[level].volumetricLightingEnable == volumetricLightingEnable
            && godraysQualityLevels[level].volumetricLightingQuality == volumetricLightingQuality;
    }, 0, false);
}

unsigned DistantObjectDetailLevel(float treeLoadDistance, float blockLevel0Distance)
{
    return FindLevel([&](unsigned level) {
        return distantObjectDetailLevels[level].treeLoadDistance == treeLoadDistance
            && distantObjectDetailLevels[level].blockLevel0Distance == blockLevel0Distance;
    }, 1, true);
}

unsigned ObjectDetailFadeLevel(float meshLodLevel1FadeDist)
{
    return FindLevel([&](unsigned level) {
        return objectDetailFadeLevels[level].meshLodLevel1FadeDist == meshLodLevel1FadeDist;
    }, 1, true);
}

// Values that fit no level are replaced in the record but not in the file: fShadowDistance 3500
// loads as level 1, and a save writes 3500 back as long as the field is kept.
void LoadAdvancedSettings()
{
    AdvancedSettings& a = advancedSettings;
    unsigned shadowMapResolution = ReadUnsigned(L"Display", L"iShadowMapResolution");
    a.shadowQuality = ShadowQualityLevel(shadowMapResolution, ReadUnsigned(L"Display", L"iNumFocusShadow"));
    a.shadowDistance = ShadowDistanceLevel(ReadIniFloat(L"Display", L"fShadowDistance"));
    a.decalQuantity = DecalQuantityLevel(ReadUnsigned(L"Decals", L"uMaxDecals"));
    bool volumetricLighting = ReadSwitch(L"Display", L"bVolumetricLightingEnable");
    a.godraysQuality = GodraysQualityLevel(volumetricLighting, ReadUnsigned(L"Display", L"iVolumetricLightingQuality"));
    a.screenSpaceReflections = ReadSwitch(L"Display", L"bScreenSpaceReflectionEnabled");
    a.ambientOcclusion = ReadSwitch(L"Display", L"bSAOEnable");
    a.rainOcclusion = ReadSwitch(L"Display", L"bUsePrecipitationOcclusion");
    // This one key decides for the field, although the save writes three keys from it.
    a.improvedSnow = ReadSwitch(L"Display", L"bEnableImprovedSnow");
    bool lensFlare = ReadSwitch(L"ImageSpace", L"bLensFlare");
    // Both keys must be on. If just one is, the field loads as off, and the two are written alike
    // once the field has been changed.
    a.lensFlare = ReadSwitch(L"Display", L"bIBLFEnable") && lensFlare;
    a.renderTargets64Bit = ReadSwitch(L"Display", L"bUse64bitsHDRRenderTarget");
    a.objectFade = ReadIniFloat(L"LOD", L"fLODFadeOutMultObjects");
    a.actorFade = ReadIniFloat(L"LOD", L"fLODFadeOutMultActors");
    a.grassFadeDistance = ReadIniFloat(L"Grass", L"fGrassStartFadeDistance");
    a.itemFade = ReadIniFloat(L"LOD", L"fLODFadeOutMultItems");
    a.largeRefGridSize = ReadUnsigned(L"General", L"uLargeRefLODGridSize");
    float treeLoadDistance = ReadIniFloat(L"TerrainManager", L"fTreeLoadDistance");
    a.distantObjectDetail = DistantObjectDetailLevel(treeLoadDistance,
                                                     ReadIniFloat(L"TerrainManager", L"fBlockLevel0Distance"));
    a.objectDetailFade = ObjectDetailFadeLevel(ReadIniFloat(L"Display", L"fMeshLODLevel1FadeDist"));

    keptAdvancedFields = everyAdvancedField;
}

// Clears one bit and leaves the rest: field 9 clears 512. advancedFieldCount, which SliderField
// gives for an unknown id, is bit 17, outside the mask, so it changes nothing.
void MarkAdvancedFieldChanged(AdvancedField field)
{
    keptAdvancedFields &= ~(1u << field);
}

void MarkEveryAdvancedFieldChanged()
{
    keptAdvancedFields = 0;
}

bool HoldsAdvancedKeys()
{
    for (const AdvancedKey& key : advancedKeys) {
        // A key that is present with empty text counts as not held, just as it does in the save.
        if (!ReadIniText(key.section, key.key).empty())
            return true;
    }
    return false;
}

bool SaveAdvancedSettings()
{
    const AdvancedSettings& a = advancedSettings;
    // The levels index the tables unchecked, so all six must lie within 0..4. The load and the
    // rows of the combos yield no others.
    const ShadowQualityEntry& shadow = shadowQualityLevels[a.shadowQuality];
    const DecalQuantityEntry& decals = decalQuantityLevels[a.decalQuantity];
    const GodraysQualityEntry& godrays = godraysQualityLevels[a.godraysQuality];
    const DistantObjectDetailEntry& distant = distantObjectDetailLevels[a.distantObjectDetail];
    const ObjectDetailFadeEntry& fade = objectDetailFadeLevels[a.objectDetailFade];

    AdvancedKeyWriter w;
    // From here on each call matches one row of advancedKeys, in that table's order and not in the
    // record's.
    w.Unsigned(shadow.shadowMapResolution);
    w.Unsigned(shadow.numFocusShadow);
    w.Float(shadowDistanceLevels[a.shadowDistance]);
    w.Bool(decals.decals);
    w.Bool(decals.skinnedDecals);
    w.Unsigned(decals.maxDecals);
    w.Unsigned(decals.maxSkinDecals);
    w.Unsigned(decals.maxDecalsPerFrame);
    w.Unsigned(decals.maxSkinDecalsPerFrame);
    w.Bool(godrays.volumetricLightingEnable);
    w.Unsigned(godrays.volumetricLightingQuality);
    w.Bool(a.screenSpaceReflections);
    w.Bool(a.ambientOcclusion);
    w.Bool(a.rainOcclusion);
    // Three keys in a row follow this one switch, so the repeated calls are needed.
    w.Bool(a.improvedSnow);
    w.Bool(a.improvedSnow);
    w.Bool(a.improvedSnow);
    // Written twice, for bLensFlare and bIBLFEnable.
    w.Bool(a.lensFlare);
    w.Bool(a.lensFlare);
    w.Bool(a.renderTargets64Bit);
    w.Float(a.objectFade);
    w.Float(a.actorFade);
    w.Float(a.grassFadeDistance);
    w.Float(a.itemFade);
    w.Unsigned(a.largeRefGridSize);
    // The level fields of distant objects and detail fade come last because their keys close the
    // table.
    w.Float(distant.treeLoadDistance);
    w.Float(distant.blockLevel0Distance);
    w.Float(distant.blockLevel1Distance);
    w.Float(distant.blockMaximumDistance);
    w.Float(distant.splitDistanceMult);
    w.Float(fade.meshLodLevel1FadeDist);
    w.Float(fade.meshLodLevel2FadeDist);
    return w.written;
}
