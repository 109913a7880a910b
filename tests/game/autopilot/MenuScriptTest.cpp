// The scripted player in-process: it refuses broken scripts naming the step, and taps a small
// interface of its own as a finger would, or says why it could not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/autopilot/PlayerScript.h"
#include "tests/support/TempDir.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiInput.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed when the statement ends, and the text is
// on disk before load() opens the file.
void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }


// --- loading ---------------------------------------------------------------------------------

struct BrokenScript {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // An owned string rather than a literal, because some cases are joined at run time from kHuge
    // or from 100000 brackets.
    std::string text;
    // Only the start is compared, so a case may stop as soon as its wording is distinctive, as
    // "step 1: has both" does.
    std::string message;  // what the error says after the file name
};

// 1 << 20 is 1048576 characters. Cases splice it in as a path, a text, a field name and a step
// kind, to show that a long value is refused and is not echoed whole.
const std::string kHuge(1 << 20, 'x');

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's own
// namespace. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenScript& b, std::ostream* os) { *os << b.name; }

// Adds nothing to the base but a name and the parameter type; the table below is tied to the tests
// through that name.
class AScriptThatIsBroken : public ::testing::TestWithParam<BrokenScript> {};

// Goes through load() and a real file, because the error has to begin with the file's path; the
// tests that use parse() pass a made-up name instead. The temporary directory lives as long as the
// test body, so the file is still there when it is read.
TEST_P(AScriptThatIsBroken, IsRefusedWithTheFileTheStepAndTheFault) {
    const BrokenScript& b = GetParam();
    TempDir dir;
    const fs::path file = dir / "script.json";
    write(file, b.text);
    const ParsedScript parsed = PlayerScript::load(file.string());
    // One bad step discards the whole script: in UnknownKind the first step is a valid wait, and
    // still no steps come back.
    EXPECT_TRUE(parsed.steps.empty());
    // rfind with position 0 can match only at the very start, so this is a prefix test: 0 when the
    // error begins with path and message, npos otherwise.
    EXPECT_EQ(parsed.error.rfind(file.string() + ": " + b.message, 0), 0u) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    // The path's length is added because the temporary directory decides it. That leaves 300
    // characters for the rest, far less than the megabyte some cases put in a value.
    EXPECT_LT(parsed.error.size(), file.string().size() + 300) << "a message quotes its values cut";
}

// Step numbers count from 1, while JSON paths such as steps[0].tap count from 0. Columns count
// from 1 too: in Nested100000Deep the text before the first bracket is 10 characters and the outer
// object is level 1, so bracket 256 opens level 257 at column 10 + 256 = 266. A repeated key is
// reported at its closing quote. In 32 bits 4294967297 would wrap to 1 and -4294967296 to 0. The
// 21-digit index no longer fits 64 bits and is held as a double, hence its different message.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AScriptThatIsBroken,
    ::testing::Values(
        BrokenScript{"BadJson", R"({"steps": [{"tap": "/A"},)", "not valid JSON"},
        BrokenScript{"NoSteps", R"({"taps": []})", "needs {\"steps\": [ ... ]}"},
        BrokenScript{"UnknownKind", R"({"steps": [{"wait": 1}, {"swipe": "/A"}]})",
                     "step 2: unknown step kind (\"swipe\")"},
        BrokenScript{"MissingPath", R"({"steps": [{"tap": ""}]})", "step 1: \"tap\" is empty"},
        BrokenScript{"MissingText", R"({"steps": [{"expectText": "/Canvas/Money"}]})", "step 1: needs \"text\""},
        BrokenScript{"WrongType", R"({"steps": [{"waitScene": "menu"}]})", "step 1: \"waitScene\" (a build index) must be"},
        BrokenScript{"NoValue", R"({"steps": [{"expectKey": "PlayerMoney"}]})", "step 1: needs exactly one of"},
        BrokenScript{"TwoKinds", R"({"steps": [{"tap": "/A", "wait": 2}]})", "step 1: has both"},
        BrokenScript{"MisspeltField", R"({"steps": [{"tap": "/A", "timout": 2}]})", "step 1: unknown field \"timout\""},
        BrokenScript{"TruckWithoutPaint", R"({"steps": [{"expectTruck": {"template": 1}}]})",
                     "step 1: \"expectTruck\" needs \"paint\""},
        // Numbers past a double, an int or an hour.
        BrokenScript{"WaitPastADouble", R"({"steps": [{"wait": 1e400}]})",
                     "line 1, column 21: steps[0].wait: the number 1e400 is too large"},
        BrokenScript{"TimeoutOfAges", R"({"steps": [{"tap": "/A", "timeout": 1e300}]})",
                     "step 1: \"timeout\" is 1e+300 seconds: a step waits at most 3600 (an hour)"},
        BrokenScript{"WaitOfADay", R"({"steps": [{"wait": 1}, {"wait": 86400}]})", "step 2: \"wait\" is 86400 seconds"},
        BrokenScript{"BuildIndexOf20Digits", R"({"steps": [{"waitScene": 12345678901234567890}]})",
                     "step 1: \"waitScene\" (a build index) is 12345678901234567890, too large a number"},
        BrokenScript{"BuildIndexOf21Digits", R"({"steps": [{"waitScene": 123456789012345678901}]})",
                     "step 1: \"waitScene\" (a build index) must be a whole number, got 1.2345678901234568e+20"},
        BrokenScript{"IntPastAnInt", R"({"steps": [{"expectKey": "PlayerMoney", "int": -4294967296}]})",
                     "step 1: \"int\" is -4294967296, too large a number"},
        BrokenScript{"FloatPastAFloat", R"({"steps": [{"expectKey": "gameSensitivity", "float": 1e300}]})",
                     "step 1: \"float\" is 1e+300, too large a number"},
        BrokenScript{"PaintPastAnInt", R"({"steps": [{"expectTruck": {"template": 1, "paint": 3000000000}}]})",
                     "step 1: \"paint\" is 3000000000, too large a number"},
        // Nesting and keys given twice.
        BrokenScript{"Nested100000Deep", "{\"steps\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                     "line 1, column 266: nested deeper than 256 arrays and objects"},
        BrokenScript{"KeyGivenTwice", R"({"steps": [{"tap": "/A", "tap": "/B"}]})",
                     "line 1, column 30: steps[0].tap: the key is given twice"},
        BrokenScript{"StepsGivenTwice", "{\"steps\": [{\"wait\": 1}],\n \"steps\": []}",
                     "line 2, column 8: steps: the key is given twice"},
        // Values a megabyte long.
        BrokenScript{"PathAMegabyteLong", R"({"steps": [{"tap": "/)" + kHuge + R"("}]})",
                     "step 1: \"tap\" is longer than 500 characters"},
        BrokenScript{"TextAMegabyteLong", R"({"steps": [{"expectText": "/A", "text": ")" + kHuge + R"("}]})",
                     "step 1: \"text\" is longer than 500 characters"},
        BrokenScript{"FieldNameAMegabyteLong", R"({"steps": [{"tap": "/A", ")" + kHuge + R"(": 1}]})",
                     "step 1: unknown field \"" + std::string(80, 'x') + "…\""},
        BrokenScript{"KindAMegabyteLong", R"({"steps": [{")" + kHuge + R"(": 1}]})", "step 1: unknown step kind (\"xxxx"},
        // Beyond the int range: never wrapped into a small number that would pass.
        BrokenScript{"SceneBeyondTheIntRange", R"({"steps": [{"wait": 1}, {"waitScene": 4294967297}]})",
                     "step 2: \"waitScene\" (a build index) is 4294967297, too large a number"},
        BrokenScript{"SceneBeyondEveryInt", R"({"steps": [{"waitScene": 18446744073709551615}]})",
                     "step 1: \"waitScene\" (a build index) is 18446744073709551615, too large a number"},
        BrokenScript{"KeyValueBeyondTheIntRange", R"({"steps": [{"expectKey": "PlayerMoney", "int": 2147483648}]})",
                     "step 1: \"int\" is 2147483648, too large a number"},
        BrokenScript{"KeyValueBelowTheIntRange", R"({"steps": [{"expectKey": "PlayerMoney", "int": -2147483649}]})",
                     "step 1: \"int\" is -2147483649, too large a number"}),
    [](const ::testing::TestParamInfo<BrokenScript>& i) { return std::string(i.param.name); });

// Compares the steps through describe(), which gives the wording that the player also logs, so one
// list checks the kind, the target and the value of each step.
TEST(PlayerScriptLoading, ReadsEveryKindOfStep) {
    const ParsedScript parsed = PlayerScript::parse(R"({"steps": [
        {"tap": "/Canvas/Go", "timeout": 3}, {"wait": 0.5}, {"waitScene": 2},
        {"expectText": "/Canvas/Money", "text": "$5000"}, {"expectKey": "Truck1Color", "int": 5},
        {"expectKey": "gameSensitivity", "float": 0.45}, {"expectKey": "Name", "string": "x"},
        {"expectTruck": {"template": 1, "paint": 5}}]})",
                                                    "inline");
    // Has to stop the test here: steps[0] and steps[1] are read below, and a refused script has no
    // steps.
    ASSERT_EQ(parsed.error, "");
    std::vector<std::string> described;
    for (const ScriptStep& s : parsed.steps) described.push_back(s.describe());
    EXPECT_EQ(described, (std::vector<std::string>{"tap /Canvas/Go", "wait 0.5 s", "waitScene 2",
                                                   "expectText /Canvas/Money \"$5000\"", "expectKey Truck1Color int 5",
                                                   "expectKey gameSensitivity float 0.45", "expectKey Name string \"x\"",
                                                   "expectTruck template 1 paint 5"}));
    // The first step gives its own timeout; the second gives none and must get the default.
    EXPECT_EQ(parsed.steps[0].timeout, 3.0);
    EXPECT_EQ(parsed.steps[1].timeout, ScriptStep::kDefaultTimeout);
}

// The accepting side of the range cases in the table above: 2147483647 and -2147483648 are kept
// exactly, while one further out at either end, 2147483648 or -2147483649, is refused.
TEST(PlayerScriptLoading, WholeNumbersAtTheEdgesOfTheIntRangeAreKept) {
    const ParsedScript parsed = PlayerScript::parse(R"({"steps": [
        {"expectKey": "PlayerMoney", "int": 2147483647}, {"expectKey": "PlayerMoney", "int": -2147483648},
        {"waitScene": 2147483647}]})",
                                                    "inline");
    ASSERT_EQ(parsed.error, "");
    std::vector<std::string> described;
    for (const ScriptStep& s : parsed.steps) described.push_back(s.describe());
    EXPECT_EQ(described, (std::vector<std::string>{"expectKey PlayerMoney int 2147483647",
                                                   "expectKey PlayerMoney int -2147483648", "waitScene 2147483647"}));
}

// --- playing ---------------------------------------------------------------------------------

// A screen with a button that works, one in a closed panel, one under a cover, one that is not
// interactable, and a money text.
const std::string kPanelScene = R"({"name": "panels", "objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Go", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-600, 0], "sizeDelta": [200, 100]}},
            {"type": "Image"}, {"type": "Button"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "GO"}}]}]},
        {"name": "Panel", "active": false, "components": [{"type": "RectTransform"}], "children": [
            {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
        {"name": "Under", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [600, 0]}},
            {"type": "Image"}, {"type": "Button"}]},
        {"name": "Cover", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [600, 0], "sizeDelta": [400, 400]}},
            {"type": "Image"}]},
        {"name": "Dead", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 300]}},
            {"type": "Image"}, {"type": "Button", "fields": {"interactable": false}}]},
        {"name": "Money", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -300]}},
            {"type": "Text", "fields": {"text": "$5000"}}]}
    ]}
]})";

// A running game that shows kPanelScene, with the input and interface a script needs to tap it.
// Member order matters: ui is built from game.runtime and input, so both must be declared before
// it, and they outlive it on destruction.
struct ScriptedScreen {
    GameRuntime game;
    Input input;
    UiInput ui{game.runtime, input};
    // Raised by the listener on /Canvas/Go, so a test can tell one tap from none or from two.
    int goClicks = 0;

    // The input is provided and the interface system added before the scene loads. The 5 is the
    // build index the scene runs under, which is why {"waitScene": 5} passes and the failure
    // messages say "scene 5 panels". The listener can be attached only after the load, when the
    // button exists.
    ScriptedScreen() {
        game.runtime.services().provide(input);
        game.runtime.addSystem(ui);
        EXPECT_EQ(game.loadScene("panels.json", kPanelScene, 5), "");
        game.runtime.scene()->find("/Canvas/Go")->getComponent<Button>()->onClick().add([this] { ++goClicks; });
    }
    // The runtime was handed ui by reference, and ui is destroyed before game, so it has to be
    // taken out first.
    ~ScriptedScreen() { game.runtime.removeSystem(ui); }
    // The click listener holds this and the runtime refers to ui, so a copy would leave both
    // pointing at the first object.
    ScriptedScreen(const ScriptedScreen&) = delete;
    ScriptedScreen& operator=(const ScriptedScreen&) = delete;

    // Plays frames of 1/60 s as the app does, until the script ends or `seconds` have passed.
    void play(PlayerScript& script, double seconds = 5.0) {
        // The default 5 seconds make 300 frames, a limit that keeps a script which neither ends
        // nor fails from hanging the test. The script goes last in the round, so it judges the
        // interface as this frame left it, and whatever it does to the input is handled in the
        // next round.
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !script.finished() && !script.failed(); ++i) {
            input.update(1.0f / 60.0f);
            game.frame(1.0 / 60.0);
            script.frame();
        }
    }
    // A parse error is recorded but does not stop the test, so the player would then start with an
    // empty list of steps. The name "test.json" is only a label; no file is read.
    PlayerScript script(const std::string& text) {
        ParsedScript parsed = PlayerScript::parse(text, "test.json");
        EXPECT_EQ(parsed.error, "");
        return PlayerScript(game.runtime, std::move(parsed.steps));
    }
};

// The five steps pass in order: the scene is already running as 5, Go is uncovered, the money
// label is fixed text in the scene, and the stored amount is set just below. Changing the store
// does not alter the label here, so the two expectations are independent.
TEST(PlayerScriptPlaying, TapsAButtonAsAFingerAndLogsEachStep) {
    ScriptedScreen screen;
    screen.game.store.setInt("PlayerMoney", 5000);
    PlayerScript script = screen.script(R"({"steps": [{"waitScene": 5}, {"tap": "/Canvas/Go"},
        {"expectText": "/Canvas/Money", "text": "$5000"}, {"expectKey": "PlayerMoney", "int": 5000}, {"wait": 0.25}]})");
    screen.play(script);
    // On failure this prints the script's own reason. It also catches a script that ran out of
    // frames, which has neither finished nor failed.
    ASSERT_TRUE(script.finished()) << script.failure();
    // Exactly one: a tap repeated over several frames would count more.
    EXPECT_EQ(screen.goClicks, 1);
    // The finger went through the input state, as a player's does.
    EXPECT_EQ(screen.game.runtime.scene()->find("/EventSystem")->getComponent<EventSystem>()->currentSelected(),
              screen.game.runtime.scene()->find("/Canvas/Go")->getComponent<Button>());
    EXPECT_TRUE(screen.game.runtime.log().contains("script: step 2 tap /Canvas/Go done"));
    EXPECT_TRUE(screen.game.runtime.log().contains("script: step 5 wait 0.25 s done"));
}

struct StuckStep {
    const char* name;
    const char* step;
    // Compared whole, unlike BrokenScript's message, so the wording must match to the last
    // character.
    const char* why;
};

void PrintTo(const StuckStep& s, std::ostream* os) { *os << s.name; }

class AStepThatCannotBeDone : public ::testing::TestWithParam<StuckStep> {};

// A tap that works is put in front of the step under test, so the failure must be reported for
// step 2 and not simply for the start of the script.
TEST_P(AStepThatCannotBeDone, FailsAfterItsTimeoutSayingWhy) {
    ScriptedScreen screen;
    screen.game.store.setInt("PlayerMoney", 5000);
    PlayerScript script = screen.script(std::string(R"({"steps": [{"tap": "/Canvas/Go"}, )") + GetParam().step + "]}");
    screen.play(script);
    ASSERT_TRUE(script.failed());
    // Counted from 1, as in the log, and it stays on the step that failed.
    EXPECT_EQ(script.currentStep(), 2u);
    EXPECT_EQ(script.failure(), GetParam().why);
    EXPECT_TRUE(screen.game.runtime.log().contains(std::string("script: failed at step 2: ") + GetParam().why));
    // The first tap landed once, and the stuck step clicked nothing on Go while it kept trying.
    EXPECT_EQ(screen.goClicks, 1);
}

// A timeout of 0.5 s is about 30 frames, well inside the 300 that play() allows, so each script
// fails by itself. In Covered, Under sits 600 right of the centre: 960 + 600 = 1560 and 540 on a
// 1920 by 1080 screen. Cover has the same centre and is a later sibling, so it lies on top. In
// Hidden the message names the inactive parent, since Close itself is not switched off.
INSTANTIATE_TEST_SUITE_P(
    Steps, AStepThatCannotBeDone,
    ::testing::Values(
        StuckStep{"Hidden", R"({"tap": "/Canvas/Panel/Close", "timeout": 0.5})",
                  "/Canvas/Panel/Close is hidden (/Canvas/Panel is not active)"},
        StuckStep{"Covered", R"({"tap": "/Canvas/Under", "timeout": 0.5})",
                  "/Canvas/Under is covered by /Canvas/Cover at (1560, 540)"},
        StuckStep{"NotInteractable", R"({"tap": "/Canvas/Dead", "timeout": 0.5})", "/Canvas/Dead is not interactable"},
        StuckStep{"Missing", R"({"tap": "/Canvas/Nope", "timeout": 0.5})", "there is no /Canvas/Nope in scene 5 panels"},
        StuckStep{"NotAButton", R"({"tap": "/Canvas/Money", "timeout": 0.5})",
                  "/Canvas/Money is not a button (it has no Selectable)"},
        StuckStep{"WrongText", R"({"expectText": "/Canvas/Money", "text": "$6000", "timeout": 0.5})",
                  "/Canvas/Money shows \"$5000\", not \"$6000\""},
        StuckStep{"WrongKey", R"({"expectKey": "PlayerMoney", "int": 6000, "timeout": 0.5})", "PlayerMoney is int 5000"},
        StuckStep{"NoScene", R"({"waitScene": 2, "timeout": 0.5})",
                  "scene 2 did not come within 0.5 s (scene 5 panels is running)"},
        StuckStep{"NoLevel", R"({"expectTruck": {"template": 1, "paint": 5}, "timeout": 0.5})",
                  "no level with a PlayerSpawner came (scene 5 panels is running)"}),
    [](const ::testing::TestParamInfo<StuckStep>& i) { return std::string(i.param.name); });


}  // namespace
}  // namespace bh::test
