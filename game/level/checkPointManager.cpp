#include "game/level/checkPointManager.h"

#include "game/level/PlayerSpawner.h"
#include "game/missions/PickupMission.h"
#include "game/profile/Money.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/traffic/TrafficService.h"
#include "platform/vehicle/FuelTank.h"

namespace bh {

void checkPointManager::describe(ComponentType<checkPointManager>& t) {
    t.field("lastRotation", &checkPointManager::lastRotation)
        .field("startCheckPoint", &checkPointManager::startCheckPoint)
        .field("playerSpawner", &checkPointManager::playerSpawner).required()
        .field("Trailers", &checkPointManager::Trailers)
        .field("towServicePanel", &checkPointManager::towServicePanel).required()
        .field("savingDialog", &checkPointManager::savingDialog)
        .op("Recover", &checkPointManager::Recover)
        .op("RecoverFree", &checkPointManager::RecoverFree)
        .op("TrailerConnect", &checkPointManager::TrailerConnect)
        .op("TrailerDisconnect", &checkPointManager::TrailerDisconnect)
        .op("AttachTrailer", &checkPointManager::AttachTrailer);
}

glm::quat checkPointManager::lastRotationQuat() const {
    const glm::quat q(lastRotation.w, lastRotation.x, lastRotation.y, lastRotation.z);
    // An all-zero scene value is no rotation at all; stand the truck upright instead.
    return glm::dot(q, q) > 0.0f ? glm::normalize(q) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void checkPointManager::onStart() {
    lastCheckPoint = startCheckPoint;
    TruckID = runtime().service<KeyValueStore>().getInt(profile::CurrentTruckID);
    if (playerSpawner) {
        Player = playerSpawner->GetSpawnedTruck();
        // The spawner falls back to truck 0 for an unknown index; the fuel belongs to that truck.
        TruckID = playerSpawner->TruckID;
    }
}

void checkPointManager::SetCheckPoint(const glm::vec3& position, const glm::quat& rotation) {
    // A pose that is not a number would leave the profile a checkpoint no launch can resume.
    const glm::vec4 q(rotation.x, rotation.y, rotation.z, rotation.w);
    if (glm::any(glm::isnan(position)) || glm::any(glm::isinf(position)) || glm::any(glm::isnan(q)) ||
        glm::any(glm::isinf(q))) {
        runtime().log().write("checkPointManager at " + gameObject().path() +
                              ": a save point with no finite pose is not saved");
        return;
    }
    lastCheckPoint = position;
    lastRotation = {rotation.x, rotation.y, rotation.z, rotation.w};

    KeyValueStore& store = runtime().service<KeyValueStore>();
    if (const FuelTank* tank = Player ? Player->getComponentInChildren<FuelTank>() : nullptr)
        store.setFloat(profile::truckFuel(TruckID), tank->getFuel());

    // A second save within the notice's time shows it for its full time again.
    notice_.stop();
    notice_ = startRoutine(savingNotice());

    store.setInt(profile::checkpoint, profile::kDone);
    store.setFloat(profile::LastchkX, position.x);
    store.setFloat(profile::LastchkY, position.y);
    store.setFloat(profile::LastchkZ, position.z);
    store.setFloat(profile::LastchkRotY, eulerFromQuat(rotation).y);
    store.setInt(profile::SaveScene, scene().buildIndex());
    // A pickup job resumed here must know whether its cargo was already on.
    bool cargoOn = false;
    for (const auto& o : scene().objects())
        if (const auto* bay = o->getComponent<PickupMission>(); bay && !o->isDestroyed()) cargoOn = bay->isParked;
    store.setInt(profile::checkpointCargo, cargoOn ? 1 : 0);
}

Routine checkPointManager::savingNotice() {
    if (savingDialog) savingDialog->setActive(true);
    co_await waitRealtime(kNoticeSeconds);
    if (savingDialog) savingDialog->setActive(false);
}

void checkPointManager::Recover() {
    // Charged like tolls and fuel: no balance check, the money may go negative.
    KeyValueStore& store = runtime().service<KeyValueStore>();
    store.setInt(profile::PlayerMoney, profile::addMoney(store.getInt(profile::PlayerMoney), -kTowPrice));
    RecoverFree();
}

namespace {
void stop(GameObject& o) {
    if (auto* body = o.getComponent<RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}
}  // namespace

void checkPointManager::RecoverFree() {
    GameObject* coupled = isTrailer ? Trailer : nullptr;
    if (Player) {
        Transform& truck = Player->transform();
        // A coupled trailer left behind would be yanked to the truck by the hitch joint and fling
        // both: it comes along, in the same place behind the truck.
        const glm::vec3 trailerOffset = coupled ? glm::inverse(truck.rotation()) *
                                                      (coupled->transform().position() - truck.position())
                                                : glm::vec3(0.0f);
        const glm::quat trailerTurn =
            coupled ? glm::inverse(truck.rotation()) * coupled->transform().rotation() : glm::quat(1, 0, 0, 0);
        truck.setPosition(lastCheckPoint);
        truck.setRotation(lastRotationQuat());
        stop(*Player);
        if (coupled) {
            coupled->transform().setPosition(lastCheckPoint + truck.rotation() * trailerOffset);
            coupled->transform().setRotation(truck.rotation() * trailerTurn);
        }
    }
    if (coupled) stop(*coupled);
    clearTrafficAround(lastCheckPoint, kTrafficClearRadius);
    towServicePanel->setActive(false);
}

void checkPointManager::clearTrafficAround(const glm::vec3& point, float radius) {
    if (auto* traffic = scene().findSystem<TrafficService>()) traffic->clearArea(point, radius);
}

void checkPointManager::AttachTrailer(int id) {
    // An index the level has no trailer for leaves the current one in place.
    if (id < 0 || id >= static_cast<int>(Trailers.size())) return;
    Trailer = Trailers[static_cast<std::size_t>(id)];
}

}  // namespace bh
