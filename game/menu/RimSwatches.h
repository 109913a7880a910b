#pragma once
// The rim page's swatches in the colours the current truck's rims are drawn in, so the swatch
// for style k is the colour that style puts on the wheels.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GarageManager;
class Image;

class RimSwatches : public Component {
public:
    static void describe(ComponentType<RimSwatches>& t);

    GarageManager* garage = nullptr;  // whose current truck and truck models are shown
    std::vector<Image*> swatches;     // by rim style

    void onUpdate() override;
};

}  // namespace bh
