#include "platform/render/LodMeshes.h"

#include <algorithm>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace bh {

namespace {
constexpr float kNearPixels = 56.0f, kMiddlePixels = 32.0f, kCoarsePixels = 12.0f, kSpeckPixels = 6.0f;
}  // namespace

// Any other name leaves the mesh as it is. The cylinder gets a single step, starting at the middle
// threshold.
void addBuiltinLods(Mesh& mesh, std::string_view name) {
    if (name == "sphere") {
        mesh.setLods({{makeSphere(0.5f, 8, 16), kNearPixels},
                      {makeSphere(0.5f, 6, 12), kMiddlePixels},
                      {makeSphere(0.5f, 4, 8), kCoarsePixels},
                      {makeSphere(0.5f, 3, 6), kSpeckPixels}});
    } else if (name == "cylinder") {
        mesh.setLods({{makeCylinder(0.5f, 1.0f, 8), kMiddlePixels}});
    }
}

// Levels outside 0 to 5 take the nearest end: -1 gives 0.5, 9 gives 2.0.
float lodPixelScale(int level) {
    constexpr float kScales[] = {0.5f, 0.7f, 1.0f, 1.0f, 1.4f, 2.0f};
    return kScales[std::clamp(level, 0, 5)];
}

}  // namespace bh
