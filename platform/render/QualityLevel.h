#pragma once
// What each quality level (0 … 5) turns on, and the stored "gameGraphic" preset that picks it
// (game/settings/GraphicsPresets; the presets also set the shadow map, which then overrides the
// level's own). The table, from the cheapest to the richest; README.md holds the same one:
//
//   level  name       preset    shadows        reach  shadow map          MSAA  draw distance  small-object cull  point lights  shininess  image effects
//   0      Fastest    1 Low     off            -      -                   none  40 % of far    < 2 % of screen    0             off        graded in shading
//   1      Fast       -         hard, 1 tap    40 m   512                 none  55 %           < 1.2 %            2             off        graded in shading
//   2      Simple     2 High    soft, 2 taps   60 m   1024                none  70 %           < 0.6 %            4             on         graded in shading
//   3      Good       -         soft, 2 taps   80 m   2048                2×    85 %           < 0.3 %            4             on         a pass: grade, sharpen
//   4      Beautiful  3 Ultra   soft, 4 taps   100 m  2048, Ultra: 4096   2×    100 %          < 0.15 %           4             on         a pass: grade, sharpen
//   5      Fantastic  -         soft, 36 taps  150 m  4096                4×    100 %          none               4             on         a pass: grade, sharpen
//
// A preset's shadow map (High 1024, Ultra 4096; Low sets none) stands until another preset or the
// player picks one.
// Draw distance is a share of each camera's far clip; the small-object cull drops renderers whose
// bounding sphere covers less than that share of the view's height. Every shadow tap is
// hardware-compared and blends 2×2 texels: one tap is the hard shadow, 2 taps a diagonal pair
// over the 3×3 texels around the point, 4 the 2×2 square over the same texels, 36 a 6×6 grid
// spanning 7×7. Multisampling uses the level's sample count where the driver has exactly that
// and none where it has only more (Mesa's llvmpipe makes every count 4×, which costs Ultra 40 %).
//
// Graded in shading: the camera's colour grade is done by the surfaces' and the sky's shaders and
// sharpening is left out; a pass over the whole picture cost the menu a third of its frame.
// What Ultra's choices cost, job 2 with the computer player, 1280×720 under llvmpipe with 4
// threads (median ms per frame): no MSAA with 2 taps 21, with 4 taps 21, with 16 taps 27.5;
// 4× MSAA with 4 taps 39, with 16 taps 49–53.

namespace bh {

// The shadow map's resolution: 512, 1024, 2048, 4096 texels a side.
enum class ShadowSetting { Low, Medium, High, VeryHigh };

struct QualityLevel {
    int level = 0;
    const char* name = "";
    bool shadows = false;
    int shadowTaps = 1;  // the shadow filter: 1 hard, 2, 4, 16 or 36 taps
    float shadowDistance = 0.0f;
    int msaaSamples = 0;
    float drawDistance = 1.0f;
    float smallObjectCull = 0.0f;
    int pointLights = 0;
    bool specular = false;
    ShadowSetting shadowMap = ShadowSetting::Low;
    // Image effects as a pass over the finished picture (grade, sharpen); without one a camera's
    // grade is done as its surfaces and sky are drawn and sharpening is left out.
    bool effectsPass = true;
};

inline constexpr int kMinQualityLevel = 0;
inline constexpr int kMaxQualityLevel = 5;

// The row for `level`, clamped into 0 … 5.
const QualityLevel& qualityLevel(int level);

// How a surface draws its detail picture (Texture::detailFrom, the ground's grain): left out
// below the level it names, from the nearest mip level at levels 1 and 2, trilinear above. On job
// 2 under one llvmpipe thread, every ground pixel's trilinear lookup cost about 3.8 ms of a 33 ms
// frame, and the grass's nearest-level lookup alone 2.4 ms, so the grass waits for level 3.
enum class DetailTextures { Off, Coarse, Trilinear };
inline DetailTextures detailTextures(const QualityLevel& q, int detailFrom) {
    if (q.level < detailFrom) return DetailTextures::Off;
    return q.level <= 2 ? DetailTextures::Coarse : DetailTextures::Trilinear;
}

}  // namespace bh
