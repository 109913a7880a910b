/*
 * Finds fonts by name in one folder, loading each at the first request and storing failures with
 * their message beside the successes.
 */
#include "platform/render/FontLibrary.h"

#include "platform/render/Font.h"

namespace bh {

std::filesystem::path FontLibrary::fileOf(std::string_view name) const {
    return folder_ / (std::string(name) + ".ttf");
}

std::shared_ptr<Font> FontLibrary::find(std::string_view name, std::string* error) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        Entry e;
        e.font = Font::load(fileOf(name).string(), e.error);
        it = fonts_.emplace(std::string(name), std::move(e)).first;
    }
    // On success the caller's `error` is left untouched.
    if (!it->second.font && error) *error = it->second.error;
    return it->second.font;
}

}  // namespace bh
