#pragma once
// A load that cannot go on. The message names the file, the object and the field:
// "content/scenes/Splash.json: /Canvas/Loading/Bar: Image.fillAmount: expected a float, got "x"".

#include <stdexcept>
#include <string>
#include <string_view>

namespace bh {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
    ContentError(std::string_view file, std::string_view where, std::string_view what);
};

}  // namespace bh
