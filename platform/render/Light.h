#pragma once
// A light. A directional light is the sun: it shines along its object's forward (+z) and, with
// shadows on, casts them through a shadow map. Point lights (headlights, lamps) light what is
// within their range and cast no shadows; the quality level says how many count. A spot light (a
// truck's head lights) shines along its forward in a cone of `spotAngle` degrees, fading out by
// its range, without shadows; the two nearest the main camera count at every level.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    static void describe(ComponentType<Light>& t);

    LightType type() const { return type_; }
    void setType(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    // Spot lights: the cone's full width, degrees; its outer quarter fades out.
    float spotAngle() const { return spotAngle_; }
    void setSpotAngle(float a) { spotAngle_ = a; }
    // Point and spot lights: metres to where they fade out.
    float range() const { return range_; }
    void setRange(float r) { range_ = r; }
    bool shadows() const { return shadows_; }
    void setShadows(bool s) { shadows_ = s; }
    // 0 no darkening … 1 black shadows.
    float shadowStrength() const { return shadowStrength_; }
    void setShadowStrength(float s) { shadowStrength_ = s; }

    void onEnable() override;
    void onDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    bool shadows_ = true;
    float shadowStrength_ = 0.8f;
    float spotAngle_ = 50.0f;
};

}  // namespace bh
