#pragma once
// What each quality level (0 … 5) turns on. The table, from the cheapest to the richest:
//
//   level  name        shadows        AA     draw distance  small-object cull  point lights  shininess
//   0      Fastest     off            none   40 % of far    < 2 % of screen    0             off
//   1      Fast        hard, 1 tap    none   55 %           < 1.2 %            2             off
//   2      Simple      soft, 3×3 PCF  none   70 %           < 0.6 %            4             on
//   3      Good        soft, 3×3 PCF  2× MSAA 85 %          < 0.3 %            4             on
//   4      Beautiful   soft, 5×5 PCF  4× MSAA 100 %         < 0.15 %           4             on
//   5      Fantastic   soft, 7×7 PCF  4× MSAA 100 %         none               4             on
//
// Draw distance is a share of each camera's far clip; the small-object cull drops renderers whose
// bounding sphere covers less than that share of the view's height. Shadows reach
// `shadowDistance` metres from the camera; their map resolution is the separate shadow setting.

namespace bh {

struct QualityLevel {
    int level = 0;
    const char* name = "";
    bool shadows = false;
    int shadowFilterRadius = 0;  // PCF taps: (2r + 1)²
    float shadowDistance = 0.0f;
    int msaaSamples = 0;
    float drawDistance = 1.0f;
    float smallObjectCull = 0.0f;
    int pointLights = 0;
    bool specular = false;
};

inline constexpr int kMinQualityLevel = 0;
inline constexpr int kMaxQualityLevel = 5;

// The row for `level`, clamped into 0 … 5.
const QualityLevel& qualityLevel(int level);

}  // namespace bh
