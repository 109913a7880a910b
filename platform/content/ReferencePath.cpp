/*
 * Checks how reference paths are written and walks them down by object name. resolve() relies on
 * text that check() accepted: relative paths start at the file's root object, or at the scene when
 * there is none, and the rest go to the scene's own lookup. A path that leads nowhere gives null,
 * not an exception.
 */
#include "platform/content/ReferencePath.h"

#include "platform/content/JsonText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bh {

namespace {

// "A/B" passes; "A//B" and "A/" fail, because a segment starts and ends at the same position.
bool wellFormedSegments(std::string_view rest) {
    // Non-empty names between single slashes, nothing after the last one.
    if (rest.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = rest.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? rest.size() : slash;
        if (end == start) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

std::string ReferencePath::check(std::string_view text) {
    bool ok = false;
    if (text == ".") ok = true;
    else if (text.starts_with("./")) ok = wellFormedSegments(text.substr(2));
    else if (text.starts_with('/')) ok = wellFormedSegments(text.substr(1));
    if (ok) return {};
    return "expected a path (\"/A/B\" from the scene root or \"./A/B\" from this file's root), got " +
           JsonText::quote(text);
}

GameObject* ReferencePath::resolve(const Scene& scene, GameObject* fileRoot, std::string_view text) {
    if (!isRelative(text)) return scene.findIncludingInactive(text);
    const std::string_view rest = text == "." ? std::string_view{} : text.substr(2);
    if (fileRoot) return findBelow(*fileRoot, rest);
    if (rest.empty()) return nullptr;  // "." in a scene file: the scene is not an object
    // "./A/B" becomes "/A/B".
    std::string absolute = "/";
    absolute += rest;
    return scene.findIncludingInactive(absolute);
}

// Takes the first living child of each name and never backtracks: if two children are called "A"
// and only the second holds "B", "A/B" gives null.
GameObject* ReferencePath::findBelow(GameObject& from, std::string_view relative) {
    GameObject* current = &from;
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        GameObject* next = nullptr;
        for (Transform* c : current->transform().children()) {
            GameObject& o = c->gameObject();
            if (o.name() == part && !o.isDestroyed()) {
                next = &o;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
    }
    // Children were checked on the way down, so this matters for `from` itself when the path is
    // empty.
    return current->isDestroyed() ? nullptr : current;
}

}  // namespace bh
