#pragma once
// The look of one truck model: paint, tyres, rims, grill and hood as the profile stores them for
// truck `TruckID`. Applied when the model is first shown (a garage model or a spawned truck) and
// again whenever the garage previews or restores an option.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Material;
class MeshRenderer;

class TruckPrefs : public Component {
public:
    static void describe(ComponentType<TruckPrefs>& t);

    static constexpr int kRimStyles = 8;
    static constexpr int kWheelOptions = 8;
    static constexpr int kSlotsTwoAxles = 4;
    static constexpr int kSlotsThreeAxles = 6;
    static constexpr int kPartOptions = 4;  // grills and hoods
    static constexpr int kTyreMaterials = 11;
    // Which of `Wheels` each tyre slot wears, per wheel option.
    static constexpr std::array<std::array<int, kSlotsThreeAxles>, kWheelOptions> kWheelTable{{
        {0, 1, 1, 0, 0, 1},
        {2, 3, 2, 3, 2, 3},
        {4, 4, 4, 4, 4, 4},
        {5, 5, 5, 5, 5, 5},
        {6, 6, 6, 6, 6, 6},
        {7, 7, 7, 7, 7, 7},
        {8, 9, 8, 9, 8, 9},
        {10, 10, 10, 10, 10, 10},
    }};

    int TruckID = 0;
    MeshRenderer* truckBody = nullptr;
    MeshRenderer* truckBodyLower = nullptr;  // optional
    MeshRenderer* truckBodyLight = nullptr;  // optional
    int bodyLightIndex = 0;                  // kept for the model's lights; the look ignores it
    std::vector<std::shared_ptr<Material>> bodyColor;
    std::vector<std::shared_ptr<Material>> Wheels;
    std::vector<MeshRenderer*> wheelSet;
    std::vector<GameObject*> Rim0, Rim1, Rim2, Rim3, Rim4, Rim5, Rim6, Rim7;
    std::vector<GameObject*> Grills;
    std::vector<GameObject*> Hoods;
    bool isHood = false;
    bool is4axel = false;

    void SetTruckPaint(int id);
    void SetTruckWheels(int id);
    void SetTruckRims(int id);
    void SetTruckGrill(int id);
    void SetTruckHood(int id);
    // The colour rim style `style` is drawn in (its first rim's first part), if the model has it.
    std::optional<Color> rimColor(int style) const;

    void onCreate() override;

private:
    void disableRims();
    std::vector<GameObject*>* rimStyle(int id);
    int wheelSlots() const { return is4axel ? kSlotsThreeAxles : kSlotsTwoAxles; }
    void showOne(std::vector<GameObject*>& parts, const char* field, int id);
    void paint(MeshRenderer* renderer, const std::shared_ptr<Material>& material);
    void complain(const std::string& what) const;
};

}  // namespace bh
