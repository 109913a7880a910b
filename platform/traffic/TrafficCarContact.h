#pragma once
// Sits on every pooled traffic car and tells the traffic when the car is hit.

#include "platform/core/Component.h"

namespace bh {

class TrafficService;

class TrafficCarContact final : public Component {
public:
    TrafficCarContact(TrafficService& traffic, int slot) : traffic_(traffic), slot_(slot) {}
    int slot() const { return slot_; }
    void onCollisionEnter(const Contact& contact) override;

private:
    TrafficService& traffic_;
    int slot_;
};

}  // namespace bh
