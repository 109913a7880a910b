#pragma once
// A drop-down list: a click opens a list of its options below it; choosing one sets the value
// (its index) and closes the list, and so does a click anywhere else. The list is made of
// ordinary objects (Images, Texts, Buttons) put last under the canvas, so it is drawn and hit
// above the rest of that canvas; a see-through blocker under it catches the clicks elsewhere.
// Its entries are written like the caption (font, size, colour) on the drop-down's own colour,
// the current one on a lighter band. It opens above instead when below it would leave the
// canvas or cover one of the rects it is told to keep clear (a panel's Done button).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class RectTransform;
class Text;

class Dropdown : public Selectable {
public:
    static void describe(ComponentType<Dropdown>& t);

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    // Clamped to the options; onValueChanged runs when it changes.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    Event<int>& onValueChanged() { return onValueChanged_; }

    // Shows the chosen option's text.
    Text* captionText() const;
    void setCaptionText(Text* text);
    // Height of one option in the list, in canvas units; 0 uses the drop-down's own height.
    float itemHeight() const { return itemHeight_; }
    void setItemHeight(float h) { itemHeight_ = h; }
    // Rects the open list must not cover.
    const std::vector<RectTransform*>& keepClear() const { return keepClear_; }
    void setKeepClear(std::vector<RectTransform*> rects) { keepClear_ = std::move(rects); }
    // The band behind the current entry, over the list's colour.
    static constexpr Color kCurrentBand{1.0f, 1.0f, 1.0f, 0.22f};

    void show();
    void hide();
    bool isShown() const;
    // Picks an option as a click on it in the list would.
    void choose(int index);
    // The list while shown (its children are the items, in option order), else null.
    GameObject* list() const;

    void onCreate() override;
    void onDisable() override;

protected:
    void clicked(const PointerEvent&) override;

private:
    void set(int index, bool notify);
    int constrain(int index) const;
    void refreshCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    Text* captionText_ = nullptr;
    float itemHeight_ = 0.0f;
    std::vector<RectTransform*> keepClear_;
    Event<int> onValueChanged_;
    std::weak_ptr<const void> captionLife_;
    GameObject* list_ = nullptr;
    GameObject* blocker_ = nullptr;
    std::weak_ptr<const void> listLife_;
    std::weak_ptr<const void> blockerLife_;
};

}  // namespace bh
