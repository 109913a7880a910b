/*
 * Converts between screen pixels and canvas units, gathers what a canvas draws, and keeps the
 * scene's canvases findable in draw order. The conversions both rest on scaleFactor, which reads
 * the last screen size handed to setScreenSize, so that size has to be current before a canvas is
 * measured. Canvases enter and leave a list held by the scene as they are enabled and disabled,
 * and inDrawOrder filters and sorts that list.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"

namespace bh {

template <>
struct FieldCodec<CanvasScaleMode> {
    static const char* typeName() { return "canvas scale mode"; }
    static std::string read(const nlohmann::json& j, CanvasScaleMode& out, LoadContext&) {
        static const EnumNames<CanvasScaleMode, 2> names{
            {{"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight}, {"Expand", CanvasScaleMode::Expand}}};
        return readEnumName(j, out, names);
    }
};

void Canvas::describe(ComponentType<Canvas>& t) {
    t.field("sortOrder", &Canvas::sortOrder_)
        .field("referenceResolution", &Canvas::referenceResolution_)
        .field("matchWidthOrHeight", &Canvas::match_)
        .field("scaleMode", &Canvas::mode_)
        .field("worldOrigin", &Canvas::worldOrigin_);
}

float Canvas::scaleFactor() const {
    // A minimised window or a zero-sized reference must not turn the layout into NaNs.
    constexpr float kTiny = 1e-6f;
    if (screen_.x <= kTiny || screen_.y <= kTiny || referenceResolution_.x <= kTiny ||
        referenceResolution_.y <= kTiny)
        return 1.0f;
    // With a 1920×1080 reference and a 2400×1080 screen the ratios are 1.25 and 1, so the factor
    // is 1 and the canvas becomes 2400×1080 units.
    if (mode_ == CanvasScaleMode::Expand)
        return std::min(screen_.x / referenceResolution_.x, screen_.y / referenceResolution_.y);
    // Blending logarithms gives a weighted geometric mean: ratios of 4 and 1 at match 0.5 give
    // logs 2 and 0, blended to 1, so the factor is 2, where a plain average would give 2.5.
    const float logW = std::log2(screen_.x / referenceResolution_.x);
    const float logH = std::log2(screen_.y / referenceResolution_.y);
    const float match = std::clamp(match_, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::screenToCanvas(const glm::vec2& screenPx) const {
    const float s = scaleFactor();
    // The y flip happens in pixels, before the division: on a 1080 pixel high screen at factor 2,
    // pixel (100, 80) becomes (50, 500).
    return {screenPx.x / s, (screen_.y - screenPx.y) / s};
}

glm::vec2 Canvas::canvasToScreen(const glm::vec2& canvasPoint) const {
    const float s = scaleFactor();
    return {canvasPoint.x * s, screen_.y - canvasPoint.y * s};
}

namespace {

void collectGraphics(const GameObject& o, bool isRoot, std::vector<Graphic*>& out) {
    if (o.isDestroyed() || !o.activeSelf()) return;
    // Whether the nested canvas is enabled is not asked, so a disabled one still takes its whole
    // branch out of this list.
    if (!isRoot && o.getComponent<Canvas>()) return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    for (const Transform* child : o.transform().children()) collectGraphics(child->gameObject(), false, out);
}

}  // namespace

std::vector<Graphic*> Canvas::graphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (isActiveAndEnabled() && !gameObject().isDestroyed()) collectGraphics(gameObject(), true, out);
    return out;
}

namespace {
// Only the address matters, as a key no other object shares; the value is not read.
const char kCanvases = 0;  // the key of the scene's list of canvases
}

void Canvas::onEnable() { scene().list(&kCanvases, *this); }
void Canvas::onDisable() { scene().unlist(&kCanvases, *this); }

std::vector<Canvas*> Canvas::inDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    if (scene.lifecycleHeld()) {
        // Objects built under a held lifecycle are not enabled yet, so not listed.
        for (const auto& o : scene.objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) out.push_back(c);
        }
    } else {
        // Only the first canvas of an object counts, as getComponent finds it.
        for (Component* listed : scene.listed(&kCanvases)) {
            const GameObject& o = listed->gameObject();
            if (o.isDestroyed() || !o.activeInHierarchy()) continue;
            if (auto* c = o.getComponent<Canvas>(); c == listed && c->enabled()) out.push_back(c);
        }
    }
    // The sort must be stable, or canvases with equal sort orders could swap places.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder_ < b->sortOrder_; });
    return out;
}

Canvas* Canvas::of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace bh
