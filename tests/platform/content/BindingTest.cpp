/*
 * Checks how event bindings written in a scene's JSON turn into calls on components. The fixture
 * builds the panel anew for each test and keeps raw pointers to the button and to the components
 * it targets. The tests invoke the button's events by hand and read what the receiving components
 * recorded. One test loads its own copy of the same text through a load job, so that it can
 * destroy a target before invoking.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"

namespace bh::test {
namespace {

// onClick carries no value, so its SetInt, SetFloat and SetBool entries each give an "arg". The
// entries under onToggle, onPick and onSlide that leave "arg" out and call a Set operation take
// the event's own value.
constexpr const char* kPanel = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "Receiver"}]},
  {"name": "Other", "components": [{"type": "Receiver"}, {"type": "Counter"}]},
  {"name": "Ui", "components": [{"type": "Button", "fields": {
    "onClick": [
      {"target": "/GameManager", "component": "Receiver", "call": "Ping"},
      {"target": "/GameManager", "call": "SetInt", "arg": 3},
      {"target": "/GameManager", "call": "SetFloat", "arg": 2.5},
      {"target": "/GameManager", "call": "SetFloat", "arg": 2},
      {"target": "/GameManager", "call": "SetBool", "arg": true},
      {"target": "/Other", "call": "Count"}],
    "onToggle": [
      {"target": "/GameManager", "call": "SetBool"},
      {"target": "/Other", "component": "Receiver", "call": "SetBool", "arg": true},
      {"target": "/Other", "component": "Counter", "call": "Ping"}],
    "onPick": [{"target": "/GameManager", "call": "SetInt"}],
    "onSlide": [
      {"target": "/GameManager", "call": "SetFloat"},
      {"target": "/GameManager", "call": "SetInt", "arg": 9}]
  }}]}
]})";

class Bindings : public ContentFixture {
protected:
    void SetUp() override {
        std::string error;
        scene = build(kPanel, error);
        ASSERT_EQ(error, "");
        button = scene->findIncludingInactive("/Ui")->getComponent<Button>();
        manager = scene->findIncludingInactive("/GameManager")->getComponent<Receiver>();
        other = scene->findIncludingInactive("/Other")->getComponent<Receiver>();
        counter = scene->findIncludingInactive("/Other")->getComponent<Counter>();
    }
    // Owns the objects that the four pointers below point into, so they are good only while this
    // scene lives.
    std::unique_ptr<Scene> scene;
    Button* button = nullptr;
    Receiver* manager = nullptr;
    Receiver* other = nullptr;
    Counter* counter = nullptr;
};

TEST_F(Bindings, AnEventWithoutArgumentsCallsEachBoundOperationWithItsFixedArgument) {
    button->onClick.invoke();
    // The calls arrive in the order the bindings are written. A whole number is accepted for a
    // float: the 2 is recorded as 2.000000, just as 2.5 is recorded as 2.500000.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"Ping", "SetInt 3", "SetFloat " + std::to_string(2.5f),
                                                        "SetFloat " + std::to_string(2.0f), "SetBool true"}));
    EXPECT_EQ(counter->counted, 1);  // "Count" is Counter's alone, so no component had to be named
    EXPECT_TRUE(other->calls.empty());
}

TEST_F(Bindings, AnEventPassesItsValueToOperationsOfThatTypeWithoutAnArg) {
    button->onToggle.invoke(false);
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"SetBool false"}));
    EXPECT_EQ(other->calls, (std::vector<std::string>{"SetBool true"}));  // a fixed arg wins over the event's
    EXPECT_EQ(counter->counted, 100);                                    // a no-argument op drops the value

    manager->calls.clear();
    button->onPick.invoke(42);
    // The event carries a float, yet its SetInt binding is valid because it has a fixed argument:
    // the 9 is passed and 0.75 is dropped.
    button->onSlide.invoke(0.75f);
    EXPECT_EQ(manager->calls,
              (std::vector<std::string>{"SetInt 42", "SetFloat " + std::to_string(0.75f), "SetInt 9"}));
}

TEST_F(Bindings, ABindingToADestroyedTargetIsSkipped) {
    auto job = library->startLoadFromText("panel.json", kPanel, runtime);
    ASSERT_EQ(finishLoad(*job), "");
    std::unique_ptr<Scene> s = job->take();
    Button* b = s->findIncludingInactive("/Ui")->getComponent<Button>();
    // Five of the six onClick bindings target this object, so the count of 1 below comes from the
    // sixth alone.
    s->destroy(*s->findIncludingInactive("/GameManager"));
    s->sweep();
    const Counter* count = s->findIncludingInactive("/Other")->getComponent<Counter>();
    ASSERT_NE(count, nullptr);
    b->onClick.invoke();  // the manager's calls are gone, Count still runs
    EXPECT_EQ(count->counted, 1);
}

}  // namespace
}  // namespace bh::test
