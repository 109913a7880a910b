/*
 * Opens the tutorial panel once per profile and, when ShowCameraTut is called, plays timed hint
 * panels as a coroutine.
 */
#include "game/level/TutorialManager.h"

#include "game/level/UIManager.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void TutorialManager::describe(ComponentType<TutorialManager>& t) {
    t.field("TutorialPanel", &TutorialManager::TutorialPanel).required()
        .field("CameraTutorialPanel", &TutorialManager::CameraTutorialPanel).required()
        .field("ZoomTutorialPanel", &TutorialManager::ZoomTutorialPanel).required()
        .field("ui", &TutorialManager::ui).required()
        .op("ShowCameraTut", &TutorialManager::ShowCameraTut);
}

void TutorialManager::onStart() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    // Zero means not yet seen; any other value leaves the panel as it is.
    if (store.getInt(profile::showTutorial) != 0) return;
    TutorialPanel->setActive(true);
    // Seen from the moment it opens: leaving half-way does not bring it back.
    store.setInt(profile::showTutorial, 1);
}

// Returns without waiting for the hints, and does not consult the profile, so the sequence also
// plays where the tutorial was already seen.
void TutorialManager::ShowCameraTut() { startRoutine(guidedSequence()); }

// Counted from the start, the camera hint shows from 0.5 to 4.5 s and the zoom hint from 7.5 to
// 12.5 s.
Routine TutorialManager::guidedSequence() {
    co_await waitRealtime(0.5f);
    CameraTutorialPanel->setActive(true);
    co_await waitRealtime(4.0f);
    CameraTutorialPanel->setActive(false);
    co_await waitRealtime(3.0f);
    ZoomTutorialPanel->setActive(true);
    co_await waitRealtime(5.0f);
    ZoomTutorialPanel->setActive(false);
    ui->showTutorial();
}

}  // namespace bh
