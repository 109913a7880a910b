#pragma once
// Gives a truck's or a trailer's renderers their models: each renderer in `parts` gets the
// mesh its words in `partNames` and the vehicle's shared `words` name ("truckCab part=shell"
// + " style=nose nose=2.1 roof=1.3"), so a truck's file says in one line how its cab, nose and
// chassis are shaped, and every truck shares the code that builds them.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;

class VehicleLook : public Component {
public:
    static void describe(ComponentType<VehicleLook>& t);

    std::string words;
    std::vector<MeshRenderer*> parts;
    std::vector<std::string> partNames;

    // The mesh name part `i` is given: its words, then the vehicle's.
    std::string meshName(std::size_t i) const;
    void onCreate() override;
};

}  // namespace bh
