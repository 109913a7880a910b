#pragma once
// A level crossing: while a train comes near, its arms come down across the road, its lamps
// flash and its stoppers hold the traffic back; once the train is through it opens again.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;

class LevelCrossing : public Component {
public:
    static void describe(ComponentType<LevelCrossing>& t);
    static constexpr float kArmUp = 80.0f;        // degrees the arm stands up from the road when open
    static constexpr float kArmSpeed = 40.0f;     // degrees per second
    static constexpr float kFlashPeriod = 1.0f;   // s

    GameObject* train = nullptr;                  // runs along world +z over the crossing
    float closeBefore = 250.0f;                   // m of the train's nose short of the crossing
    float openAfter = 20.0f;                      // m of the train's tail past it
    float trainLength = 60.0f;                    // m
    std::vector<GameObject*> arms;
    std::vector<MeshRenderer*> lamps;
    std::vector<GameObject*> stoppers;            // shown while the crossing is closed

    bool closed() const { return closed_; }
    // Whether the road is clear of arms (they are fully up).
    bool open() const { return !closed_ && armAngle_ >= kArmUp - 0.01f; }

    void onStart() override;
    void onUpdate() override;

private:
    void setClosed(bool closed);
    bool closed_ = false;
    float armAngle_ = kArmUp;
    float flash_ = 0.0f;
};

}  // namespace bh
