// Advanced options: the advanced settings model and its level tables.
#pragma once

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

// Both use the current settings file.
void LoadAdvancedSettings();
void SaveAdvancedSettings();
