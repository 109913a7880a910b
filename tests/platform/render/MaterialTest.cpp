/*
 * Checks that a material's named floats and shader names read back, and that a mesh renderer's
 * material slots can be shared, replaced or made private to one renderer. The slot tests share two
 * materials, one red and opaque and one see-through. Each of them adds renderers to the fixture's
 * scene and changes their slots through the renderer, never through a list it has merely read.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace bh {
namespace {

TEST(Material, NamedFloatsReadBackAndFallBackWhenUnset) {
    Material drops(ShaderKind::WindscreenDrop);
    EXPECT_TRUE(drops.transparent());
    drops.setFloat("_yPos", 0.25f);
    drops.setFloat("_Distortion", 0.1f);
    // Writing a name a second time replaces its value, so three writes leave the two entries
    // counted below.
    drops.setFloat("_yPos", 0.5f);
    EXPECT_EQ(drops.getFloat("_yPos"), 0.5f);
    EXPECT_EQ(drops.getFloat("_Distortion"), 0.1f);
    EXPECT_EQ(drops.getFloat("_Missing", 7.0f), 7.0f);
    EXPECT_EQ(drops.floats().size(), 2u);
}

TEST(Material, ShaderNamesRoundTrip) {
    for (ShaderKind k : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::WindscreenDrop, ShaderKind::ScreenMask})
        EXPECT_EQ(shaderKindFromName(shaderKindName(k)), k);
    EXPECT_FALSE(shaderKindFromName("Toon"));
}

class MaterialSlots : public ::testing::Test {
protected:
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("slots");
    std::shared_ptr<Material> paint = Material::create(ShaderKind::Lit, {1, 0, 0, 1}, "paint");
    std::shared_ptr<Material> glass = Material::create(ShaderKind::Lit, {0.5f, 0.6f, 0.7f, 0.4f}, "glass");
};

TEST_F(MaterialSlots, ReadReplaceOneSlotWriteBack) {
    auto& r = scene.createObject("cab").addComponent<MeshRenderer>(makeBox(), paint);
    auto slots = r.materials();
    slots.push_back(paint);
    // Slot 1 exists only because of the push_back; without it this index would be past the end of
    // the copy.
    slots[1] = glass;
    EXPECT_EQ(r.sharedMaterials().size(), 1u);  // the copy is not the renderer's list
    r.setMaterials(slots);
    ASSERT_EQ(r.sharedMaterials().size(), 2u);
    EXPECT_EQ(r.material(1), glass);
    // No flag was set: the Lit glass reports this from its colour, whose alpha is 0.4.
    EXPECT_TRUE(glass->transparent());
    // Extra submeshes reuse the last slot; past the list there is nothing.
    EXPECT_EQ(r.materialForSubmesh(5), glass.get());
    EXPECT_EQ(r.material(5), nullptr);
}

TEST_F(MaterialSlots, AnInstanceChangesOnlyItsOwnRenderer) {
    auto& a = scene.createObject("truck A").addComponent<MeshRenderer>(makeBox(), paint);
    auto& b = scene.createObject("truck B").addComponent<MeshRenderer>(makeBox(), paint);
    auto own = a.instanceMaterial(0);
    own->setColor({0, 0, 1, 1});
    EXPECT_EQ(a.instanceMaterial(0), own);  // made once
    // The second truck still holds the shared paint, so red here shows that the blue went to the
    // instance alone.
    EXPECT_EQ(b.material(0)->color(), (Color{1, 0, 0, 1}));
    EXPECT_NE(own->id(), paint->id());
    // Handing in a shared list again drops the instance.
    a.setMaterials({paint});
    EXPECT_NE(a.instanceMaterial(0), own);
}

}  // namespace
}  // namespace bh
