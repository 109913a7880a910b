/*
 * Checks that component fields can be set from JSON values by type name and field name, for mesh
 * renderers, cameras and audio sources. Each test creates components in a fresh scene, sends
 * values through the registry's field table, then reads the component back or inspects the
 * returned message. An empty message means the value was taken; any other text has to say what was
 * wrong. No frame runs here, so parsing and component state are all that is tested.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/NullLoadContext.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"

namespace bh {
namespace {

class RegisteredComponents : public ::testing::Test {
protected:
    // Finds the type, then the field, and hands the value on. A wrong type or field name comes
    // back as text rather than a null dereference, so a test that expects "" fails with the reason
    // printed.
    std::string apply(Component& c, const char* type, const char* field, const nlohmann::json& value) {
        const ComponentTypeInfo* info = registry.find(type);
        if (!info) return std::string("no type ") + type;
        const FieldInfo* f = info->findField(field);
        if (!f) return std::string("no field ") + field;
        NullLoadContext ctx(registry);  // fields here never refer to other objects or templates
        return f->apply(c, value, ctx);
    }
    void SetUp() override {
        registerRenderComponents(registry);
        registerAudioComponents(registry);
    }
    ComponentRegistry registry;
    // Declaration order matters from here on: the runtime is built from the clock, and the scene
    // is created by the runtime.
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("content");
};

TEST_F(RegisteredComponents, SceneFilesSetMeshesMaterialsAndCameraFields) {
    auto& r = scene.createObject("cab").addComponent<MeshRenderer>();
    EXPECT_EQ(apply(r, "MeshRenderer", "mesh", "wheel"), "");
    EXPECT_EQ(r.mesh()->submeshes().size(), 2u);
    const auto materials = nlohmann::json::parse(R"([{"shader": "Lit", "color": [0.1, 0.2, 0.3, 1]},
        {"shader": "WindscreenDrop", "floats": {"_yPos": 0.5, "_Distortion": 0.2}}])");
    EXPECT_EQ(apply(r, "MeshRenderer", "materials", materials), "");
    ASSERT_EQ(r.sharedMaterials().size(), 2u);
    EXPECT_EQ(r.material(1)->getFloat("_Distortion"), 0.2f);
    // This entry gives no color, so its transparency cannot come from an alpha value in the JSON.
    EXPECT_TRUE(r.material(1)->transparent());

    auto& cam = scene.createObject("cam").addComponent<Camera>();
    EXPECT_EQ(apply(cam, "Camera", "fieldOfView", 45.0), "");
    EXPECT_EQ(apply(cam, "Camera", "clear", "Depth"), "");
    EXPECT_EQ(cam.fieldOfView(), 45.0f);
    EXPECT_EQ(cam.clear(), CameraClear::Depth);
}

TEST_F(RegisteredComponents, BadValuesSayWhatWasExpected) {
    auto& r = scene.createObject("cab").addComponent<MeshRenderer>();
    // The message has to offer a valid name. Had the value been accepted, the text would be empty,
    // find would return npos and the check would fail.
    EXPECT_NE(apply(r, "MeshRenderer", "mesh", "teapot").find("box"), std::string::npos);
    EXPECT_NE(apply(r, "MeshRenderer", "materials", nlohmann::json::parse(R"([{"shader": "Toon"}])")).find("Lit"),
              std::string::npos);
    EXPECT_NE(apply(r, "MeshRenderer", "materials", nlohmann::json::parse(R"([{"colour": [1, 1, 1, 1]}])")).find("colour"),
              std::string::npos);
    auto& cam = scene.createObject("cam").addComponent<Camera>();
    EXPECT_NE(apply(cam, "Camera", "clear", "Skybox").find("Sky, Color, Depth, None"), std::string::npos);
}

TEST_F(RegisteredComponents, AMaterialNamesATextureTheGameDefinedAndItIsMadeOnce) {
    int made = 0;
    registry.extension<TextureLibrary>().define("ground tar", [&] {
        ++made;
        return std::make_shared<Texture>(4, 4, Color{0.2f, 0.2f, 0.2f, 1.0f});
    });
    // No material asks for this one; it gives the error text below a second name. It is defined
    // after the tar but listed before it, so the list does not follow the order of definition.
    registry.extension<TextureLibrary>().define("ground moss", [] { return std::make_shared<Texture>(2, 2); });
    auto& a = scene.createObject("a").addComponent<MeshRenderer>();
    auto& b = scene.createObject("b").addComponent<MeshRenderer>();
    const auto tar = nlohmann::json::parse(R"([{"shader": "Lit", "texture": "ground tar", "scale": [0.25, 0.5]}])");
    EXPECT_EQ(apply(a, "MeshRenderer", "materials", tar), "");
    EXPECT_EQ(apply(b, "MeshRenderer", "materials", tar), "");
    ASSERT_TRUE(a.material(0)->mainTexture());
    // Compares pointers: both renderers hold the same texture object, which matches the factory
    // having run once.
    EXPECT_EQ(a.material(0)->mainTexture(), b.material(0)->mainTexture());
    EXPECT_EQ(a.material(0)->mainTexture()->width(), 4);
    EXPECT_EQ(a.material(0)->mainTextureScale(), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(made, 1);
    const std::string e =
        apply(a, "MeshRenderer", "materials", nlohmann::json::parse(R"([{"shader": "Lit", "texture": "ground lava"}])"));
    EXPECT_NE(e.find("texture: expected a texture (ground moss, ground tar)"), std::string::npos) << e;
    EXPECT_NE(e.find("\"ground lava\""), std::string::npos) << e;
}

TEST_F(RegisteredComponents, AudioSourcesNameTheirCue) {
    auto& s = scene.createObject("engine").addComponent<AudioSource>();
    EXPECT_EQ(apply(s, "AudioSource", "clipName", "engine"), "");
    EXPECT_EQ(apply(s, "AudioSource", "loop", true), "");
    EXPECT_TRUE(s.loop());
    // The lookup is dereferenced without a null check; the apply calls above have already shown
    // that the type is registered. The operation is only found, not run.
    ASSERT_TRUE(registry.find("AudioSource")->findOperation("Play"));
}

}  // namespace
}  // namespace bh
