#pragma once
// The kinds of scenery a level or a world map stands along its roads, and the templates that
// draw them: one table, so the loader, the map and the scene writer agree on every kind.

#include <string>

namespace bh {

struct SceneryKind {
    const char* name;       // as content files write it: "tree", "fir"...
    const char* templ;      // the template under templates/
    const char* colourPart; // the renderer a "color" paints: a tree's crown, a building's walls
};

// The kind named `name`, or null when there is none.
const SceneryKind* sceneryKind(const std::string& name);
// "tree, pine, fir, birch, rock, building", for messages.
std::string sceneryKindNames();

}  // namespace bh
