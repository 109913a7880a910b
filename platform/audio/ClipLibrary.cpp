/*
 * Keeps shared clips in a map under their own names; adding a second clip of the same name
 * replaces the first, and a null clip is ignored.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/AudioClip.h"

namespace bh {

void ClipLibrary::add(std::shared_ptr<AudioClip> clip) {
    if (clip) clips_[clip->name()] = std::move(clip);
}

std::shared_ptr<AudioClip> ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace bh
