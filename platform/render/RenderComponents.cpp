/*
 * Ties the render components to the names content uses for them: codecs turn JSON values into
 * enums, meshes, textures, materials and sequence names, and the describe functions list which
 * member answers to which field name. A codec's read returns an empty string on success and
 * otherwise a message saying what was expected. Meshes, textures and sequences are looked up by
 * name in libraries the registry holds as extensions, so a library must know a name before content
 * using it is read. registerRenderComponents enters the component types in the registry under
 * their content names.
 */
#include "platform/render/RenderComponents.h"

#include <array>
#include <memory>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/AnimationController.h"
#include "platform/render/AnimatedMeshPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialCodec.h"
#include "platform/render/MaskEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Primitives.h"
#include "platform/render/Sharpen.h"
#include "platform/render/TextureLibrary.h"

namespace bh {

namespace {

// Compares the string with the table's names exactly, case included. A hit writes the value to
// `out` and returns an empty string; a miss, or JSON that is not a string, leaves `out` untouched
// and returns the error.
template <class E, std::size_t N>
std::string readName(const nlohmann::json& j, E& out, const std::array<std::pair<const char*, E>, N>& names) {
    if (j.is_string()) {
        for (const auto& [name, value] : names)
            if (j.get_ref<const std::string&>() == name) {
                out = value;
                return {};
            }
    }
    std::string expected = "one of";
    // A space goes before the first name and a comma before the rest, so kLightTypes gives "one of
    // Directional, Point, Spot".
    for (std::size_t i = 0; i < N; ++i) expected += std::string(i ? ", " : " ") + names[i].first;
    return expectedGot(expected, j);
}

// The array size must equal the number of rows. Too large a size still compiles, but leaves rows
// whose name is a null pointer, and readName would compare strings with it. The same holds for the
// two tables below.
constexpr std::array<std::pair<const char*, CameraClear>, 4> kClears{{
    {"Sky", CameraClear::Sky}, {"Color", CameraClear::Color}, {"Depth", CameraClear::Depth}, {"None", CameraClear::None}}};
constexpr std::array<std::pair<const char*, ParticleShape>, 3> kParticleShapes{{
    {"Streaks", ParticleShape::Streaks}, {"Flakes", ParticleShape::Flakes}, {"Splashes", ParticleShape::Splashes}}};
constexpr std::array<std::pair<const char*, LightType>, 3> kLightTypes{{
    {"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}}};

}  // namespace

// An explicit specialisation must be declared before anything makes the compiler instantiate the
// general template for that type, so the codecs stand ahead of the describe functions.
template <>
struct FieldCodec<CameraClear> {
    // Repeats the names in kClears by hand, so a new value has to be added in both places; the
    // next two codecs do the same with their tables.
    static const char* typeName() { return "camera clear (Sky, Color, Depth, None)"; }
    static std::string read(const nlohmann::json& j, CameraClear& out, LoadContext&) { return readName(j, out, kClears); }
};

template <>
struct FieldCodec<ParticleShape> {
    static const char* typeName() { return "particle shape (Streaks, Flakes, Splashes)"; }
    static std::string read(const nlohmann::json& j, ParticleShape& out, LoadContext&) { return readName(j, out, kParticleShapes); }
};

template <>
struct FieldCodec<LightType> {
    static const char* typeName() { return "light type (Directional, Point, Spot)"; }
    static std::string read(const nlohmann::json& j, LightType& out, LoadContext&) { return readName(j, out, kLightTypes); }
};

// JSON null is a valid value and means no mesh. Otherwise the name must be one the registry's
// MeshLibrary can turn into a mesh; without a library every name is an error.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static const char* typeName() { return "mesh name"; }
    static std::string read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        // The lookup assigns straight to `out`, so a name the library answers with null leaves
        // `out` null as well as returning the error; the other failures do not touch it.
        if (MeshLibrary* meshes = ctx.registry().findExtension<MeshLibrary>(); meshes && j.is_string())
            if ((out = meshes->mesh(j.get_ref<const std::string&>()))) return {};
        // A fixed list, unlike the texture and sequence messages, which ask their library; keep it
        // in step with the names makeBuiltinMesh takes.
        return expectedGot("one of box, plane, sphere, cylinder, wheel, quad", j);
    }
};

// Works like the mesh codec: null clears the texture, and a failed lookup leaves `out` null. The
// error lists the names the library knows, so a misspelt one is easy to spot.
std::string FieldCodec<std::shared_ptr<Texture>>::read(const nlohmann::json& j, std::shared_ptr<Texture>& out,
                                                       LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return {};
    }
    TextureLibrary* textures = ctx.registry().findExtension<TextureLibrary>();
    if (textures && j.is_string())
        if ((out = textures->texture(j.get_ref<const std::string&>()))) return {};
    std::string known;
    // Joins the names with commas and none in front of the first: two textures "a" and "b" end up
    // as "a texture (a, b)", and no library or an empty one as "a texture (none defined)".
    if (textures)
        for (const std::string& name : textures->names()) known += (known.empty() ? "" : ", ") + name;
    return expectedGot("a texture (" + (known.empty() ? std::string("none defined") : known) + ")", j);
}

// Fills a fresh Material key by key and stops at the first bad one. Keys that are absent keep the
// defaults Material is constructed with, and an empty object is valid.
std::string FieldCodec<std::shared_ptr<Material>>::read(const nlohmann::json& j, std::shared_ptr<Material>& out,
                                                        LoadContext& ctx) {
    if (!j.is_object()) return expectedGot("a material object", j);
    auto m = std::make_shared<Material>();
    // nlohmann::json keeps object keys sorted, so they arrive in alphabetical order whatever the
    // order in the content. "shader" therefore comes before "transparent", which the shader branch
    // relies on.
    for (const auto& [key, value] : j.items()) {
        std::string e;
        if (key == "shader") {
            const auto kind = value.is_string() ? shaderKindFromName(value.get_ref<const std::string&>()) : std::nullopt;
            if (!kind) {
                e = expectedGot("one of Lit, Unlit, WindscreenDrop, ScreenMask", value);
            } else {
                m->setShader(*kind);
                // Only WindscreenDrop is transparent by default. An explicit "transparent" key is
                // read later and overrides this.
                m->setTransparent(*kind == ShaderKind::WindscreenDrop);
            }
        } else if (key == "name") {
            std::string name;
            if ((e = FieldCodec<std::string>::read(value, name, ctx)).empty()) m->setName(name);
        } else if (key == "color") {
            Color c;
            if ((e = FieldCodec<Color>::read(value, c, ctx)).empty()) m->setColor(c);
        } else if (key == "transparent") {
            bool t = false;
            if ((e = FieldCodec<bool>::read(value, t, ctx)).empty()) m->setTransparent(t);
        } else if (key == "smoothness") {
            float s = 0.0f;
            if ((e = FieldCodec<float>::read(value, s, ctx)).empty()) m->setSmoothness(s);
        } else if (key == "offset" || key == "scale") {
            glm::vec2 v{0.0f};
            // Both keys hold a pair of numbers and share one reader; the key then picks the
            // setter.
            if ((e = FieldCodec<glm::vec2>::read(value, v, ctx)).empty())
                key == "offset" ? m->setMainTextureOffset(v) : m->setMainTextureScale(v);
        } else if (key == "texture") {
            std::shared_ptr<Texture> t;
            // The texture codec accepts null, so "texture": null sets no main texture and is not
            // an error.
            if ((e = FieldCodec<std::shared_ptr<Texture>>::read(value, t, ctx)).empty()) m->setMainTexture(std::move(t));
        } else if (key == "floats") {
            if (!value.is_object()) e = expectedGot("an object of named numbers", value);
            // Iterating a value that is not an object may still yield an entry, so the check on
            // `e` comes first in the loop: it keeps the error set above and also stops after the
            // first bad number.
            for (const auto& [name, number] : value.items()) {
                float f = 0.0f;
                if (!e.empty()) break;
                if ((e = FieldCodec<float>::read(number, f, ctx)).empty()) m->setFloat(name, f);
                else e = name + ": " + e;
            }
        } else {
            e = "unknown material key \"" + key + "\" (shader, name, color, transparent, smoothness, offset, scale, floats, texture)";
        }
        // Prefixes the key, so nested errors read as a path: a bad number "x" under "floats" is
        // reported as "floats: x: " and then the number's own message.
        if (!e.empty()) return key + ": " + e;
    }
    // Assigned only once every key has been read, so a failure leaves the caller's material as it
    // was.
    out = std::move(m);
    return {};
}

// The value pairs a name with a pointer to the library it was checked against. Only the name's
// existence is tested here; no sequence is fetched.
template <>
struct FieldCodec<MeshSequenceName> {
    static const char* typeName() { return "mesh sequence name"; }
    static std::string read(const nlohmann::json& j, MeshSequenceName& out, LoadContext& ctx) {
        MeshLibrary* meshes = ctx.registry().findExtension<MeshLibrary>();
        if (j.is_null()) {
            // Null gives an empty name but still passes the library pointer on, which is itself
            // null if the registry has no MeshLibrary.
            out = {{}, meshes};
            return {};
        }
        if (meshes && j.is_string() && meshes->hasSequence(j.get_ref<const std::string&>())) {
            out = {j.get<std::string>(), meshes};
            return {};
        }
        std::string known;
        if (meshes)
            for (const std::string& name : meshes->sequenceNames()) known += (known.empty() ? "" : ", ") + name;
        return expectedGot("a mesh sequence (" + (known.empty() ? std::string("none defined") : known) + ")", j);
    }
};

// The string is the name content uses and the pointer the member behind it, so a member can be
// renamed freely while changing the string breaks existing content. Being a member function,
// describe can reach members that are not public.
void MeshRenderer::describe(ComponentType<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh_)
        .field("materials", &MeshRenderer::materials_)
        .field("castShadows", &MeshRenderer::castShadows_)
        .field("receiveShadows", &MeshRenderer::receiveShadows_);
}

void AnimatedMeshPlayer::describe(ComponentType<AnimatedMeshPlayer>& t) {
    // Besides its fields this type exposes a method, setSpeed, as an operation that can be named
    // by string.
    t.field("clip", &AnimatedMeshPlayer::clip)
        .field("speed", &AnimatedMeshPlayer::speed)
        .field("renderer", &AnimatedMeshPlayer::renderer)
        .op("setSpeed", &AnimatedMeshPlayer::setSpeed);
}

void AnimationController::describe(ComponentType<AnimationController>& t) {
    t.field("parameters", &AnimationController::parameters)
        .field("conditions", &AnimationController::conditions)
        .field("targets", &AnimationController::targets)
        .field("rotations", &AnimationController::rotations)
        .field("blendTime", &AnimationController::blendTime)
        .field("clips", &AnimationController::clips)
        .field("clipLengths", &AnimationController::clipLengths)
        .field("clipLoops", &AnimationController::clipLoops)
        .field("eventClips", &AnimationController::eventClips)
        .field("eventTimes", &AnimationController::eventTimes)
        .field("events", &AnimationController::events);
}

void Camera::describe(ComponentType<Camera>& t) {
    // Several names differ from their members here: nearClip and farClip stand for near_ and far_.
    t.field("fieldOfView", &Camera::fieldOfView_)
        .field("nearClip", &Camera::near_)
        .field("farClip", &Camera::far_)
        .field("depth", &Camera::depth_)
        .field("viewport", &Camera::viewport_)
        .field("clear", &Camera::clear_)
        .field("background", &Camera::background_)
        .field("resolutionScale", &Camera::resolutionScale_)
        .field("updateInterval", &Camera::updateInterval_)
        .field("shadowDistance", &Camera::shadowDistance_);
}

void Light::describe(ComponentType<Light>& t) {
    t.field("type", &Light::type_)
        .field("color", &Light::color_)
        .field("intensity", &Light::intensity_)
        .field("range", &Light::range_)
        .field("shadows", &Light::shadows_)
        .field("shadowStrength", &Light::shadowStrength_)
        .field("spotAngle", &Light::spotAngle_);
}

void Environment::describe(ComponentType<Environment>& t) {
    t.field("skyTop", &Environment::skyTop_)
        .field("skyHorizon", &Environment::skyHorizon_)
        .field("ambientSky", &Environment::ambientSky_)
        .field("ambientGround", &Environment::ambientGround_)
        .field("fog", &Environment::fog_)
        .field("fogColor", &Environment::fogColor_)
        .field("fogStart", &Environment::fogStart_)
        .field("fogEnd", &Environment::fogEnd_)
        .field("filmic", &Environment::filmic_);
}

void PostProcessing::describe(ComponentType<PostProcessing>& t) {
    t.field("exposure", &PostProcessing::exposure_)
        .field("contrast", &PostProcessing::contrast_)
        .field("saturation", &PostProcessing::saturation_)
        .field("tint", &PostProcessing::tint_)
        .field("vignette", &PostProcessing::vignette_);
}

void ParticleEmitter::describe(ComponentType<ParticleEmitter>& t) {
    t.field("shape", &ParticleEmitter::shape_)
        .field("count", &ParticleEmitter::count_)
        .field("size", &ParticleEmitter::size_)
        .field("velocity", &ParticleEmitter::velocity_)
        .field("width", &ParticleEmitter::width_)
        .field("streakTime", &ParticleEmitter::streakTime_)
        .field("drift", &ParticleEmitter::drift_)
        .field("lifetime", &ParticleEmitter::lifetime_)
        .field("color", &ParticleEmitter::color_)
        .field("nearFade", &ParticleEmitter::nearFade_)
        .field("edgeFade", &ParticleEmitter::edgeFade_)
        .field("followCamera", &ParticleEmitter::followCamera_);
}

void Sharpen::describe(ComponentType<Sharpen>& t) { t.field("strength", &Sharpen::strength_); }

void MaskEffect::describe(ComponentType<MaskEffect>& t) { t.field("material", &MaskEffect::material_); }

// Each string is the type name content must use. A new component needs a line here as well as its
// describe function.
void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<AnimationController>("AnimationController");
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<Environment>("Environment");
    registry.add<PostProcessing>("PostProcessing");
    registry.add<Sharpen>("Sharpen");
    registry.add<MaskEffect>("MaskEffect");
    registry.add<ParticleEmitter>("ParticleEmitter");
    registry.add<AnimatedMeshPlayer>("AnimatedMeshPlayer");
    registry.extension<MeshLibrary>();  // the meshes and sequences their fields name
}

}  // namespace bh
