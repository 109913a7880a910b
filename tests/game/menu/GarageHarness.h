/*
 * Builds the garage scene as JSON text and wraps it in a fixture that loads it and reads the
 * result back. Small builders make one object each, and garageScene() joins them, linking
 * components by path strings such as "/Trucks/Truck3/Tyre0", so an object's name and every path to
 * it have to agree. GarageHarness registers its analytics on construction; a test then calls
 * open() or openWithMoney() before touching the accessors, which look objects up by the same
 * paths. Balance, purchase events, active flags and material names are read from the store, the
 * analytics and the scene objects.
 */
#pragma once
// The garage side of the menu scene: the garage controller with its truck and trailer views,
// the customization tabs, the real menu controller that takes the money, the ad manager on the
// local ad service and in-memory analytics. The eight truck models are small fixtures with
// named materials ("paint3", "tyre7") and named part objects ("Rim2_0", "Grill1", "Hood3"), so
// a test reads the look back by name.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/menu/CustomizationManager.h"
#include "game/menu/GarageManager.h"
#include "game/menu/TruckPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/settings/Cue.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Analytics.h"
#include "tests/game/ads/AdsHarness.h"

namespace bh::test {

inline constexpr int kFixtureWheels = 6;  // every fixture has six tyres and six rims per style
// Gives paint0 to paint8. The tyre list takes its length from TruckPrefs instead, so only the
// paint count is chosen here.
inline constexpr int kFixturePaints = 9;

// Names run from word + "0" to word + (count - 1), so the digit in a name is its index in the
// list. Starting from json::array() keeps the result an empty array, not null, when count is 0.
inline nlohmann::json namedMaterials(const std::string& word, int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"name", word + std::to_string(i)}});
    return list;
}

// The single starting material, "factory", is in neither the paint nor the tyre list, so a part
// nobody has repainted can be told from one that got paint0 or tyre0.
inline nlohmann::json meshObject(const std::string& name) {
    return {{"name", name},
            {"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}, {"materials", {{{"name", "factory"}}}}}}}}}};
}

// Truck model N as the garage holds it: inactive until shown.
inline nlohmann::json truckModel(int n, bool isHood, bool is4axel) {
    // Prefix for every reference below. It repeats the "Truck" + n name given at the end and the
    // "/Trucks" parent from garageScene(); changing one of them alone breaks the links.
    const std::string root = "/Trucks/Truck" + std::to_string(n) + "/";
    nlohmann::json children = nlohmann::json::array({meshObject("Body"), meshObject("Lower")});
    nlohmann::json fields = {{"TruckID", n},
                             {"truckBody", root + "Body"},
                             {"truckBodyLower", root + "Lower"},
                             {"bodyColor", namedMaterials("paint", kFixturePaints)},
                             {"Wheels", namedMaterials("tyre", TruckPrefs::kTyreMaterials)},
                             {"isHood", isHood},
                             {"is4axel", is4axel}};
    nlohmann::json wheelSet = nlohmann::json::array();
    for (int i = 0; i < kFixtureWheels; ++i) {
        children.push_back(meshObject("Tyre" + std::to_string(i)));
        wheelSet.push_back(root + "Tyre" + std::to_string(i));
    }
    fields["wheelSet"] = wheelSet;
    // Each style gets its own field: style 2 fills "Rim2" with the paths of Rim2_0 to Rim2_5. Rims
    // carry no renderer and start inactive, so they are judged by visibility, not by material.
    for (int s = 0; s < TruckPrefs::kRimStyles; ++s) {
        nlohmann::json rims = nlohmann::json::array();
        for (int i = 0; i < kFixtureWheels; ++i) {
            const std::string name = "Rim" + std::to_string(s) + "_" + std::to_string(i);
            children.push_back({{"name", name}, {"active", false}});
            rims.push_back(root + name);
        }
        fields["Rim" + std::to_string(s)] = rims;
    }
    // The field is the word plus "s", so "Grill" fills "Grills" with Grill0, Grill1 and so on.
    // Hood objects are built even when isHood is false, which lets a test check that none of them
    // shows on such a truck.
    for (const char* word : {"Grill", "Hood"}) {
        nlohmann::json parts = nlohmann::json::array();
        for (int i = 0; i < TruckPrefs::kPartOptions; ++i) {
            children.push_back({{"name", word + std::to_string(i)}, {"active", false}});
            parts.push_back(root + word + std::to_string(i));
        }
        fields[std::string(word) + "s"] = parts;
    }
    return {{"name", "Truck" + std::to_string(n)},
            {"active", false},
            {"components", {{{"type", "TruckPrefs"}, {"fields", fields}}}},
            {"children", children}};
}

// Without a type the object gets a RectTransform alone, which is enough for buttons and panels
// that are only shown or hidden.
inline nlohmann::json uiObject(const std::string& name, const std::string& type = "", bool active = true) {
    nlohmann::json components = {{{"type", "RectTransform"}}};
    if (!type.empty()) components.push_back({{"type", type}});
    return {{"name", name}, {"active", active}, {"components", components}};
}

inline std::string garageScene() {
    using nlohmann::json;
    json trucks = json::array(), truckRefs = json::array(), prefsRefs = json::array();
    for (int n = 0; n < GarageManager::kTruckCount; ++n) {
        // Hood availability comes from GarageManager itself, so the fixture follows its rule.
        // Truck 3 is the only one built with is4axel set.
        trucks.push_back(truckModel(n, GarageManager::offersHood(n), n == 3));
        truckRefs.push_back("/Trucks/Truck" + std::to_string(n));
        // Same paths as truckRefs, so index n means the same model in both lists.
        prefsRefs.push_back("/Trucks/Truck" + std::to_string(n));
    }
    json trailers = json::array(), trailerRefs = json::array();
    for (int t = 0; t < GarageManager::kTrailerCount; ++t) {
        trailers.push_back({{"name", "Trailer" + std::to_string(t)}, {"active", false}});
        trailerRefs.push_back("/Trailers/Trailer" + std::to_string(t));
    }
    json ui = json::array();
    // "Money" is the one text here that the garage fields don't reference; the menu controller
    // takes it as playerMoney.
    for (const char* text : {"TruckName", "TruckPrice", "PowerUnit", "TorqueUnit", "TrailerPrice", "Money"})
        ui.push_back(uiObject(text, "Text"));
    for (const char* slider : {"TruckPower", "TruckTorque"}) ui.push_back(uiObject(slider, "Slider"));
    // Ads and mediantAds share a path because one object carries both ad components. The price
    // lists are written out by hand and don't follow kTruckCount or kTrailerCount, so a changed
    // count means editing them too.
    json fields = {{"trucks", truckRefs},
                   {"trailers", trailerRefs},
                   {"TruckCustomize", prefsRefs},
                   {"menu", "/MenuManager"},
                   {"sound", "/Sound"},
                   {"ads", "/AdsManager"},
                   {"mediantAds", "/AdsManager"},
                   {"TruckPrices", {65000, 65000, 85000, 115000, 110000, 125000, 115000, 120000}},
                   {"TrailerPrices", {58000, 65000, 80000, 100000, 125000, 225000}},
                   {"PurchaseBtn3", {"/Canvas/PurchaseGarage0", "/Canvas/PurchaseGarage1"}},
                   {"SelectBtn3", {"/Canvas/OwnedGarage0", "/Canvas/OwnedGarage1"}}};
    // These names repeat the texts and sliders created above; a name added here needs its object
    // added there.
    for (const char* ref : {"TruckName", "TruckPrice", "PowerUnit", "TorqueUnit", "TrailerPrice", "TruckPower",
                            "TruckTorque"})
        fields[ref] = std::string("/Canvas/") + ref;
    // Controls and notices: shown and hidden by the garage, starting hidden like in the scene.
    for (const char* control :
         {"PurchaseBtn", "SelectBtn", "PurchaseBtn2", "NoMoneyPanel", "NoGaragePanel", "GarageFullPanel",
          "PurchaseBtnCustomize", "SelectBtnCustomize", "PurchaseWheelBtn", "SelectWheelBtn", "PurchaseRimBtn",
          "SelectRimBtn", "PurchaseGrillBtn", "SelectGrillBtn", "PurchaseHoodBtn", "SelectHoodBtn", "buyPaintDialog",
          "buyWheelDialog", "buyRimDialog"}) {
        // One name makes both the object and the field that points to it, so the two can't drift
        // apart.
        ui.push_back(uiObject(control, "", false));
        fields[control] = std::string("/Canvas/") + control;
    }
    // Garage slots start as purchasable: the purchase objects are active and the owned ones
    // hidden. Their paths are listed by hand in PurchaseBtn3 and SelectBtn3.
    for (const char* control : {"PurchaseGarage0", "PurchaseGarage1"}) ui.push_back(uiObject(control));
    for (const char* control : {"OwnedGarage0", "OwnedGarage1"}) ui.push_back(uiObject(control, "", false));
    json tabs = {{"type", "CustomizationManager"}, {"fields", json::object()}};
    for (const char* tab : {"PiantBtn", "WheelBtn", "RimsBtn", "GrillBtn", "HoodBtn", "PiantPanel", "WheelPanel",
                            "RimsPanel", "GrillPanel", "HoodPanel"}) {
        ui.push_back(uiObject(tab));
        tabs["fields"][tab] = std::string("/Canvas/") + tab;
    }
    // Copies trucks, trailers, fields, tabs and ui as they stand, so anything appended to them
    // after this point would not reach the scene. The menu, ads and garage objects refer to one
    // another in a circle, which path strings allow whatever the order here.
    json objects = json::array({
        {{"name", "MenuManager"},
         {"components", {{{"type", "MenuManager"}, {"fields", {{"playerMoney", "/Canvas/Money"}, {"ads", "/AdsManager"}}}}}}},
        {{"name", "Sound"}, {"components", {{{"type", "AudioSource"}}, {{"type", "UISound"}}}}},
        {{"name", "AdsManager"},
         {"components",
          {{{"type", "MediantAdsManager"},
            {"fields", {{"ProjectID", "1234567"}, {"manager", "/MenuManager"}, {"garage", "/GarageManager"}}}},
           {{"type", "AdsManager"}}}}},
        {{"name", "GarageManager"}, {"components", {{{"type", "GarageManager"}, {"fields", fields}}}}},
        {{"name", "Customization"}, {"components", {tabs}}},
        {{"name", "Trucks"}, {"children", trucks}},
        {{"name", "Trailers"}, {"children", trailers}},
        {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}}, {"children", ui}},
    });
    return json{{"name", "garage"}, {"objects", objects}}.dump();
}

// Analytics is built after the base, whose runtime it needs, and destroyed before it. That is why
// the destructor body has to withdraw the service while both still exist.
struct GarageHarness : AdsHarness {
    Analytics analytics{runtime, {}};

    // The service is provided before any scene is loaded, so components can find it from their
    // first frame. Only the purchase cue is synthesised, with speech switched off.
    GarageHarness() {
        runtime.services().provide(analytics);
        CueOptions quiet;
        quiet.allowSpeech = false;
        audio.clips().add(CueSynth(quiet).make(Cue::Purchase));
    }
    ~GarageHarness() {
        runtime.createScene("teardown");  // the scene goes while its services are still there
        runtime.services().withdraw<Analytics>();
    }

    // Arrives at the garage: created, started, and the ads loaded.
    void open() {
        load(garageScene());
        frames(1.5);
    }
    // The profile as a fresh install has it once the garage has started once.
    void openWithMoney(int money) {
        open();
        // Written after open(), so it replaces whatever balance start-up left. Code that read the
        // balance during those frames saw the earlier amount.
        store.setInt(profile::PlayerMoney, money);
    }

    GarageManager& garage() { return get<GarageManager>("/GarageManager"); }
    CustomizationManager& tabs() { return get<CustomizationManager>("/Customization"); }
    // Valid for n from 0 to kTruckCount - 1, the models garageScene() builds.
    TruckPrefs& model(int n) { return get<TruckPrefs>(("/Trucks/Truck" + std::to_string(n)).c_str()); }
    bool active(const std::string& path) { return object(path.c_str()).activeSelf(); }
    bool control(const std::string& name) { return active("/Canvas/" + name); }
    // Reads the stored balance, not the text on the canvas.
    int money() { return store.getInt(profile::PlayerMoney); }
    int purchases() {
        int n = 0;
        // Adds 1 for each event whose name matches. The count covers everything analytics has
        // recorded so far, so a test about a single purchase should compare before and after.
        for (const AnalyticsEvent& e : analytics.events()) n += e.name == GarageManager::kPurchaseEvent;
        return n;
    }

    // Looks at material slot 0 only and returns an empty string when that slot holds nothing.
    std::string materialOf(int truck, const std::string& part) {
        const auto& r = get<MeshRenderer>(("/Trucks/Truck" + std::to_string(truck) + "/" + part).c_str());
        return r.material(0) ? r.material(0)->name() : "";
    }
    std::string paint(int truck) { return materialOf(truck, "Body"); }
    std::vector<std::string> tyres(int truck) {
        std::vector<std::string> out;
        for (int i = 0; i < kFixtureWheels; ++i) out.push_back(materialOf(truck, "Tyre" + std::to_string(i)));
        return out;
    }
    // The rim objects on show, by name.
    std::vector<std::string> rims(int truck) {
        std::vector<std::string> out;
        // Walks style by style, then by index, the order rimNames() uses. Comparing the whole list
        // with rimNames(2, 6) therefore also proves that no rim of another style is showing.
        for (int s = 0; s < TruckPrefs::kRimStyles; ++s)
            for (int i = 0; i < kFixtureWheels; ++i) {
                const std::string name = "Rim" + std::to_string(s) + "_" + std::to_string(i);
                if (active("/Trucks/Truck" + std::to_string(truck) + "/" + name)) out.push_back(name);
            }
        return out;
    }
    // The one grill or hood on show, -1 for none; -2 when more than one shows.
    int shownPart(int truck, const std::string& word) {
        int shown = -1;
        // The first active part sets its index and any further one turns the result to -2, where
        // it stays: parts 1 and 4 showing give -1, 1, then -2.
        for (int i = 0; i < TruckPrefs::kPartOptions; ++i)
            if (active("/Trucks/Truck" + std::to_string(truck) + "/" + word + std::to_string(i))) shown = shown == -1 ? i : -2;
        return shown;
    }
};

// Rim objects 0 … count-1 of one style, as rims() names them.
inline std::vector<std::string> rimNames(int style, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("Rim" + std::to_string(style) + "_" + std::to_string(i));
    return out;
}

}  // namespace bh::test
