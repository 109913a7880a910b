// A scene file may be written in another document kind: a "row" file names how many posts stand
// in a row, and its expander turns that into the objects of an ordinary scene.
#include <gtest/gtest.h>

#include <thread>

#include "ContentFixture.h"
#include "platform/content/ContentError.h"

namespace bh::test {
namespace {

using nlohmann::json;

// Registers the "row" kind before a test body runs, so content written there can use it. The
// expander returns plain scene JSON, and the tests judge it by the scene built from it.
class DocumentKinds : public ContentFixture {
protected:
    DocumentKinds() {
        registry.addDocumentKind("row", [this](const json& body, const std::string& file) {
            // Records where the expander ran. The first test compares this with its own thread,
            // and the last one expects it to be left unset.
            expanderThread = std::this_thread::get_id();
            // The checks run from left to right: indexing a const json object needs the key to
            // exist, so contains() comes before body["posts"]. A value such as "many" then ends as
            // an error that names the key, not as a JSON type exception.
            if (!body.is_object() || !body.contains("posts") || !body["posts"].is_number_integer())
                throw ContentError(file, "posts", "expected a whole number of posts");
            // Starts as an empty array and not as null, so a row of zero posts still gives an
            // "objects" list.
            json objects = json::array();
            for (int i = 0; i < body["posts"].get<int>(); ++i)
                objects.push_back({{"name", "Post" + std::to_string(i)},
                                   {"transform", {{"position", {2 * i, 0, 0}}}},
                                   {"components", json::array({{{"type", "Gauge"}, {"fields", body.value("fields", json::object())}}})}});
            return json{{"name", body.value("name", "Row")}, {"objects", objects}};
        });
    }

    // Stays at its default value, which stands for no thread, until the expander has been called.
    std::thread::id expanderThread;
};

TEST_F(DocumentKinds, AFileOfARegisteredKindIsExpandedOffTheMainThreadAndBuiltAsAScene) {
    write("scenes/Fence.json", R"({"row": {"name": "Fence", "posts": 3, "fields": {"count": 7}}})");
    openWith({"scenes/Fence.json"});
    ASSERT_EQ(runtime.loadSceneNow(0), "");
    const Scene& scene = *runtime.scene();
    EXPECT_EQ(scene.name(), "Fence");
    ASSERT_NE(scene.find("/Post2"), nullptr);
    // Posts stand two units apart, so index 2 is at x = 2 * 2 = 4.
    EXPECT_EQ(scene.find("/Post2")->transform().position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(scene.find("/Post1")->getComponent<Gauge>()->count, 7);
    // Three posts are numbered 0 to 2.
    EXPECT_EQ(scene.find("/Post3"), nullptr);
    EXPECT_NE(expanderThread, std::this_thread::get_id());
}

TEST_F(DocumentKinds, MistakesInTheFileOrInWhatItExpandsToNameTheFile) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> mustSay;
    };
    const std::vector<Case> cases = {
        {"the expander refuses an entry", R"({"row": {"posts": "many"}})", {"posts: expected a whole number of posts"}},
        {"a second top-level key", R"({"row": {"posts": 1}, "objects": []})",
         {"unknown key \"objects\"", "a row file has only \"row\""}},
        {"a field of the expanded objects", R"({"row": {"posts": 2, "fields": {"count": "x"}}})",
         {"/Post0", "Gauge.count", "expected an int, got \"x\""}},
        {"a key no kind is registered for", R"({"rows": {"posts": 1}})", {"unknown key \"rows\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        // The path given here must open the message even when the mistake only shows in the
        // expanded objects, as with Gauge.count on /Post0.
        EXPECT_EQ(build(c.text, error, "content/scenes/Fence.json"), nullptr);
        EXPECT_TRUE(error.starts_with("content/scenes/Fence.json: ")) << error;
        for (const std::string& s : c.mustSay) EXPECT_NE(error.find(s), std::string::npos) << error;
    }
}

TEST_F(DocumentKinds, AnOrdinarySceneFileIsNotTouched) {
    std::string error;
    auto scene = build(R"({"name": "Plain", "objects": [{"name": "row"}]})", error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_NE(scene->find("/row"), nullptr);
    EXPECT_EQ(expanderThread, std::thread::id());
}

}  // namespace
}  // namespace bh::test
