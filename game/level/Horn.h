#pragma once
// The truck's horn: sounds while the horn button is held.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AudioSource;

class Horn : public Component {
public:
    static void describe(ComponentType<Horn>& t);

    AudioSource* horn = nullptr;  // empty: the source on this object, taken at creation

    void playHorn();
    void stopHorn();

    void onCreate() override;
};

}  // namespace bh
