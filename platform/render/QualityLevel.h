#pragma once
// What each quality level (0 … 5) turns on. The table, from the cheapest to the richest:
//
//   level  name        shadows           AA      draw distance  small-object cull  point lights  shininess  shadow map
//   0      Fastest     off               none    40 % of far    < 2 % of screen    0             off        (Low)
//   1      Fast        hard, 1 tap       none    55 %           < 1.2 %            2             off        Low
//   2      Simple      soft, 2 taps      none    70 %           < 0.6 %            4             on         Medium
//   3      Good        soft, 2 taps      2× MSAA 85 %           < 0.3 %            4             on         High
//   4      Beautiful   soft, 5×5 PCF     4× MSAA 100 %          < 0.15 %           4             on         High
//   5      Fantastic   soft, 7×7 PCF     4× MSAA 100 %          none               4             on         VeryHigh
//
// Draw distance is a share of each camera's far clip; the small-object cull drops renderers whose
// bounding sphere covers less than that share of the view's height. Shadows reach
// `shadowDistance` metres from the camera. Every shadow tap is hardware-compared and blends 2×2
// texels: the hard shadow is one such tap, the 2-tap filter a diagonal pair over the 3×3 texels
// around the point, an n×n filter (n - 1)² of them in a grid spanning n texels each way.
// The shadow map's resolution follows the level until the player picks one (GraphicsSettings).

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
};

inline constexpr int kMinQualityLevel = 0;
inline constexpr int kMaxQualityLevel = 5;

// The row for `level`, clamped into 0 … 5.
const QualityLevel& qualityLevel(int level);

}  // namespace bh
