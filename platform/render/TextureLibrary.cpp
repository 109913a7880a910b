/*
 * Hands out shared textures by name, each made on its first request and kept for later ones, with
 * the entries guarded by one mutex.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/render/Texture.h"

namespace bh {

bool TextureLibrary::define(std::string name, Maker make) {
    if (name.empty() || !make) return false;
    std::lock_guard lock(mutex_);
    // A name already defined keeps its first maker, and the result is false.
    return entries_.emplace(std::move(name), Entry{std::move(make), nullptr}).second;
}

bool TextureLibrary::has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
}

std::vector<std::string> TextureLibrary::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

std::shared_ptr<Texture> TextureLibrary::texture(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    // Runs under the lock, so two threads cannot both make it; a null result is not remembered and
    // the next request tries again.
    if (!it->second.made) it->second.made = it->second.make();
    return it->second.made;
}

}  // namespace bh
