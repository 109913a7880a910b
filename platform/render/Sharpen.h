#pragma once
// Sharpens a camera's image (an unsharp mask of the four neighbours); strength 0 is off, about
// 0.3 restores what a 0.6 render scale blurs.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class Sharpen : public Component {
public:
    static void describe(ComponentType<Sharpen>& t);
    float strength() const { return strength_; }
    void setStrength(float s) { strength_ = s; }

private:
    float strength_ = 0.3f;
};

}  // namespace bh
