// The advanced settings: levels expand into fixed key values and are found
// again by searching the level tables for the values in a file.
#include "advanced/advanced.h"
#include "settings/settings.h"

AdvancedSettings advancedSettings;

const ShadowQualityEntry shadowQualityLevels[5] = {
    {0, 0}, {1024, 1}, {2048, 2}, {2048, 4}, {4096, 4},
};

const float shadowDistanceLevels[5] = {0.0f, 3000.0f, 3000.0f, 8000.0f, 10000.0f};

const DecalQuantityEntry decalQuantityLevels[5] = {
    {false, false, 0, 0, 0, 0},
    {false, false, 0, 0, 0, 0},
    {true, true, 100, 35, 10, 3},
    {true, true, 1000, 100, 100, 25},
    {true, true, 1000, 100, 100, 25},
};

const GodraysQualityEntry godraysQualityLevels[5] = {
    {false, 0}, {true, 0}, {true, 1}, {true, 2}, {true, 2},
};

const DistantObjectDetailEntry distantObjectDetailLevels[5] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {12500.0f, 15000.0f, 25000.0f, 100000.0f, 0.5f},
    {75000.0f, 20000.0f, 32000.0f, 100000.0f, 1.1f},
    {75000.0f, 35000.0f, 70000.0f, 250000.0f, 1.5f},
    {75000.0f, 60000.0f, 90000.0f, 250000.0f, 1.5f},
};

const ObjectDetailFadeEntry objectDetailFadeLevels[5] = {
    {0.0f, 0.0f}, {4000.0f, 1600.0f}, {6000.0f, 3000.0f}, {999999.0f, 999999.0f}, {999999.0f, 999999.0f},
};

namespace {

// Level 0 is all zeros; for the fields where that means nothing, missing
// keys load as level 1 instead.
template <typename Matches>
unsigned FindLevel(Matches matches, unsigned fallback, bool raiseZero)
{
    for (unsigned level = 0; level < 5; ++level) {
        if (matches(level))
            return (level == 0 && raiseZero) ? 1 : level;
    }
    return fallback;
}

unsigned ReadUnsigned(const wchar_t* section, const wchar_t* key)
{
    return static_cast<unsigned>(ReadIniInt(section, key));
}

bool ReadSwitch(const wchar_t* section, const wchar_t* key)
{
    return ReadIniInt(section, key) != 0;
}

}  // namespace

unsigned ShadowQualityLevel(unsigned shadowMapResolution, unsigned numFocusShadow)
{
    return FindLevel([&](unsigned level) {
        return shadowQualityLevels[level].shadowMapResolution == shadowMapResolution
            && shadowQualityLevels[level].numFocusShadow == numFocusShadow;
    }, 1, true);
}

unsigned ShadowDistanceLevel(float shadowDistance)
{
    return FindLevel([&](unsigned level) { return shadowDistanceLevels[level] == shadowDistance; }, 1, true);
}

unsigned DecalQuantityLevel(unsigned maxDecals)
{
    return FindLevel([&](unsigned level) { return decalQuantityLevels[level].maxDecals == maxDecals; }, 0, false);
}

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
    a.improvedSnow = ReadSwitch(L"Display", L"bEnableImprovedSnow");
    bool lensFlare = ReadSwitch(L"ImageSpace", L"bLensFlare");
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
}

void SaveAdvancedSettings()
{
    const AdvancedSettings& a = advancedSettings;
    const ShadowQualityEntry& shadow = shadowQualityLevels[a.shadowQuality];
    const DecalQuantityEntry& decals = decalQuantityLevels[a.decalQuantity];
    const GodraysQualityEntry& godrays = godraysQualityLevels[a.godraysQuality];
    const DistantObjectDetailEntry& distant = distantObjectDetailLevels[a.distantObjectDetail];
    const ObjectDetailFadeEntry& fade = objectDetailFadeLevels[a.objectDetailFade];

    WriteIniUnsigned(L"Display", L"iShadowMapResolution", shadow.shadowMapResolution);
    WriteIniUnsigned(L"Display", L"iNumFocusShadow", shadow.numFocusShadow);
    WriteIniFloat(L"Display", L"fShadowDistance", shadowDistanceLevels[a.shadowDistance]);
    WriteIniBool(L"Decals", L"bDecals", decals.decals);
    WriteIniBool(L"Decals", L"bSkinnedDecals", decals.skinnedDecals);
    WriteIniUnsigned(L"Decals", L"uMaxDecals", decals.maxDecals);
    WriteIniUnsigned(L"Decals", L"uMaxSkinDecals", decals.maxSkinDecals);
    WriteIniUnsigned(L"Decals", L"iMaxDecalsPerFrame", decals.maxDecalsPerFrame);
    WriteIniUnsigned(L"Decals", L"iMaxSkinDecalsPerFrame", decals.maxSkinDecalsPerFrame);
    WriteIniBool(L"Display", L"bVolumetricLightingEnable", godrays.volumetricLightingEnable);
    WriteIniUnsigned(L"Display", L"iVolumetricLightingQuality", godrays.volumetricLightingQuality);
    WriteIniBool(L"Display", L"bScreenSpaceReflectionEnabled", a.screenSpaceReflections);
    WriteIniBool(L"Display", L"bSAOEnable", a.ambientOcclusion);
    WriteIniBool(L"Display", L"bUsePrecipitationOcclusion", a.rainOcclusion);
    WriteIniBool(L"Display", L"bEnableImprovedSnow", a.improvedSnow);
    WriteIniBool(L"Display", L"bEnableProjecteUVDiffuseNormals", a.improvedSnow);
    WriteIniBool(L"Display", L"bToggleSparkles", a.improvedSnow);
    WriteIniBool(L"ImageSpace", L"bLensFlare", a.lensFlare);
    WriteIniBool(L"Display", L"bIBLFEnable", a.lensFlare);
    WriteIniBool(L"Display", L"bUse64bitsHDRRenderTarget", a.renderTargets64Bit);
    WriteIniFloat(L"LOD", L"fLODFadeOutMultObjects", a.objectFade);
    WriteIniFloat(L"LOD", L"fLODFadeOutMultActors", a.actorFade);
    WriteIniFloat(L"Grass", L"fGrassStartFadeDistance", a.grassFadeDistance);
    WriteIniFloat(L"LOD", L"fLODFadeOutMultItems", a.itemFade);
    WriteIniUnsigned(L"General", L"uLargeRefLODGridSize", a.largeRefGridSize);
    WriteIniFloat(L"TerrainManager", L"fTreeLoadDistance", distant.treeLoadDistance);
    WriteIniFloat(L"TerrainManager", L"fBlockLevel0Distance", distant.blockLevel0Distance);
    WriteIniFloat(L"TerrainManager", L"fBlockLevel1Distance", distant.blockLevel1Distance);
    WriteIniFloat(L"TerrainManager", L"fBlockMaximumDistance", distant.blockMaximumDistance);
    WriteIniFloat(L"TerrainManager", L"fSplitDistanceMult", distant.splitDistanceMult);
    WriteIniFloat(L"Display", L"fMeshLODLevel1FadeDist", fade.meshLodLevel1FadeDist);
    WriteIniFloat(L"Display", L"fMeshLODLevel2FadeDist", fade.meshLodLevel2FadeDist);
}
