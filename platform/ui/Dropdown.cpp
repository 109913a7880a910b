/*
 * Shows the chosen option in a caption and, while open, a list of entries built from ordinary
 * scene objects. show() creates a full-size blocker and then the list; clicking an entry goes
 * through choose, and clicking the blocker goes to hide(), which destroys both. Every change of
 * value passes through set, which keeps the index in range, updates the caption and decides
 * whether listeners hear of it. The scene can destroy the caption, list and blocker on its own, so
 * each raw pointer is paired with a lifetime that is checked before use.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

void Dropdown::describe(ComponentType<Dropdown>& t) {
    t.field("interactable", &Dropdown::interactable_)
        .field("targetGraphic", &Dropdown::targetGraphic_)
        .field("normalColor", &Dropdown::normalColor_)
        .field("pressedColor", &Dropdown::pressedColor_)
        .field("disabledColor", &Dropdown::disabledColor_)
        .field("options", &Dropdown::options_)
        .field("value", &Dropdown::value_)
        .field("captionText", &Dropdown::captionText_)
        .field("itemHeight", &Dropdown::itemHeight_)
        .field("keepClear", &Dropdown::keepClear_)
        .field("onValueChanged", &Dropdown::onValueChanged_)
        .op("setValue", &Dropdown::setValue)
        .op("show", &Dropdown::show)
        .op("hide", &Dropdown::hide)
        .op("setInteractable", &Dropdown::setInteractable);
}

// The described fields set value_ and captionText_ directly, so the range check and the caption's
// lifetime are made up for here. Correcting the value at this point does not run onValueChanged.
void Dropdown::onCreate() {
    Selectable::onCreate();
    captionLife_ = captionText_ ? captionText_->lifetime() : std::weak_ptr<const void>{};
    value_ = constrain(value_);
    refreshCaption();
}

void Dropdown::onDisable() {
    // The list normally hangs under the canvas rather than under this object, so it would stay on
    // screen if it were not removed here.
    hide();
    Selectable::onDisable();
}

Text* Dropdown::captionText() const { return captionLife_.expired() ? nullptr : captionText_; }

void Dropdown::setCaptionText(Text* text) {
    captionText_ = text;
    captionLife_ = text ? text->lifetime() : std::weak_ptr<const void>{};
    refreshCaption();
}

// An open list shows the old options, so it is closed first. Setting the old value again then
// brings it into range: going from five options to two with value 4 gives 1, and listeners are
// told.
void Dropdown::setOptions(std::vector<std::string> options) {
    hide();
    options_ = std::move(options);
    set(value_, true);
    refreshCaption();
}

int Dropdown::constrain(int index) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three options, 7 becomes 2 and -1 becomes 0.
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::set(int index, bool notify) {
    const int next = constrain(index);
    const bool changed = next != value_;
    value_ = next;
    refreshCaption();
    // Runs last, so a listener that reads the drop-down finds the new value and caption in place.
    // Setting the value it already has invokes nothing.
    if (changed && notify) onValueChanged_.invoke(value_);
}

void Dropdown::setValue(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

void Dropdown::refreshCaption() {
    Text* caption = captionText();
    if (!caption) return;
    // With no options value_ is 0, which fails the test and blanks the caption.
    caption->setText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(value_)] : "");
}

void Dropdown::clicked(const PointerEvent&) {
    if (isShown()) hide();
    else show();
}

// Listeners run while the list is still open. Picking the current entry only closes it.
void Dropdown::choose(int index) {
    set(index, true);
    hide();
}

bool Dropdown::isShown() const {
    // The lifetime is checked before isDestroyed(), because list_ may point to an object that no
    // longer exists.
    return list_ && !listLife_.expired() && !list_->isDestroyed();
}

GameObject* Dropdown::list() const { return isShown() ? list_ : nullptr; }

namespace {

// Anchors on the parent's opposite corners with no extra size make the object cover its parent
// exactly, and keep doing so when the parent is resized.
RectTransform& stretch(GameObject& o) {
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.setSizeDelta({0.0f, 0.0f});
    return rt;
}

}  // namespace

void Dropdown::show() {
    if (isShown() || options_.empty() || !isActiveAndEnabled() || !isInteractable()) return;
    const RectTransform* own = rectTransform();
    if (!own) return;
    Scene& s = scene();
    const Rect r = own->canvasRect();
    const float itemH = itemHeight_ > 0.0f ? itemHeight_ : r.height();
    const float count = static_cast<float>(options_.size());

    // Last under the canvas, so the list is drawn over (and hit before) everything else on it.
    Canvas* canvas = Canvas::of(gameObject());
    GameObject& host = canvas ? canvas->gameObject() : gameObject();

    // Created before the list, so the list lies on top of it: entries get their own clicks, and a
    // click anywhere else on the canvas closes the list. Its image has zero alpha and paints
    // nothing.
    GameObject& blocker = s.createObject("Dropdown Blocker", &host);
    stretch(blocker);
    blocker.addComponent<Image>().setColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    blocker.addComponent<Button>().onClick().add([this] { hide(); });

    GameObject& list = s.createObject("Dropdown List", &host);
    auto& listRt = list.addComponent<RectTransform>();
    listRt.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    listRt.setPivot({0.0f, 1.0f});
    if (canvas) {
        const float listH = itemH * count;
        // For a field spanning y 500 to 540 with three entries of 40, below covers 380 to 500 and
        // above covers 540 to 660.
        const Rect below{{r.min.x, r.min.y - listH}, {r.max.x, r.min.y}};
        const Rect above{{r.min.x, r.max.y}, {r.max.x, r.max.y + listH}};
        const Rect area = canvas->rect();
        // A place fits when it stays within the canvas vertically and overlaps no active
        // keepClear_ rectangle. The comparisons are strict, so touching edges do not count as
        // overlap.
        const auto fits = [&](const Rect& at) {
            if (at.min.y < area.min.y || at.max.y > area.max.y) return false;
            for (const RectTransform* clear : keepClear_) {
                if (!clear || !clear->isActiveAndEnabled()) continue;
                const Rect c = clear->canvasRect();
                if (at.min.x < c.max.x && c.min.x < at.max.x && at.min.y < c.max.y && c.min.y < at.max.y) return false;
            }
            return true;
        };
        // Opens upwards only when that helps: if neither side fits, the list still goes down.
        const bool up = !fits(below) && fits(above);
        listRt.setSizeDelta({r.width(), listH});
        // The pivot is the list's edge that meets the field, its bottom when opening up and its
        // top when opening down, so the position set next is that shared edge.
        listRt.setPivot({0.0f, up ? 0.0f : 1.0f});
        listRt.setWorldPosition({r.min.x, up ? r.max.y : r.min.y});
    } else {
        // Outside a canvas the list hangs under the drop-down, in its units.
        const float localH = itemHeight_ > 0.0f ? itemHeight_ : own->localRect().height();
        // The host is the drop-down itself here, so these anchors follow its bottom edge at full
        // width, and the top pivot set above makes the list hang from it.
        listRt.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        listRt.setSizeDelta({0.0f, localH * count});
    }
    // In the drop-down's colours, so the entries read as its caption does.
    const Text* caption = captionText();
    const Image* face = dynamic_cast<const Image*>(targetGraphic());
    if (!face) face = gameObject().getComponent<Image>();
    auto& listBack = list.addComponent<Image>();
    if (face) listBack.setColor(face->color());

    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = s.createObject("Item " + std::to_string(i), &list);
        auto& itemRt = item.addComponent<RectTransform>();
        const float share = 1.0f / count;
        // Entries divide the list's height equally from the top down: with four options, item 0
        // spans 0.75 to 1 and item 1 spans 0.5 to 0.75.
        itemRt.setAnchors({0.0f, 1.0f - share * static_cast<float>(i + 1)}, {1.0f, 1.0f - share * static_cast<float>(i)});
        itemRt.setSizeDelta({0.0f, 0.0f});
        auto& background = item.addComponent<Image>();
        background.setColor(static_cast<int>(i) == value_ ? kCurrentBand : Color{0.0f, 0.0f, 0.0f, 0.0f});
        auto& button = item.addComponent<Button>();
        button.setTargetGraphic(&background);
        const int index = static_cast<int>(i);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        button.onClick().add([this, index] { choose(index); });

        GameObject& label = s.createObject("Label", &item);
        stretch(label);
        auto& text = label.addComponent<Text>();
        text.setText(options_[i]);
        text.setAlignment(TextAlignment::MiddleLeft);
        if (caption) {
            text.setFont(caption->font());
            text.setFontSize(caption->fontSize());
            text.setColor(caption->color());
            text.setAlignment(caption->alignment());
        }
    }

    blocker_ = &blocker;
    blockerLife_ = blocker.lifetime();
    list_ = &list;
    listLife_ = list.lifetime();
}

void Dropdown::hide() {
    // Gone with a scene switch, or already on its way out: nothing to do.
    if (list_ && !listLife_.expired() && !list_->isDestroyed()) list_->scene().destroy(*list_);
    if (blocker_ && !blockerLife_.expired() && !blocker_->isDestroyed()) blocker_->scene().destroy(*blocker_);
    // Cleared even when the objects were already gone, so calling hide() again does nothing and
    // show() can build a new list.
    list_ = nullptr;
    blocker_ = nullptr;
    listLife_.reset();
    blockerLife_.reset();
}

}  // namespace bh
