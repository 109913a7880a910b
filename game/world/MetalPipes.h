#pragma once
// A stack of pipes that clanks whenever something runs into it: every hit plays `clip` once on
// `sfx`, so quick hits overlap.

#include <string>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class MetalPipes : public Component {
public:
    static void describe(ComponentType<MetalPipes>& t);

    AudioSource* sfx = nullptr;
    std::string clip;  // a clip name; empty plays the source's own clip

    void onCollisionEnter(const Contact& contact) override;
};

}  // namespace bh
