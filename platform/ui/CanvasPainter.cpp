/*
 * Paints a scene's canvases by walking each object tree once, parents before children, and sending
 * quads and text to the draw list. Each step of the walk copies the state handed down by its
 * parent, adds the object's own layout and group alpha, draws the object's graphics and passes the
 * result on, so siblings do not affect each other. Canvas space is y up and pixels are y down;
 * Inherited does that conversion for both images and texts. Sprites and fonts are looked up by
 * name on first use and then kept, failures included.
 */
#include "platform/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

struct CanvasPainter::Inherited {
    RectTransform::Frame frame;
    float alpha = 1.0f;
    float scale = 1.0f;       // pixels per canvas unit
    float screenHeight = 0.0f;

    // The flip swaps the vertical edges: at scale 1 on a 1080 pixel high screen, canvas y 100 to
    // 200 becomes pixel y 880 to 980, with the canvas's upper edge first.
    PixelRect toPixels(const Rect& r) const {
        return {r.min.x * scale, screenHeight - r.max.y * scale, r.max.x * scale, screenHeight - r.min.y * scale};
    }
    glm::vec2 toPixels(const glm::vec2& p) const { return {p.x * scale, screenHeight - p.y * scale}; }
};

namespace {

// The turn of an object about z in degrees, counter-clockwise in the canvas's y-up frame.
float zTurn(const GameObject& o) {
    // The angle is read from where the rotated x axis points, so it lies between -180 and 180 and
    // comes from the object's local rotation only.
    const glm::vec3 x = o.transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

TextAlign horizontalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft: case TextAlignment::MiddleLeft: case TextAlignment::LowerLeft: return TextAlign::Start;
        case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter: return TextAlign::Center;
        default: return TextAlign::End;
    }
}

// Screen y grows downwards: "upper" is the start of the box.
TextAlign verticalOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft: case TextAlignment::UpperCenter: case TextAlignment::UpperRight: return TextAlign::Start;
        case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight: return TextAlign::Center;
        default: return TextAlign::End;
    }
}

// Channels multiply, so a white tint leaves the colour as it is; the group alpha touches only the
// alpha channel.
Color drawnColor(const Graphic& g, float groupAlpha) {
    const Color& c = g.color();
    const Color& t = g.tint();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
}

}  // namespace

// fontFiles_ is built from root_, as contentRoot has been moved from by then. This relies on root_
// being declared before fontFiles_ in the class, since members are initialised in declaration
// order.
CanvasPainter::CanvasPainter(Runtime& runtime, std::filesystem::path contentRoot)
    : runtime_(runtime), root_(std::move(contentRoot)), fontFiles_(root_ / "fonts") {}

CanvasPainter::~CanvasPainter() = default;

void CanvasPainter::paintOverlay(DrawList2D& list, const glm::ivec2& screenSize) {
    if (const Scene* scene = runtime_.scene()) paint(*scene, list, screenSize);
}

void CanvasPainter::paint(const Scene& scene, DrawList2D& list, const glm::ivec2& screenSize) {
    const glm::vec2 screen(screenSize);
    for (Canvas* canvas : Canvas::inDrawOrder(scene)) {
        // Must come before rect() and scaleFactor() below, which both derive from the screen size.
        // The size stays on the canvas, so later coordinate conversions use the same one.
        canvas->setScreenSize(screen.x, screen.y);
        Inherited top;
        top.frame = RectTransform::Frame{{0.0f, 0.0f}, {1.0f, 1.0f}, canvas->rect()};
        top.scale = canvas->scaleFactor();
        top.screenHeight = screen.y;
        // Groups above the canvas fade it too, as they do its graphics' effective colours.
        if (const Transform* up = canvas->transform().parent()) top.alpha = CanvasGroup::effective(up->gameObject()).alpha;
        // The walk applies the groups on the canvas object itself, so top.alpha holds only those
        // above it; counting from the canvas would apply its own group twice.
        walk(canvas->gameObject(), top, true, list);
    }
}

// The same objects in the same order as Canvas::graphicsInDrawOrder, with what each one needs
// to be drawn worked out on the way down.
void CanvasPainter::walk(const GameObject& object, const Inherited& from, bool isRoot, DrawList2D& list) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    Inherited here = from;
    const RectTransform* rt = nullptr;
    const RectMask* mask = nullptr;
    // Graphics are collected first and drawn after the loop, because a CanvasGroup or
    // RectTransform may come later in the component list and still has to affect them.
    std::vector<const Graphic*> graphics;
    for (const auto& c : object.components()) {
        if (const auto* r = dynamic_cast<const RectTransform*>(c.get())) {
            rt = r;
        } else if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (g->enabled()) graphics.push_back(g);
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            if (!group->enabled()) continue;
            const float own = std::clamp(group->alpha(), 0.0f, 1.0f);
            // Under an inherited alpha of 0.5, a group at 0.8 gives 0.4, or 0.8 if it ignores its
            // parents.
            here.alpha = group->ignoreParentGroups() ? own : here.alpha * own;
        } else if (const auto* m = dynamic_cast<const RectMask*>(c.get())) {
            if (m->enabled()) mask = m;
        } else if (!isRoot && dynamic_cast<const Canvas*>(c.get())) {
            return;  // a nested canvas is drawn as a root of its own
        }
    }
    // The canvas's own rect is the screen, whatever its RectTransform says.
    if (rt && !isRoot) here.frame = rt->frameIn(from.frame);

    // Zero alpha skips only this object's own graphics. The children are still visited, since a
    // group below that ignores parent groups can be visible again. An object without a
    // RectTransform draws nothing itself and hands its parent's frame on.
    if (rt && here.alpha > 0.0f) {
        for (const Graphic* g : graphics) {
            if (const auto* image = dynamic_cast<const Image*>(g)) drawImage(*image, here, list);
            else if (const auto* text = dynamic_cast<const Text*>(g)) drawText(*text, here, list);
        }
    }
    const auto& children = object.transform().children();
    if (children.empty()) return;
    // The object's own graphics are already drawn by now, so its mask cuts only its descendants.
    const bool clips = mask && rt;
    if (clips) {
        list.pushClip(here.toPixels(here.frame.canvasRect()));
        // Scrolled wholly out of sight: nothing below can show.
        if (list.clip().empty()) {
            // Each push needs its pop on this early way out too, or the clip would stay on for
            // everything drawn afterwards.
            list.popClip();
            return;
        }
    }
    for (const Transform* child : children) walk(child->gameObject(), here, false, list);
    if (clips) list.popClip();
}

void CanvasPainter::drawImage(const Image& image, const Inherited& at, DrawList2D& list) {
    QuadStyle style;
    style.color = drawnColor(image, at.alpha);
    if (style.color.a <= 0.0f) return;
    const Rect r = image.filledPart(at.frame.canvasRect());
    if (r.width() <= 0.0f || r.height() <= 0.0f) return;
    style.texture = sprite(image.sprite());
    style.cornerRadius = image.cornerRadius() * at.scale;
    // A bar cut by its fill shows the same share of its picture, not a squeezed whole one.
    switch (image.fillMethod()) {
        // The rectangle has already been cut by filledPart, so the texture range is cut to match:
        // at a fill of 0.25, x1 becomes 0.25 here, and y0 becomes 0.75 in the vertical case.
        case ImageFill::Horizontal: style.uv.x1 = image.fillAmount(); break;
        case ImageFill::Vertical: style.uv.y0 = 1.0f - image.fillAmount(); break;
        case ImageFill::Radial360: style.radialFill = image.fillAmount(); break;
        case ImageFill::None: break;
    }
    // Mirrored by a negative scale (a left arrow made from a right one), so is the picture.
    if (style.texture && at.frame.scale.x < 0.0f) std::swap(style.uv.x0, style.uv.x1);
    // Swapping after the fill has set the range mirrors just the part that shows.
    if (style.texture && at.frame.scale.y < 0.0f) std::swap(style.uv.y0, style.uv.y1);

    const float turn = zTurn(image.gameObject());
    // An unturned image, within a thousandth of a degree, goes out as a plain rectangle; only a
    // turned one needs its four corners worked out.
    if (std::abs(turn) < 1e-3f) {
        list.rect(at.toPixels(r), style);
        return;
    }
    const glm::vec2 pivot = at.frame.origin;
    const float c = std::cos(glm::radians(turn)), s = std::sin(glm::radians(turn));
    // Turns a point about the pivot while still in y-up canvas units, then converts to pixels;
    // after the flip the same formula would turn the other way. At 90 degrees about (100, 100),
    // the point (110, 100) goes to (100, 110).
    const auto turned = [&](const glm::vec2& p) {
        const glm::vec2 d = p - pivot;
        return at.toPixels(pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y));
    };
    // Before turning, the corners run upper left, upper right, lower right, lower left as seen on
    // screen.
    const glm::vec2 corners[4] = {turned({r.min.x, r.max.y}), turned({r.max.x, r.max.y}), turned({r.max.x, r.min.y}),
                                  turned({r.min.x, r.min.y})};
    list.quad(corners, style);
}

void CanvasPainter::drawText(const Text& text, const Inherited& at, DrawList2D& list) {
    // These checks and the alpha test come before the font lookup, so a text that would not show
    // never causes a font to be loaded or a failure to be logged.
    if (text.text().empty() || text.fontSize() <= 0) return;
    const Color color = drawnColor(text, at.alpha);
    if (color.a <= 0.0f) return;
    Font* f = font(text.font());
    if (!f) return;
    // Font size is in canvas units: size 24 at a scale of 1.5 is drawn at 36 pixels.
    const float px = static_cast<float>(text.fontSize()) * at.scale;
    list.text(*f, px, text.text(), at.toPixels(at.frame.canvasRect()), color, horizontalOf(text.alignment()),
              verticalOf(text.alignment()));
}

// The returned pointer belongs to the cache, which never drops an entry, so it stays valid as long
// as the painter does.
const Texture* CanvasPainter::sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    std::shared_ptr<Texture> texture;
    const std::filesystem::path path = root_ / "sprites" / (name + ".png");
    // With an error code, exists reports a failed look as false instead of throwing. A file that
    // isn't found leaves the texture null without a log line; only one that exists but fails to
    // load is logged.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string error;
        texture = Texture::load(path.string(), error);
        if (!texture) runtime_.log().write("sprite " + name + " drawn as plain colour: " + error);
    }
    // Remembered either way, so a missing picture costs one look on disk, not one per frame.
    return sprites_.emplace(name, std::move(texture)).first->second.get();
}

Font* CanvasPainter::font(const std::string& name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
    std::shared_ptr<Font> f;
    if (!name.empty()) {
        std::string error;
        f = fontFiles_.find(name, &error);
        if (!f) runtime_.log().write("font " + name + " not readable, using the default font: " + error);
    }
    // Reached both for an empty name and for a named font that could not be read.
    if (!f) {
        std::string error;
        f = fontFiles_.defaultFont(&error);
        if (!f) runtime_.log().write("no font for the interface's texts: " + error);
    }
    // Stored under the name asked for, even when the result is the default font or null, so each
    // failing name is tried and logged once rather than every frame.
    return fonts_.emplace(name, std::move(f)).first->second.get();
}

}  // namespace bh
