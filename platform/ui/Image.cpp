/*
 * Lists the picture's loadable fields and callable operations, and cuts its laid-out rect down to
 * what a horizontal or vertical fill shows.
 */
#include "platform/ui/Image.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/RectTransform.h"

namespace bh {

template <>
struct FieldCodec<ImageFill> {
    static const char* typeName() { return "fill method"; }
    static std::string read(const nlohmann::json& j, ImageFill& out, LoadContext&) {
        // The array size must match the number of entries, so a new fill method needs both
        // changed.
        static const EnumNames<ImageFill, 4> names{{{"None", ImageFill::None},
                                                    {"Horizontal", ImageFill::Horizontal},
                                                    {"Vertical", ImageFill::Vertical},
                                                    {"Radial360", ImageFill::Radial360}}};
        return readEnumName(j, out, names);
    }
};

// Fields bind to the members, not the setters, so a loaded fillAmount can lie outside 0..1; the
// fillAmount() getter clamps it on reading.
void Image::describe(ComponentType<Image>& t) {
    t.field("color", &Image::color_)
        .field("sprite", &Image::sprite_)
        .field("fillMethod", &Image::fillMethod_)
        .field("fillAmount", &Image::fillAmount_)
        .field("cornerRadius", &Image::cornerRadius_)
        .field("raycastTarget", &Image::raycastTarget_)
        .op("setFillAmount", &Image::setFillAmount)
        .op("setAlpha", &Image::setAlpha);
}

Rect Image::filledCanvasRect() const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform there is no layout to cut, and the result is an empty rect at the
    // origin.
    return rt ? filledPart(rt->canvasRect()) : Rect{};
}

Rect Image::filledPart(const Rect& whole) const {
    Rect r = whole;
    // The left edge stays put: a rect from x 100 to 300 filled to 0.25 ends at 150.
    if (fillMethod_ == ImageFill::Horizontal) r.max.x = r.min.x + r.width() * fillAmount();
    if (fillMethod_ == ImageFill::Vertical) r.max.y = r.min.y + r.height() * fillAmount();
    return r;
}

}  // namespace bh
