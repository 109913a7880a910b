/*
 * Runs the garage: browsing and buying trucks, trailers and garage spaces, and previewing, buying
 * and fitting parts on the truck in use. Ownership, money and choices live in the profile store,
 * while the members track what is on show. TruckID is the truck in use and SelectedTruckID the one
 * being viewed; customization works on TruckID. The five part kinds share preview, buy and choose,
 * which get their controls and price from part. onStart has to run first, since it takes the
 * current truck and the slot count from the store. Paid purchases check ownership before money and
 * store the unlock before charging.
 */
#include "game/menu/GarageManager.h"

#include <glm/glm.hpp>

#include "game/ads/AdsManager.h"
#include "game/ads/MediantAdsManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/TruckPrefs.h"
#include "game/profile/DefaultBlocks.h"
#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/UISound.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bh {

void GarageManager::describe(ComponentType<GarageManager>& t) {
    t.field("trucks", &GarageManager::trucks).required()
        .field("trailers", &GarageManager::trailers).required()
        .field("menu", &GarageManager::menu).required()
        .field("sound", &GarageManager::sound).required()
        .field("ads", &GarageManager::ads).required()
        .field("TruckID", &GarageManager::TruckID)
        .field("SelectedTruckID", &GarageManager::SelectedTruckID)
        .field("SelectedTrailerID", &GarageManager::SelectedTrailerID)
        .field("TruckName", &GarageManager::TruckName).required()
        .field("TruckPrice", &GarageManager::TruckPrice).required()
        .field("PowerUnit", &GarageManager::PowerUnit).required()
        .field("TorqueUnit", &GarageManager::TorqueUnit).required()
        .field("TruckPower", &GarageManager::TruckPower).required()
        .field("TruckTorque", &GarageManager::TruckTorque).required()
        .field("PurchaseBtn", &GarageManager::PurchaseBtn).required()
        .field("SelectBtn", &GarageManager::SelectBtn).required()
        .field("TrailerPrice", &GarageManager::TrailerPrice).required()
        .field("PurchaseBtn2", &GarageManager::PurchaseBtn2).required()
        .field("NoMoneyPanel", &GarageManager::NoMoneyPanel).required()
        .field("PurchaseBtn3", &GarageManager::PurchaseBtn3).required()
        .field("SelectBtn3", &GarageManager::SelectBtn3).required()
        .field("NoGaragePanel", &GarageManager::NoGaragePanel).required()
        .field("GarageFullPanel", &GarageManager::GarageFullPanel).required()
        .field("GarageCapacity", &GarageManager::GarageCapacity)
        .field("isGarageUnlocked", &GarageManager::isGarageUnlocked)
        .field("TruckPrices", &GarageManager::TruckPrices)
        .field("TrailerPrices", &GarageManager::TrailerPrices)
        .field("TruckCustomize", &GarageManager::TruckCustomize).required()
        .field("SelectedColorID", &GarageManager::SelectedColorID)
        .field("SelectedWheelID", &GarageManager::SelectedWheelID)
        .field("SelectedRimID", &GarageManager::SelectedRimID)
        .field("SelectedGrillID", &GarageManager::SelectedGrillID)
        .field("SelectedHoodID", &GarageManager::SelectedHoodID)
        .field("PurchaseBtnCustomize", &GarageManager::PurchaseBtnCustomize).required()
        .field("SelectBtnCustomize", &GarageManager::SelectBtnCustomize).required()
        .field("PurchaseWheelBtn", &GarageManager::PurchaseWheelBtn).required()
        .field("SelectWheelBtn", &GarageManager::SelectWheelBtn).required()
        .field("PurchaseRimBtn", &GarageManager::PurchaseRimBtn).required()
        .field("SelectRimBtn", &GarageManager::SelectRimBtn).required()
        .field("PurchaseGrillBtn", &GarageManager::PurchaseGrillBtn).required()
        .field("SelectGrillBtn", &GarageManager::SelectGrillBtn).required()
        .field("PurchaseHoodBtn", &GarageManager::PurchaseHoodBtn).required()
        .field("SelectHoodBtn", &GarageManager::SelectHoodBtn).required()
        .field("buyPaintDialog", &GarageManager::buyPaintDialog).required()
        .field("buyWheelDialog", &GarageManager::buyWheelDialog).required()
        .field("buyRimDialog", &GarageManager::buyRimDialog).required()
        .field("mediantAds", &GarageManager::mediantAds).required()
        .op("SelectTruck", &GarageManager::SelectTruck)
        .op("SelectTrailer", &GarageManager::SelectTrailer)
        .op("Reset", &GarageManager::Reset)
        .op("ChooseTruck", &GarageManager::ChooseTruck)
        .op("PurchaseTruck", &GarageManager::PurchaseTruck)
        .op("PurchaseTrailer", &GarageManager::PurchaseTrailer)
        .op("PurchaseGarage", &GarageManager::PurchaseGarage)
        .op("GarageInfo", &GarageManager::GarageInfo)
        .op("CustomizePaint", &GarageManager::CustomizePaint)
        .op("CustomizeWheels", &GarageManager::CustomizeWheels)
        .op("CustomizeRim", &GarageManager::CustomizeRim)
        .op("CustomizeGrill", &GarageManager::CustomizeGrill)
        .op("CustomizeHood", &GarageManager::CustomizeHood)
        .op("BuyPaintDialog", &GarageManager::BuyPaintDialog)
        .op("BuyWheelDialog", &GarageManager::BuyWheelDialog)
        .op("BuyRimDialog", &GarageManager::BuyRimDialog)
        .op("BuyPaint", &GarageManager::BuyPaint)
        .op("BuyWheel", &GarageManager::BuyWheel)
        .op("BuyRim", &GarageManager::BuyRim)
        .op("BuyGrill", &GarageManager::BuyGrill)
        .op("BuyHood", &GarageManager::BuyHood)
        .op("showRewardedAD", &GarageManager::showRewardedAD)
        .op("BuyPaintFree", &GarageManager::BuyPaintFree)
        .op("BuyWheelFree", &GarageManager::BuyWheelFree)
        .op("BuyRimFree", &GarageManager::BuyRimFree)
        .op("SelectPaint", &GarageManager::SelectPaint)
        .op("SelectWheel", &GarageManager::SelectWheel)
        .op("SelectRim", &GarageManager::SelectRim)
        .op("SelectGrill", &GarageManager::SelectGrill)
        .op("SelectHood", &GarageManager::SelectHood)
        .op("ResetPaint", &GarageManager::ResetPaint)
        .op("ResetPreview", &GarageManager::ResetPreview);
}

namespace {

// Slots from the owned garage spaces; the bigger one wins when both are owned.
int capacityFromProfile(const KeyValueStore& store) {
    if (store.getInt(profile::garage(1)) == profile::kOwned) return GarageManager::kGarage1Slots;
    if (store.getInt(profile::garage(0)) == profile::kOwned) return GarageManager::kGarage0Slots;
    return 0;
}

}  // namespace

void GarageManager::onStart() {
    // The lookup by object name is a fallback for a link that was left empty; a link already set
    // is kept.
    if (!ads)
        if (GameObject* o = scene().find("AdsManager")) ads = o->getComponent<AdsManager>();
    // Depends on the step above having settled ads. The link held by that manager is preferred,
    // and a component on the same object is the second choice.
    if (!mediantAds && ads) mediantAds = ads->ads ? ads->ads : ads->gameObject().getComponent<MediantAdsManager>();

    KeyValueStore& store = runtime().service<KeyValueStore>();
    // Comes before the reads below, so that whatever it writes to the store is already seen by the
    // truck, trailer and capacity lookups.
    profile::runGarageDefaultBlocks(store);

    // Both ids start equal, so a Reset before any browsing shows the same truck again.
    TruckID = SelectedTruckID = store.getInt(profile::CurrentTruckID);
    truckInfo(TruckID);
    trailerInfo(0);
    GarageInfo();
    setActive(at(trucks, TruckID), true);  // its TruckPrefs applies the stored look as it appears

    GarageCapacity = capacityFromProfile(store);
    isGarageUnlocked = GarageCapacity > 0;
}

// --- helpers ------------------------------------------------------------------------------------


void GarageManager::logLine(const std::string& line) { runtime().log().write(line); }

// Asks about the money without taking it. A balance equal to the price is enough: 500 buys
// something that costs 500. On a shortfall the panel is opened here, so callers simply return.
bool GarageManager::canAfford(int price) {
    if (runtime().service<KeyValueStore>().getInt(profile::PlayerMoney) >= price) return true;
    setActive(NoMoneyPanel, true);
    return false;
}

// Takes the price as a positive number and does not look at the balance, so callers must have
// passed canAfford first.
void GarageManager::charge(int price) {
    if (menu) {
        menu->updateMoneyCount(price);
        return;
    }
    // Without the menu the sale is still paid for, straight from the stored balance.
    logLine("GarageManager at " + gameObject().path() + ": no menu, so the charge goes to the profile directly");
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // Widening the price before the sign is turned means the negation cannot overflow an int.
    store.setInt(profile::PlayerMoney,
                 profile::addMoney(store.getInt(profile::PlayerMoney), -static_cast<long long>(price)));
}

// Reports a finished purchase. The analytics service is optional: when there is none, the event is
// dropped and the purchase stands.
void GarageManager::purchased(const char* parameter, int value) {
    if (Analytics* analytics = runtime().services().find<Analytics>())
        analytics->logEvent(kPurchaseEvent, parameter, value);
}

// --- trucks -------------------------------------------------------------------------------------

void GarageManager::truckInfo(int id) {
    // An id out of range leaves the box showing what it showed before.
    if (!inRange(id, kTruckCount)) return;
    const TruckRow& row = kTruckRows[static_cast<std::size_t>(id)];
    TruckName->setText(row.name);
    PowerUnit->setText(row.power);
    TorqueUnit->setText(row.torque);
    const bool owned = runtime().service<KeyValueStore>().getInt(profile::truck(id)) == profile::kOwned;
    setActive(PurchaseBtn, !owned);
    setActive(SelectBtn, owned);
    // The price shown is text from the row table, while PurchaseTruck charges the number in
    // TruckPrices, so a new price has to be entered in both.
    TruckPrice->setText(owned ? kPurchased : row.price);
    TruckPower->setValue(row.powerBar);
    TruckTorque->setValue(row.torqueBar);
}

// Changes the view only: the model on show, the viewed id and the info box. The profile and
// TruckID stay as they are until ChooseTruck or PurchaseTruck.
void GarageManager::SelectTruck(int id) {
    if (!inRange(id, kTruckCount)) {
        logLine("GarageManager: there is no truck " + std::to_string(id));
        return;
    }
    // Hiding the old model before showing the new one matters when both are the same truck: in the
    // other order it would end up hidden.
    setActive(at(trucks, SelectedTruckID), false);
    if (GameObject* model = at(trucks, id)) {
        model->setActive(true);
        // The raise is added to the height the model has at this moment, not to a stored rest
        // height.
        model->transform().setPosition(model->transform().position() + glm::vec3(0.0f, kTruckRaise, 0.0f));
    }
    SelectedTruckID = id;
    truckInfo(id);
}

// Drops the viewed truck and returns to the one in use, taken from memory and not from the store.
// Hide comes before show here too, so the model stays visible when the two ids are equal.
void GarageManager::Reset() {
    setActive(at(trucks, SelectedTruckID), false);
    setActive(at(trucks, TruckID), true);
    SelectedTruckID = TruckID;
    truckInfo(TruckID);
}

// Makes the viewed truck the one in use. The info box needs no refresh, since ownership has not
// changed.
void GarageManager::ChooseTruck() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // Levels spawn the chosen truck, so only an owned one may be chosen.
    if (store.getInt(profile::truck(SelectedTruckID)) != profile::kOwned) {
        logLine("GarageManager: truck " + std::to_string(SelectedTruckID) + " is not owned and cannot be chosen");
        return;
    }
    // The stored id and TruckID must move together. Customization here works from the member,
    // while CustomizationManager and CustomizeOptionMarks read the stored id, so a difference
    // would have them work on separate trucks.
    store.setInt(profile::CurrentTruckID, SelectedTruckID);
    TruckID = SelectedTruckID;
}

void GarageManager::PurchaseTruck() {
    const int id = SelectedTruckID;
    // The price list is filled separately from the truck table and may be shorter, so its own size
    // is the bound. A truck without a price is refused before any money is looked at.
    if (!inRange(id, static_cast<int>(TruckPrices.size()))) {
        logLine("GarageManager: TruckPrices has no price for truck " + std::to_string(id));
        return;
    }
    KeyValueStore& store = runtime().service<KeyValueStore>();
    if (store.getInt(profile::truck(id)) == profile::kOwned) {
        // Never sold twice; the box offers the choose control instead.
        truckInfo(id);
        return;
    }
    const int price = TruckPrices[static_cast<std::size_t>(id)];
    if (!canAfford(price)) return;
    // From here the sale goes through. Buying also makes the truck the current one, so no
    // ChooseTruck has to follow. The ownership flag must be stored before truckInfo runs, because
    // truckInfo reads it back to swap the buy control for the choose control.
    store.setInt(profile::truck(id), profile::kOwned);
    TruckID = id;
    store.setInt(profile::CurrentTruckID, id);
    truckInfo(id);
    charge(price);
    sound->PurchaseSound();
    purchased("Truck", id);
}

// --- trailers and garage spaces -----------------------------------------------------------------

void GarageManager::trailerInfo(int id) {
    if (!inRange(id, kTrailerCount)) return;
    const bool owned = runtime().service<KeyValueStore>().getInt(profile::trailer(id)) == profile::kOwned;
    setActive(PurchaseBtn2, !owned);
    // As with trucks, this text and the number charged from TrailerPrices are separate tables that
    // have to agree.
    TrailerPrice->setText(owned ? kPurchased : kTrailerPriceTexts[static_cast<std::size_t>(id)]);
}

// The same swap as SelectTruck, with the same need to hide before showing. Trailers have no
// counterpart to TruckID, so only the viewed id changes and nothing is stored.
void GarageManager::SelectTrailer(int id) {
    if (!inRange(id, kTrailerCount)) {
        logLine("GarageManager: there is no trailer " + std::to_string(id));
        return;
    }
    setActive(at(trailers, SelectedTrailerID), false);
    if (GameObject* model = at(trailers, id)) {
        model->setActive(true);
        model->transform().setPosition(model->transform().position() + glm::vec3(0.0f, kTrailerRaise, 0.0f));
    }
    SelectedTrailerID = id;
    trailerInfo(id);
}

// The checks run in the order owned, free slot, price, money. A player with a full garage and too
// little money therefore sees the garage panel and not the money one.
void GarageManager::PurchaseTrailer() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // The count of trailers owned is also the number of the next free slot. At a count of 2 the
    // new trailer is written to slot 2 and the count becomes 3.
    const int n = store.getInt(profile::trailersUnlocked);
    logLine("---------" + std::to_string(n) + "-" + std::to_string(GarageCapacity));
    const int id = SelectedTrailerID;
    if (store.getInt(profile::trailer(id)) == profile::kOwned) {
        // An owned trailer would take a second slot and be paid twice.
        trailerInfo(id);
        return;
    }
    if (n >= GarageCapacity) {
        // Without a garage space the capacity is 0, so even a count of 0 ends here (0 >= 0), and
        // the flag tells having no space apart from having no room left.
        setActive(isGarageUnlocked ? GarageFullPanel : NoGaragePanel, true);
        return;
    }
    if (!inRange(id, static_cast<int>(TrailerPrices.size()))) {
        logLine("GarageManager: TrailerPrices has no price for trailer " + std::to_string(id));
        return;
    }
    const int price = TrailerPrices[static_cast<std::size_t>(id)];
    if (!canAfford(price)) return;
    store.setInt(profile::trailer(id), profile::kOwned);
    charge(price);
    setActive(PurchaseBtn2, false);
    TrailerPrice->setText(kPurchased);
    logLine("Trailer purchased");
    sound->PurchaseSound();
    store.setInt(profile::trailersUnlocked, store.getInt(profile::trailersUnlocked) + 1);
    // Uses n as read before the count was raised; reading the count again here would skip a slot.
    store.setInt(profile::trailerSlot(n), id);
    purchased("Trailer", id);
}

// Only moves controls from buy to choose. A space that is not owned is passed over and its buttons
// keep the state they have, which suits a profile where this class never takes a space away.
void GarageManager::GarageInfo() {
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    for (int g = 0; g < kGarageCount; ++g) {
        if (store.getInt(profile::garage(g)) != profile::kOwned) continue;
        setActive(at(PurchaseBtn3, g), false);
        setActive(at(SelectBtn3, g), true);
    }
}

// Buys one garage space and raises the number of trailers that fit. The two spaces are sold
// independently, and neither requires the other.
void GarageManager::PurchaseGarage(int id) {
    if (!inRange(id, kGarageCount)) {
        logLine("GarageManager: there is no garage space " + std::to_string(id));
        return;
    }
    KeyValueStore& store = runtime().service<KeyValueStore>();
    if (store.getInt(profile::garage(id)) == profile::kOwned) {
        GarageInfo();
        return;
    }
    // Any id but 0 gets the price of the big space, so a further space would need its own case
    // here and in capacityFromProfile.
    const int price = id == 0 ? kGarage0Price : kGarage1Price;
    if (!canAfford(price)) return;
    // Has to be stored before the capacity is worked out again below, because that calculation
    // looks only at the store.
    store.setInt(profile::garage(id), profile::kOwned);
    charge(price);
    setActive(at(PurchaseBtn3, id), false);
    setActive(at(SelectBtn3, id), true);
    logLine("Garage purchased");
    sound->PurchaseSound();
    // The same rule as at start, so buying the small space after the big one keeps 6 slots.
    GarageCapacity = capacityFromProfile(store);
    isGarageUnlocked = true;
    purchased("Garage", id);
    ads->ShowInterstitialAD();
}

// --- customization ------------------------------------------------------------------------------

GarageManager::Part GarageManager::part(PartKind kind) {
    // Collects what differs between the kinds: the word used in profile keys, the member holding
    // the previewed option, the two buttons, the dialog and the price. The member is passed as a
    // pointer so that the shared methods can read and write SelectedColorID and its siblings in
    // place. Grill and hood carry a null dialog.
    switch (kind) {
        case PartKind::Paint:
            return {"Color", &SelectedColorID, PurchaseBtnCustomize, SelectBtnCustomize, buyPaintDialog, kPaintPrice};
        case PartKind::Wheel:
            return {"Wheel", &SelectedWheelID, PurchaseWheelBtn, SelectWheelBtn, buyWheelDialog, kWheelPrice};
        case PartKind::Rim:
            return {"Rim", &SelectedRimID, PurchaseRimBtn, SelectRimBtn, buyRimDialog, kRimPrice};
        case PartKind::Grill:
            return {"Grill", &SelectedGrillID, PurchaseGrillBtn, SelectGrillBtn, nullptr, kGrillPrice};
        // Hood leaves the switch and uses the return after it, which gives the function a result
        // on every path.
        case PartKind::Hood:
            break;
    }
    return {"Hood", &SelectedHoodID, PurchaseHoodBtn, SelectHoodBtn, nullptr, kHoodPrice};
}

// A missing model is logged here and comes back as null, so callers test the result and need no
// message of their own.
TruckPrefs* GarageManager::currentModel() {
    TruckPrefs* model = at(TruckCustomize, TruckID);
    if (!model) logLine("GarageManager: TruckCustomize has no model for truck " + std::to_string(TruckID));
    return model;
}

// Hands the option to the setter for its kind on the truck in use, not the one being viewed.
// Without a model it does nothing, and preview still goes on to update the selection and the
// buttons.
void GarageManager::applyToModel(PartKind kind, int id) {
    TruckPrefs* model = currentModel();
    if (!model) return;
    switch (kind) {
        case PartKind::Paint: model->SetTruckPaint(id); break;
        case PartKind::Wheel: model->SetTruckWheels(id); break;
        case PartKind::Rim: model->SetTruckRims(id); break;
        case PartKind::Grill: model->SetTruckGrill(id); break;
        case PartKind::Hood: model->SetTruckHood(id); break;
    }
}

// Puts an option on the model and notes it as the selection that buy, choose and unlock act on
// later, as those take no id. Trying rim 3 before it is bought sets SelectedRimID to 3 and shows
// the buy button; once it is bought, the same tap shows the choose button.
void GarageManager::preview(PartKind kind, int id) {
    const Part p = part(kind);
    if (takesNone(kind) && id == profile::kNone) {
        // Nothing fitted is free and taken at once.
        setActive(p.buy, false);
        setActive(p.choose, false);
        applyToModel(kind, id);
        *p.selected = id;
        // The selection must be set by now, since choose stores the selected value. For the empty
        // option choose skips its ownership check, so this is stored without a purchase.
        choose(kind);
        return;
    }
    applyToModel(kind, id);
    *p.selected = id;
    const bool owned =
        runtime().service<KeyValueStore>().getInt(profile::key("Truck", TruckID, p.word, id)) == profile::kDone;
    // The two buttons are opposites, so just one of them is offered for a previewed option.
    setActive(p.buy, !owned);
    setActive(p.choose, owned);
}

// Writes two entries for the selected option. With truck 1 and rim 3 selected, the key for truck 1
// and Rim becomes 3, the fitted option, and the key for truck 1, Rim and 3 becomes the bought
// flag. It checks neither money nor ownership, so that is up to the caller.
void GarageManager::unlock(PartKind kind) {
    const Part p = part(kind);
    KeyValueStore& store = runtime().service<KeyValueStore>();
    store.setInt(profile::key("Truck", TruckID, p.word), *p.selected);
    store.setInt(profile::key("Truck", TruckID, p.word, *p.selected), profile::kDone);
}

// Sells the selected option for the truck in use. Because unlock also records it as the fitted
// one, a sale needs no choose afterwards.
void GarageManager::buy(PartKind kind) {
    const Part p = part(kind);
    KeyValueStore& store = runtime().service<KeyValueStore>();
    const bool none = takesNone(kind) && *p.selected == profile::kNone;
    if (none || store.getInt(profile::key("Truck", TruckID, p.word, *p.selected)) == profile::kDone) {
        // Already the player's: fitting it costs nothing.
        choose(kind);
        return;
    }
    // Returning here leaves the dialog and both buttons as they were, so the offer is still open
    // beside the money panel.
    if (!canAfford(p.price)) return;
    unlock(kind);
    charge(p.price);
    setActive(p.buy, false);
    setActive(p.choose, true);
    setActive(p.dialog, false);
    sound->PurchaseSound();
}

// Records the selected option as the fitted one. The model is not touched, because preview has
// already put the option on it, and the buttons stay as they are.
void GarageManager::choose(PartKind kind) {
    const Part p = part(kind);
    KeyValueStore& store = runtime().service<KeyValueStore>();
    const bool none = takesNone(kind) && *p.selected == profile::kNone;
    // Only what the player owns may be fitted; the level shows the stored look.
    if (!none && store.getInt(profile::key("Truck", TruckID, p.word, *p.selected)) != profile::kDone) {
        logLine(std::string("GarageManager: ") + p.word + " " + std::to_string(*p.selected) + " of truck " +
                std::to_string(TruckID) + " is not owned and cannot be fitted");
        return;
    }
    store.setInt(profile::key("Truck", TruckID, p.word), *p.selected);
}

// These entries fix the part kind by method, so that each kind has its own operation name in
// describe and the caller passes only an option number. An id of -1 means nothing fitted for the
// kinds that allow it.
void GarageManager::CustomizePaint(int id) { preview(PartKind::Paint, id); }
void GarageManager::CustomizeWheels(int id) { preview(PartKind::Wheel, id); }
void GarageManager::CustomizeRim(int id) { preview(PartKind::Rim, id); }
void GarageManager::CustomizeGrill(int id) { preview(PartKind::Grill, id); }
void GarageManager::CustomizeHood(int id) { preview(PartKind::Hood, id); }

// Only paint, wheels and rims have a dialog to open. It changes nothing else: the option on offer
// remains the one last previewed.
void GarageManager::BuyPaintDialog() { setActive(buyPaintDialog, true); }
void GarageManager::BuyWheelDialog() { setActive(buyWheelDialog, true); }
void GarageManager::BuyRimDialog() { setActive(buyRimDialog, true); }

// Each works on the option last previewed for its kind, so a preview has to come first.
void GarageManager::BuyPaint() { buy(PartKind::Paint); }
void GarageManager::BuyWheel() { buy(PartKind::Wheel); }
void GarageManager::BuyRim() { buy(PartKind::Rim); }
void GarageManager::BuyGrill() { buy(PartKind::Grill); }
void GarageManager::BuyHood() { buy(PartKind::Hood); }

void GarageManager::showRewardedAD(int id) {
    if (!mediantAds) {
        logLine("GarageManager at " + gameObject().path() + ": no ad manager, so no rewarded ad");
        return;
    }
    // The id is handed over before the ad is asked for, so it is in place when the request is
    // made. Nothing is unlocked in this method.
    mediantAds->RewaredAdID = id;
    ads->ShowRewardAD();
}

// Ends in the same state as a paid purchase, with the paint owned and fitted, but without a
// balance check or a charge. It unlocks whatever paint is selected when it is called, so the
// selection must still be the one that was on offer.
void GarageManager::BuyPaintFree() {
    const Part p = part(PartKind::Paint);
    unlock(PartKind::Paint);
    setActive(p.buy, false);
    setActive(p.choose, true);
    setActive(p.dialog, false);
    sound->PurchaseSound();
}

// The wheel counterpart of BuyPaintFree, bound in the same way to the wheel selected at the time
// of the call.
void GarageManager::BuyWheelFree() {
    const Part p = part(PartKind::Wheel);
    unlock(PartKind::Wheel);
    setActive(p.buy, false);
    setActive(p.choose, true);
    setActive(p.dialog, false);
    sound->PurchaseSound();
}

// The rim counterpart. Grill and hood have no free path, just as they have no dialog.
void GarageManager::BuyRimFree() {
    const Part p = part(PartKind::Rim);
    unlock(PartKind::Rim);
    setActive(p.buy, false);
    setActive(p.choose, true);
    setActive(p.dialog, false);
    sound->PurchaseSound();
}

// These fit an option that is already bought; choose turns down one that is not and leaves the
// stored look alone.
void GarageManager::SelectPaint() { choose(PartKind::Paint); }
void GarageManager::SelectWheel() { choose(PartKind::Wheel); }
void GarageManager::SelectRim() { choose(PartKind::Rim); }
void GarageManager::SelectGrill() { choose(PartKind::Grill); }
void GarageManager::SelectHood() { choose(PartKind::Hood); }

// Puts back more than the paint: wheels, rims and grill return to their stored options too, and
// the hood where the truck offers one. Of the buttons it hides only the paint pair. The selected
// ids are not rewound, so they still name the last previewed options.
void GarageManager::ResetPaint() {
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    // Without a model there is no look to restore, but the buttons below are hidden all the same.
    if (TruckPrefs* model = currentModel()) {
        model->SetTruckPaint(store.getInt(profile::truckColor(TruckID)));
        model->SetTruckWheels(store.getInt(profile::truckWheel(TruckID)));
        model->SetTruckRims(store.getInt(profile::truckRim(TruckID)));
        model->SetTruckGrill(store.getInt(profile::truckGrill(TruckID)));
        // Every truck that offers hoods gets its stored hood back, so no previewed one stays on.
        if (offersHood(TruckID)) model->SetTruckHood(store.getInt(profile::truckHood(TruckID)));
    }
    setActive(PurchaseBtnCustomize, false);
    setActive(SelectBtnCustomize, false);
}

// Adds the buttons of the other kinds to what ResetPaint does. CustomizationManager calls it
// whenever the open category changes, closing included, and before it moves any tab or panel.
void GarageManager::ResetPreview() {
    ResetPaint();
    // Every page's buttons go: the next page shows its own once something there is previewed.
    for (PartKind kind : {PartKind::Paint, PartKind::Wheel, PartKind::Rim, PartKind::Grill, PartKind::Hood}) {
        const Part p = part(kind);
        setActive(p.buy, false);
        setActive(p.choose, false);
    }
}

}  // namespace bh
