/*
 * Makes a root canvas for ad interface and the boxes on it, which the banner and the overlay then
 * fill with components. The objects belong to the scene; callers get plain references.
 */
#include "platform/services/AdLayout.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace bh::ad_layout {

GameObject& makeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    // Read before ours exists, so that we copy the game's screen and not our own default.
    const std::vector<Canvas*> existing = Canvas::inDrawOrder(scene);
    const bool needsEvents = EventSystem::find(scene) == nullptr;

    GameObject& root = scene.createObject(name);
    auto& canvas = root.addComponent<Canvas>();
    canvas.setSortOrder(sortOrder);
    // The last canvas in draw order is the topmost one. With none to copy from, the new canvas
    // keeps its defaults.
    if (!existing.empty()) {
        const Canvas& game = *existing.back();
        canvas.setScreenSize(game.screenSize().x, game.screenSize().y);
        canvas.setReferenceResolution(game.referenceResolution());
        canvas.setMatchWidthOrHeight(game.matchWidthOrHeight());
    }
    if (needsEvents) root.addComponent<EventSystem>();
    return root;
}

GameObject& makeBox(GameObject& parent, const std::string& name, const Box& box) {
    GameObject& o = parent.scene().createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(box.anchorMin, box.anchorMax);
    rt.setPivot(box.pivot);
    rt.setAnchoredPosition(box.position);
    // The size adds to the span between the anchors: fill() spans the parent and adds 0, while
    // equal anchors span nothing and leave the size itself.
    rt.setSizeDelta(box.size);
    return o;
}

}  // namespace bh::ad_layout
