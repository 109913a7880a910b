/*
 * Connects the text component to scene loading: a codec turns an alignment's name into the enum
 * value, and describe() lists the fields and the operation a scene file can reach.
 */
#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/EnumField.h"

namespace bh {

// Stands before describe() because registering alignment_ there needs this codec, and a
// specialisation must be declared before its first use.
template <>
struct FieldCodec<TextAlignment> {
    static const char* typeName() { return "text alignment"; }
    static std::string read(const nlohmann::json& j, TextAlignment& out, LoadContext&) {
        using A = TextAlignment;
        // Built on the first read and shared by later ones. The 9 is the number of rows, so a new
        // alignment needs a row and a higher count.
        static const EnumNames<A, 9> names{{{"UpperLeft", A::UpperLeft},
                                            {"UpperCenter", A::UpperCenter},
                                            {"UpperRight", A::UpperRight},
                                            {"MiddleLeft", A::MiddleLeft},
                                            {"MiddleCenter", A::MiddleCenter},
                                            {"MiddleRight", A::MiddleRight},
                                            {"LowerLeft", A::LowerLeft},
                                            {"LowerCenter", A::LowerCenter},
                                            {"LowerRight", A::LowerRight}}};
        return readEnumName(j, out, names);
    }
};

// Dark grey reads on the light panels text usually sits on.
Text::Text() : Graphic(false) { color_ = Color{0.2f, 0.2f, 0.2f, 1.0f}; }

void Text::describe(ComponentType<Text>& t) {
    // color_ and raycastTarget_ are inherited from Graphic but must be listed here to be loadable
    // on a text.
    t.field("text", &Text::text_)
        .field("font", &Text::font_)
        .field("fontSize", &Text::fontSize_)
        .field("color", &Text::color_)
        .field("alignment", &Text::alignment_)
        .field("raycastTarget", &Text::raycastTarget_)
        .op("setAlpha", &Text::setAlpha);
}

}  // namespace bh
