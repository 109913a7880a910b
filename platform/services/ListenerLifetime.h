#pragma once
// Lets a service that answers later (a frame or seconds after the request) notice that the
// listener it was handed has been destroyed since, so a notification never reaches a scene
// component that went with its scene. A copied listener is a listener of its own.

#include <memory>

namespace bh {

class ListenerLifetime {
public:
    ListenerLifetime() = default;
    ListenerLifetime(const ListenerLifetime&) {}
    ListenerLifetime& operator=(const ListenerLifetime&) { return *this; }

    std::weak_ptr<const void> watch() const { return life_; }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace bh
