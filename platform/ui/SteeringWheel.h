#pragma once
// The on-screen steering wheel: a finger drags it round its centre, it turns up to maxAngle
// either way (450° by default, one and a quarter turns), and once let go it turns back to the
// middle at releaseSpeed. Its value, -1..1, goes to the DrivingControls' wheel channel; its
// picture (its own Image unless told otherwise) is drawn turned.
//
// One finger holds it at a time; a second finger on it is ignored until the first lifts.

#include <memory>
#include <optional>

#include "platform/ui/Selectable.h"

namespace bh {

template <class C>
class ComponentType;

class SteeringWheel : public Selectable {
public:
    static void describe(ComponentType<SteeringWheel>& t);

    // Degrees of travel either side of the middle.
    float maxAngle() const { return maxAngle_; }
    void setMaxAngle(float degrees);
    // Degrees per second back to the middle after release.
    float releaseSpeed() const { return releaseSpeed_; }
    void setReleaseSpeed(float degreesPerSecond) { releaseSpeed_ = degreesPerSecond < 0.0f ? 0.0f : degreesPerSecond; }

    // Degrees turned, right (clockwise on screen) positive.
    float angle() const { return angle_; }
    void setAngle(float degrees);
    // The angle as a share of maxAngle, -1..1.
    float value() const;
    bool isHeld() const { return finger_.has_value(); }

    Graphic* picture() const;
    void setPicture(Graphic* picture);

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

protected:
    void pressStarted(const PointerEvent& e) override;
    void dragged(const PointerEvent& e) override;
    void pressEnded(const PointerEvent& e) override;

private:
    // Direction of the finger from the centre in degrees (counter-clockwise, canvas y up), or
    // nullopt that close to the centre where the direction means nothing.
    std::optional<float> fingerAngle(const PointerEvent& e) const;
    void release();
    void showAndPublish();

    float maxAngle_ = 450.0f;
    float releaseSpeed_ = 720.0f;
    float angle_ = 0.0f;
    Graphic* picture_ = nullptr;
    std::weak_ptr<const void> pictureLife_;
    std::optional<int> finger_;
    std::optional<float> lastFingerAngle_;
};

}  // namespace bh
