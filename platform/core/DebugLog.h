#pragma once
// The debug log: plain diagnostic lines. They carry no behaviour; tests read them back and the
// app prints them as they arrive.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    void write(std::string_view line);

    // Every line written so far, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void clear() { lines_.clear(); }

    // Called for each new line (the app prints them); one sink at a time.
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> lines_;
    Sink sink_;
};

}  // namespace bh
