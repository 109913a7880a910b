/*
 * Lays out the whole ad on one canvas in the constructor, then changes only the bar, the close
 * label and the close button as time passes. Presses go out through the two callbacks given at
 * construction; nothing here closes the overlay by itself. The close label has no text until the
 * first showCountdown().
 */
#include "platform/services/AdOverlay.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AdLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bh {

using namespace ad_layout;

AdOverlay::AdOverlay(Scene& scene, const std::string& title, std::function<void()> onClose,
                     std::function<void()> onPicture) {
    root_ = &makeCanvas(scene, "AdOverlay", kOverlaySortOrder);
    life_ = root_->lifetime();

    makeBox(*root_, "Backdrop", fill()).addComponent<Image>().setColor({0.0f, 0.0f, 0.0f, 0.92f});

    // Anchors are fractions of the canvas: 0.08 to 0.92 is 84% of its width, 0.14 to 0.84 is 70%
    // of its height.
    GameObject& picture = makeBox(*root_, "Picture", {{0.08f, 0.14f}, {0.92f, 0.84f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& pictureImage = picture.addComponent<Image>();
    pictureImage.setColor({0.16f, 0.32f, 0.52f, 1.0f});
    picture_ = &picture.addComponent<Button>();
    picture_->setTargetGraphic(&pictureImage);
    picture_->onClick().add(std::move(onPicture));
    auto& titleText = makeBox(picture, "Title", fill()).addComponent<Text>();
    titleText.setText(title);
    titleText.setFontSize(56);
    titleText.setAlignment(TextAlignment::MiddleCenter);

    GameObject& bar = makeBox(*root_, "Progress", {{0.08f, 0.08f}, {0.92f, 0.1f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    bar_ = &bar.addComponent<Image>();
    bar_->setFillMethod(ImageFill::Horizontal);
    bar_->setFillAmount(0.0f);
    bar_->setRaycastTarget(false);

    // Pinned by its own top right corner to that of the canvas, then moved 32 units left and down.
    GameObject& close = makeBox(*root_, "Close", {{1, 1}, {1, 1}, {1, 1}, {-32, -32}, {200, 96}});
    auto& closeImage = close.addComponent<Image>();
    closeImage.setColor({0.1f, 0.1f, 0.1f, 1.0f});
    close_ = &close.addComponent<Button>();
    close_->setTargetGraphic(&closeImage);
    // Stays off until showCountdown() finds no time left.
    close_->setInteractable(false);
    close_->onClick().add(std::move(onClose));
    closeLabel_ = &makeBox(close, "Label", fill()).addComponent<Text>();
    closeLabel_->setFontSize(40);
    closeLabel_->setAlignment(TextAlignment::MiddleCenter);
}

AdOverlay::~AdOverlay() {
    if (alive()) root_->scene().destroy(*root_);
}

void AdOverlay::showCountdown(double secondsLeft, double totalSeconds) {
    if (!alive()) return;
    const bool over = secondsLeft <= 0.0;
    // With 3.2 of 5 seconds left the bar is at 1 - 3.2 / 5 = 0.36 and the label, rounded up, reads
    // 4. A total of zero gives a full bar instead of a division by zero.
    bar_->setFillAmount(totalSeconds > 0.0 ? static_cast<float>(1.0 - secondsLeft / totalSeconds) : 1.0f);
    closeLabel_->setText(over ? "Close" : std::to_string(static_cast<int>(std::ceil(secondsLeft))));
    if (close_->interactable() != over) close_->setInteractable(over);
}

}  // namespace bh
