#pragma once
// A typed event: the list of calls bound to it (from a scene file or from code). Scene bindings
// are resolved into these calls when the scene loads, so nothing is looked up by name at run time.

#include <functional>
#include <utility>
#include <vector>

namespace bh {

template <class... Args>
class Event {
public:
    using Call = std::function<void(Args...)>;

    void add(Call call) { calls_.push_back(std::move(call)); }
    void clear() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    std::size_t size() const { return calls_.size(); }

    void invoke(Args... args) const {
        // A call may change the list (a button rebinding itself): walk a copy.
        const auto calls = calls_;
        for (const auto& c : calls) c(args...);
    }

private:
    std::vector<Call> calls_;
};

}  // namespace bh
