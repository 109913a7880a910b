#pragma once
// A scene's sky, ambient light and fog. The sky is a gradient from the horizon colour to the top
// colour; ambient light blends from the ground colour (surfaces facing down) to the sky's (facing
// up). Fog is linear between its start and end distances. A scene without one gets the defaults.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

struct EnvironmentSettings {
    Color skyTop{0.32f, 0.52f, 0.82f, 1.0f};
    Color skyHorizon{0.74f, 0.84f, 0.93f, 1.0f};
    Color ambientSky{0.42f, 0.47f, 0.55f, 1.0f};
    Color ambientGround{0.24f, 0.22f, 0.20f, 1.0f};
    bool fog = true;
    Color fogColor{0.72f, 0.80f, 0.88f, 1.0f};
    float fogStart = 80.0f;
    float fogEnd = 600.0f;
    // Lit surfaces roll their highlights off along a film-like shoulder instead of clipping them,
    // which keeps sunlit colours from washing out to white.
    bool filmic = false;
};

class Environment : public Component {
public:
    static void describe(ComponentType<Environment>& t);

    EnvironmentSettings settings() const;
    void setSettings(const EnvironmentSettings& s);

    void onEnable() override;
    void onDisable() override;

private:
    // One member per setting, so that scene files can name each.
    Color skyTop_ = EnvironmentSettings{}.skyTop;
    Color skyHorizon_ = EnvironmentSettings{}.skyHorizon;
    Color ambientSky_ = EnvironmentSettings{}.ambientSky;
    Color ambientGround_ = EnvironmentSettings{}.ambientGround;
    bool fog_ = EnvironmentSettings{}.fog;
    Color fogColor_ = EnvironmentSettings{}.fogColor;
    float fogStart_ = EnvironmentSettings{}.fogStart;
    float fogEnd_ = EnvironmentSettings{}.fogEnd;
    bool filmic_ = EnvironmentSettings{}.filmic;
};

}  // namespace bh
