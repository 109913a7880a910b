#pragma once
// Everything bought in the garage: trucks, trailers, the two garage spaces for trailers, and the
// paint, tyres, rims, grill and hood of the current truck. Fills the truck, trailer and
// customization views, sells through the main menu's money, stores ownership and choices in the
// profile, and runs the garage's first-run defaults when it starts.

#include <array>
#include <string>
#include <vector>

#include "game/ads/GarageRewardReceiver.h"

namespace bh {

template <class C>
class ComponentType;
// Named here just through pointers, so forward declarations are enough; a source that calls into
// these classes has to include their headers.
class AdsManager;
class MediantAdsManager;
class MenuManager;
class Slider;
class Text;
class TruckPrefs;
class UISound;

class GarageManager : public GarageRewardReceiver {
public:
    static void describe(ComponentType<GarageManager>& t);

    // Sizes kTruckRows. Raising it without adding a row still compiles and leaves a last row with
    // null texts and zero bars, while a row too many fails to compile.
    static constexpr int kTruckCount = 8;
    // Sizes kTrailerPriceTexts; a count larger than the list leaves null texts at its end.
    static constexpr int kTrailerCount = 6;
    static constexpr int kGarageCount = 2;
    static constexpr int kGarage0Price = 80000;
    static constexpr int kGarage1Price = 160000;
    static constexpr int kGarage0Slots = 3;
    static constexpr int kGarage1Slots = 6;
    static constexpr float kTruckRaise = 0.05f;    // a previewed truck is lifted a little
    static constexpr float kTrailerRaise = 0.025f;
    static constexpr int kPaintPrice = 8000;
    static constexpr int kWheelPrice = 8000;
    static constexpr int kRimPrice = 8000;
    static constexpr int kGrillPrice = 5000;
    static constexpr int kHoodPrice = 8000;
    static constexpr const char* kPurchased = "Purchased";
    static constexpr const char* kPurchaseEvent = "Purchase";

    // The texts carry their own units and dollar sign, so they can be shown but not calculated
    // with; sums belong to the numbers in TruckPrices.
    struct TruckRow {
        const char* name;
        const char* power;
        const char* torque;
        const char* price;
        // Between 0 and 1, and not derived from the power text: 390HP has 0.62 while 380HP has
        // 0.85. A new row needs its own value.
        float powerBar;
        // Set by hand like powerBar: 1250NM appears with both 0.45 and 0.5.
        float torqueBar;
    };
    // The outer braces belong to std::array and the inner ones to the plain array inside it. Rows
    // are reached by position, so index 3 is "SANIA R"; inserting a row in the middle shifts those
    // after it.
    static constexpr std::array<TruckRow, kTruckCount> kTruckRows{{
        {"nam", "200HP", "1100NM", "$65000", 0.3f, 0.35f},
        {"DFA", "310HP", "1250NM", "$65000", 0.48f, 0.45f},
        {"Pete", "390HP", "1700NM", "$85000", 0.62f, 0.68f},
        {"SANIA R", "400HP", "2100NM", "$115000", 0.7f, 0.85f},
        {"KENWOR", "430HP", "1650NM", "$110000", 0.8f, 0.65f},
        {"Pete 359", "460HP", "1450NM", "$125000", 0.95f, 0.55f},
        {"Nam TGX", "380HP", "1250NM", "$115000", 0.85f, 0.5f},
        {"West Star", "420HP", "1300NM", "$120000", 0.9f, 0.53f},
    }};
    static constexpr std::array<const char*, kTrailerCount> kTrailerPriceTexts{
        "$58000", "$65000", "$80000", "$100000", "$125000", "$225000"};
    // The trucks whose models offer hoods.
    static bool offersHood(int truck) { return truck == 2 || truck == 4 || truck == 5 || truck == 7; }

    // Trucks, trailers and garage spaces.
    std::vector<GameObject*> trucks;
    std::vector<GameObject*> trailers;
    MenuManager* menu = nullptr;
    UISound* sound = nullptr;
    AdsManager* ads = nullptr;  // empty: the one on the object named "AdsManager"
    int TruckID = 0;
    int SelectedTruckID = 0;
    int SelectedTrailerID = 0;
    Text* TruckName = nullptr;
    Text* TruckPrice = nullptr;
    Text* PowerUnit = nullptr;
    Text* TorqueUnit = nullptr;
    Slider* TruckPower = nullptr;
    Slider* TruckTorque = nullptr;
    GameObject* PurchaseBtn = nullptr;
    GameObject* SelectBtn = nullptr;
    Text* TrailerPrice = nullptr;
    GameObject* PurchaseBtn2 = nullptr;
    GameObject* NoMoneyPanel = nullptr;
    std::vector<GameObject*> PurchaseBtn3;
    std::vector<GameObject*> SelectBtn3;
    GameObject* NoGaragePanel = nullptr;
    GameObject* GarageFullPanel = nullptr;
    int GarageCapacity = 0;
    bool isGarageUnlocked = false;
    std::vector<int> TruckPrices;
    std::vector<int> TrailerPrices;

    // Customization of the current truck.
    std::vector<TruckPrefs*> TruckCustomize;
    int SelectedColorID = 0;
    int SelectedWheelID = 0;
    int SelectedRimID = 0;
    int SelectedGrillID = 0;
    int SelectedHoodID = 0;
    GameObject* PurchaseBtnCustomize = nullptr;
    GameObject* SelectBtnCustomize = nullptr;
    GameObject* PurchaseWheelBtn = nullptr;
    GameObject* SelectWheelBtn = nullptr;
    GameObject* PurchaseRimBtn = nullptr;
    GameObject* SelectRimBtn = nullptr;
    GameObject* PurchaseGrillBtn = nullptr;
    GameObject* SelectGrillBtn = nullptr;
    GameObject* PurchaseHoodBtn = nullptr;
    GameObject* SelectHoodBtn = nullptr;
    GameObject* buyPaintDialog = nullptr;
    GameObject* buyWheelDialog = nullptr;
    GameObject* buyRimDialog = nullptr;
    MediantAdsManager* mediantAds = nullptr;  // empty: the manager behind `ads`

    void SelectTruck(int id);
    void SelectTrailer(int id);
    void Reset();
    void ChooseTruck();
    void PurchaseTruck();
    void PurchaseTrailer();
    void PurchaseGarage(int id);
    void GarageInfo();

    void CustomizePaint(int id);
    void CustomizeWheels(int id);
    void CustomizeRim(int id);
    void CustomizeGrill(int id);
    void CustomizeHood(int id);
    void BuyPaintDialog();
    void BuyWheelDialog();
    void BuyRimDialog();
    void BuyPaint();
    void BuyWheel();
    void BuyRim();
    void BuyGrill();
    void BuyHood();
    void showRewardedAD(int id);
    void BuyPaintFree() override;
    void BuyWheelFree() override;
    void BuyRimFree() override;
    void SelectPaint();
    void SelectWheel();
    void SelectRim();
    void SelectGrill();
    void SelectHood();
    // The stored look back on the current truck; the paint page's buttons go.
    void ResetPaint();
    // The same, and no page's buy or choose button left up (a tab or the view is left).
    void ResetPreview();

    void onStart() override;

private:
    // One customization part: its profile word, controls, price and dialog.
    struct Part {
        const char* word;  // "Color", "Wheel", …
        // Points at the stored id instead of copying it, so a change made through a Part reaches
        // the owner.
        int* selected;
        GameObject* buy;
        GameObject* choose;
        GameObject* dialog;
        int price;
    };
    // A scoped enum does not convert to int by itself, so a kind and an id cannot be swapped by
    // mistake in preview(kind, id). A new kind also needs an answer from takesNone and a Part.
    enum class PartKind { Paint, Wheel, Rim, Grill, Hood };
    // Grill and hood may be left off (-1).
    static bool takesNone(PartKind kind) { return kind == PartKind::Grill || kind == PartKind::Hood; }
    Part part(PartKind kind);

    void truckInfo(int id);
    void trailerInfo(int id);

    void preview(PartKind kind, int id);
    void buy(PartKind kind);
    void unlock(PartKind kind);
    void choose(PartKind kind);
    TruckPrefs* currentModel();
    void applyToModel(PartKind kind, int id);

    bool canAfford(int price);
    void charge(int price);
    void purchased(const char* parameter, int value);
    void logLine(const std::string& line);
    static bool inRange(int id, int count) { return id >= 0 && id < count; }
    template <class T>
    static T* at(const std::vector<T*>& list, int id) {
        return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[static_cast<std::size_t>(id)] : nullptr;
    }
};

}  // namespace bh
