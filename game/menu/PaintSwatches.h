#pragma once
// The paint page's swatches in the current truck's own colours. Each truck model has its own
// paint table (so each starts in a colour of its own), and paint option k is whatever that
// table holds at k: the swatch for k shows exactly the colour the truck will wear.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GarageManager;
class Image;

class PaintSwatches : public Component {
public:
    static void describe(ComponentType<PaintSwatches>& t);

    GarageManager* garage = nullptr;  // whose current truck and truck models are shown
    std::vector<Image*> swatches;     // by paint option

    void onUpdate() override;
};

}  // namespace bh
