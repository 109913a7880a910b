#pragma once
// The fuel module: litres in a 100-litre tank, kept within 0 and the capacity, burnt while the
// engine runs by throttle and engine speed. At empty it stops the engine and says so once (again
// only after it has had fuel since).

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bh {

template <class C>
class ComponentType;
class VehicleController;

class FuelTank final : public Component {
public:
    static constexpr float kCapacity = 100.0f;  // litres

    float idleBurn = 3.0f;      // litres per hour at idle
    float fullLoadBurn = 60.0f; // litres per hour at full throttle and rated engine speed
    Event<> onOutOfFuel;

    float amount() const { return amount_; }
    void setAmount(float litres);
    float getFuel() const { return amount_; }
    float capacity() const { return kCapacity; }
    // Litres per hour right now.
    float burnRate() const;

    void onStart() override;
    void onFixedUpdate() override;

    static void describe(ComponentType<FuelTank>& type);

private:
    float amount_ = kCapacity;
    bool reportedEmpty_ = false;
    VehicleController* engine_ = nullptr;
};

}  // namespace bh
