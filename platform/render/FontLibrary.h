#pragma once
// The fonts of one folder (a content folder's fonts/) by name: "Name" is Name.ttf there, read at
// the first ask and kept. The default font is the one named kDefaultFont. Nothing is looked for
// outside the folder, so the content in use decides what the texts are drawn in.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bh {

class Font;

class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";

    explicit FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileOf(std::string_view name) const;

    // Null, with `error` naming the file and what is wrong with it, when the file is missing or
    // not a font; a name that failed once fails again without another look at the disk.
    std::shared_ptr<Font> find(std::string_view name, std::string* error = nullptr);
    std::shared_ptr<Font> defaultFont(std::string* error = nullptr) { return find(kDefaultFont, error); }

private:
    struct Entry {
        std::shared_ptr<Font> font;
        std::string error;
    };
    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> fonts_;
};

}  // namespace bh
