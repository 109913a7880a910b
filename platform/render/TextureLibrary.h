#pragma once
// The textures content names: pictures a game makes in code (the ground's materials, made at
// start-up rather than shipped as files), defined by name before the content that names them is
// read and made once, on first use. The render components keep one library with the component
// registry (registry.extension<TextureLibrary>()), so scene files and the game agree on the names.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class Texture;

class TextureLibrary {
public:
    using Maker = std::function<std::shared_ptr<Texture>()>;

    // Adds `name`, made by `make` on first use. False (and nothing changes) when the name is taken.
    bool define(std::string name, Maker make);
    bool has(std::string_view name) const;
    // Every defined name, sorted.
    std::vector<std::string> names() const;
    // The texture of `name` (made now if this is the first use); null for an unknown name.
    std::shared_ptr<Texture> texture(std::string_view name);

private:
    struct Entry {
        Maker make;
        std::shared_ptr<Texture> made;
    };
    // Names are read on the loading thread while the main thread draws: one lock for all.
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace bh
