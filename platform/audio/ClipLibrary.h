#pragma once
// Clips by name, so components and scene files can ask for a clip by the name it was added under.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class AudioClip;

class ClipLibrary {
public:
    void add(std::shared_ptr<AudioClip> clip);
    // Null for a name that was never added.
    std::shared_ptr<AudioClip> find(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace bh
