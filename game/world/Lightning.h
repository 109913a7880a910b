#pragma once
// A thunderstorm: at random intervals (about 35 to 111 s apart, drawn from its own seeded
// random source) the flash object lights up for a flash time and one of the thunder clips
// follows a moment later, whether or not the flash shows.

#include <string>
#include <vector>

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class Lightning : public Component {
public:
    static void describe(ComponentType<Lightning>& t);

    float lightningOffMin = 5.0f;   // s
    float lightningOffMax = 30.0f;  // s
    float lightningOnMin = 0.05f;   // s the flash shows
    float lightningOnMax = 0.1f;    // s
    float soundDelayMin = 0.25f;    // s from flash to thunder
    float soundDelayMax = 2.0f;     // s
    bool isLightning = false;
    GameObject* lightning = nullptr;  // the flash object
    std::vector<std::string> Thunder; // clip names; one is picked per strike
    int seed = 0x7d3;                 // its own draws, so a storm leaves the game's other draws alone

    int strikes() const { return strikes_; }

    void onStart() override;

private:
    Routine strike();
    Routine flash(float seconds);
    void playThunder();
    int strikes_ = 0;
    Random random_;
};

}  // namespace bh
