#pragma once
// Draws the interface: every active canvas of the current scene, by sort order, each graphic in
// its canvas's draw order, into the renderer's 2D layer. Canvases are fitted to the window each
// frame. Images draw their colour × tint × group alpha, as a sprite when
// content/sprites/<name>.png exists and as plain colour otherwise, with their fill and rounded
// corners; texts draw in their font (content/fonts/<name>.ttf, else the default font,
// content/fonts/DejaVuSans.ttf, of the same content folder) at their size in canvas units;
// RectMasks clip what lies below them.
//
// The caller owns it and adds it to the RenderSystem (addOverlayPainter).

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/FontLibrary.h"
#include "platform/render/OverlayPainter.h"

namespace bh {

class DrawList2D;
class Font;
class GameObject;
class Image;
class Runtime;
class Scene;
class Text;
class Texture;

class CanvasPainter final : public OverlayPainter {
public:
    CanvasPainter(Runtime& runtime, std::filesystem::path contentRoot);
    ~CanvasPainter() override;
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    void paintOverlay(DrawList2D& list, const glm::ivec2& screenSize) override;
    // Draws one scene's canvases (the overlay does this for the current scene).
    void paint(const Scene& scene, DrawList2D& list, const glm::ivec2& screenSize);

    // The picture of a sprite name, read once; null when there is no such file.
    const Texture* sprite(const std::string& name);
    // The font of a font name, read once; the default font for "" or a missing file, null when
    // no font can be read at all (either is written to the runtime's log, naming the file).
    Font* font(const std::string& name);

private:
    // What an object's parents hand down during the walk: its layout frame, group alpha and
    // the canvas's pixel mapping. Laying out top-down once per frame keeps the cost to one
    // look at each object, not one climb up its parents per graphic.
    struct Inherited;
    void walk(const GameObject& object, const Inherited& from, bool isRoot, DrawList2D& list);
    void drawImage(const Image& image, const Inherited& at, DrawList2D& list);
    void drawText(const Text& text, const Inherited& at, DrawList2D& list);

    Runtime& runtime_;
    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> sprites_;
    FontLibrary fontFiles_;
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;  // by the name a text asked for
};

}  // namespace bh
