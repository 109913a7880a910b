#pragma once
// The face of a road sign: lines of place names, each beside an arrow pointing the way, baked
// when the sign is made into a texture of its own from the game's font (the FontLibrary service)
// and shown by the MeshRenderer of the same object, a quad in front of the board. Without the
// service (headless runs, most tests) the face keeps the plain colour the scene gave it.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

class Font;
class Texture;
template <class T>
class ComponentType;

class SignText : public Component {
public:
    static void describe(ComponentType<SignText>& t);

    std::vector<std::string> lines;
    std::vector<float> arrows;  // per line: degrees from straight ahead, + to the right
    Color board{0.12f, 0.48f, 0.3f, 1.0f};
    Color ink{1.0f, 1.0f, 1.0f, 1.0f};
    int pixelsWide = 320;  // of the baked face; its height follows the quad's shape

    void onCreate() override;

    // The face as an image: a white rim, then per line an arrow on the side it points to (ahead:
    // the left) and the name beside it, as large as the lines allow.
    static std::shared_ptr<Texture> bake(Font& font, const std::vector<std::string>& lines,
                                         const std::vector<float>& arrows, int width, int height, Color board, Color ink);
};

}  // namespace bh
