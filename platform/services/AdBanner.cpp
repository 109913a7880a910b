/*
 * Builds the strip and its title in the constructor on a canvas of their own, and later moves the
 * strip by changing its anchors and pivot. The objects live in the scene and can go before this
 * one does, so the raw pointers are used only while life_ shows that the root still exists.
 */
#include "platform/services/AdBanner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AdLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

using namespace ad_layout;

namespace {

// Where a position puts the strip: the anchor and pivot corner of the screen it hugs.
glm::vec2 corner(BannerPosition position) {
    // x runs from left to right and y from bottom to top. As one point serves for both anchors and
    // pivot, the strip's own corner meets the same corner of the screen: TopRight is {1, 1}.
    switch (position) {
        case BannerPosition::TopLeft: return {0.0f, 1.0f};
        case BannerPosition::TopCenter: return {0.5f, 1.0f};
        case BannerPosition::TopRight: return {1.0f, 1.0f};
        case BannerPosition::Center: return {0.5f, 0.5f};
        case BannerPosition::BottomLeft: return {0.0f, 0.0f};
        case BannerPosition::BottomCenter: return {0.5f, 0.0f};
        case BannerPosition::BottomRight: return {1.0f, 0.0f};
    }
    return {0.5f, 1.0f};
}

}  // namespace

AdBanner::AdBanner(Scene& scene, const std::string& title, BannerPosition position) {
    root_ = &makeCanvas(scene, "AdBanner", kBannerSortOrder);
    life_ = root_->lifetime();
    // A phone banner is 320×50 points; twice that in canvas units reads the same on 1080p.
    GameObject& strip = makeBox(*root_, "Banner", {.size = {640.0f, 100.0f}});
    strip_ = strip.getComponent<RectTransform>();
    strip.addComponent<Image>().setColor({0.95f, 0.95f, 0.9f, 1.0f});
    auto& text = makeBox(strip, "Title", fill()).addComponent<Text>();
    text.setText(title);
    text.setFontSize(32);
    text.setAlignment(TextAlignment::MiddleCenter);
    text.setColor({0.1f, 0.1f, 0.1f, 1.0f});
    place(position);
}

AdBanner::~AdBanner() {
    // If the scene has already taken the root, root_ dangles and there is nothing left to destroy.
    if (alive()) root_->scene().destroy(*root_);
}

void AdBanner::place(BannerPosition position) {
    if (!alive()) return;
    const glm::vec2 c = corner(position);
    strip_->setAnchors(c, c);
    strip_->setPivot(c);
    strip_->setAnchoredPosition({0.0f, 0.0f});
}

}  // namespace bh
