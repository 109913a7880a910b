/*
 * Checks the direction and position of the menu camera against a target that stands still at
 * several headings. GarageHarness serves only to load and run the small scene made for each case.
 */
#include <glm/gtc/quaternion.hpp>

#include "game/menu/MenuCamera.h"
#include "tests/game/menu/GarageHarness.h"

namespace bh::test {
namespace {

struct LookCase {
    glm::vec3 offset;
    float heading;  // degrees about the vertical axis
};

TEST(MenuCamera, StaysWhereItIsAndLooksAtTheTargetPlusItsOffsetTurnedWithTheTarget) {
    const LookCase cases[] = {{{0, 0, 0}, 0.0f}, {{0, 0, 0}, 120.0f}, {{2, 1, 0}, 0.0f}, {{2, 1, 0}, 90.0f}};
    for (const LookCase& c : cases) {
        GarageHarness h;
        const nlohmann::json scene = {
            {"name", "cam"},
            {"objects",
             {{{"name", "Turntable"}, {"transform", {{"position", {3, 0, 4}}, {"rotation", {0, c.heading, 0}}}}},
              {{"name", "Cam"},
               {"transform", {{"position", {0, 2, -6}}}},
               {"components",
                {{{"type", "MenuCamera"},
                  {"fields", {{"target", "/Turntable"}, {"offset", {c.offset.x, c.offset.y, c.offset.z}}}}}}}}}}};
        h.load(scene.dump());
        h.frames(0.1);
        const Transform& cam = h.object("/Cam").transform();
        // Repeats the expected turn by hand: at 90 degrees the offset (2, 1, 0) becomes (0, 1,
        // -2), so the camera must look at (3, 1, 2). An offset left unturned would pass at heading
        // 0 only.
        const glm::quat turn = glm::angleAxis(glm::radians(c.heading), glm::vec3(0, 1, 0));
        const glm::vec3 aim = glm::normalize(glm::vec3(3, 0, 4) + turn * c.offset - glm::vec3(0, 2, -6));
        // Both vectors have length one, so a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(cam.forward(), aim), 1.0f, 1e-4f) << "heading " << c.heading;
        EXPECT_NEAR(glm::length(cam.position() - glm::vec3(0, 2, -6)), 0.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace bh::test
