#pragma once
// The references content files write: "/A/B" from the scene root, "./A/B" from the root object
// of the file the reference is written in ("." is that root itself). In a scene file the file's
// root is the scene, so "./A" means "/A" there.

#include <string>
#include <string_view>

namespace bh {

class GameObject;
class Scene;

class ReferencePath {
public:
    // "" when `text` is a well-formed reference, else the complaint.
    static std::string check(std::string_view text);
    static bool isRelative(std::string_view text) { return text == "." || text.starts_with("./"); }
    // The object the reference names, inactive objects included; `fileRoot` is the object "./"
    // starts from, null when the file's root is the scene.
    static GameObject* resolve(const Scene& scene, GameObject* fileRoot, std::string_view text);
    // A descendant of `from` by child names "Cabin/Seat" ("" is `from` itself).
    static GameObject* findBelow(GameObject& from, std::string_view relative);
};

}  // namespace bh
