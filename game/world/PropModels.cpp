/*
 * Builds a prop mesh by appending one shared cylinder under a different transform per copy, and
 * registers the builder with the mesh library under the family name "prop".
 */
#include "game/world/PropModels.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Primitives.h"

namespace bh {

namespace {

std::shared_ptr<Mesh> pipeStack() {
    constexpr float kRadius = 0.4f, kLength = 6.0f;
    const auto pipe = makeCylinder(kRadius, kLength, 16);
    auto mesh = std::make_shared<Mesh>("prop pipeStack");
    const int rows[] = {3, 2, 1};
    for (int row = 0; row < 3; ++row) {
        // Each row sits in the grooves of the one below.
        const float y = kRadius + static_cast<float>(row) * kRadius * 1.732f;
        for (int k = 0; k < rows[row]; ++k) {
            // Centres the row on z = 0: three pipes lie at -0.8, 0 and 0.8, two at -0.4 and 0.4,
            // over the gaps.
            const float z = (static_cast<float>(k) - static_cast<float>(rows[row] - 1) * 0.5f) * 2.0f * kRadius;
            glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, y, z));
            // The quarter turn acts on the pipe before the translation does, so the offsets stay
            // in the stack's own axes.
            m = glm::rotate(m, glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
            mesh->append(*pipe, m);
        }
    }
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> makePropModel(std::string_view what) {
    if (what == "pipeStack") return pipeStack();
    return nullptr;
}

void definePropModels(MeshLibrary& library) { library.defineFamily("prop", makePropModel); }

}  // namespace bh
