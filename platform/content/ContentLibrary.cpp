/*
 * Reads the scene list and the templates from disk and hands out load jobs for scenes. open() must
 * succeed before an index can be loaded; until then startLoad answers with a failed job. Template
 * lookups go through loadTemplate, which recurses: reading a template's JSON can name further
 * templates, and each comes back into loadTemplate on the same thread. templates_ and reading_
 * carry that recursion, the first holding finished and half-read templates, the second the stack
 * of those in progress, and templatesMutex_ is held throughout.
 */
#include "platform/content/ContentLibrary.h"

#include <set>

#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/content/ContentReader.h"
#include "platform/content/TemplateAsset.h"

namespace bh {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Templates read while reading a template (instances and template fields, each naming the next):
// more than this is a chain no content needs, and each link costs the loading thread's stack.
constexpr std::size_t kMaxTemplateChain = 32;
constexpr std::size_t kLongestTemplateName = 200;

// A name becomes a path under templates/, so it must stay below that folder and have one spelling,
// since it is also the cache key. "trucks/Truck0" passes; "/Truck0", "trucks//Truck0" and
// "trucks\Truck0" do not.
bool isTemplateName(std::string_view name) {
    if (name.empty() || name.size() > kLongestTemplateName || name.starts_with('/') || name.ends_with('/')) return false;
    if (name.find('\\') != std::string_view::npos || name.find("//") != std::string_view::npos) return false;
    // Compares whole path parts, so "../Truck0" is refused while "a..b" is an ordinary name.
    for (const auto& part : fs::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

// "" when a build list entry names a file below the content root, else why not.
std::string outsideTheRoot(const std::string& scene) {
    const fs::path p(scene);
    // On Windows a path can have a drive or a leading slash and still not count as absolute
    // ("C:Menu.json", "/Menu.json"). Joining such a path to the root would drop part or all of the
    // root, so each form is tested.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return "is an absolute path; write the file's path below the content folder (\"scenes/Menu.json\")";
    // Any ".." part is refused, even in "scenes/../Menu.json", which would end up below the root.
    for (const auto& part : p)
        if (part == "..") return "leaves the content folder (\"..\"); write the file's path below it";
    return {};
}

}  // namespace

ContentLibrary::ContentLibrary(const ComponentRegistry& registry, fs::path root)
    : registry_(registry), root_(std::move(root)) {}

// Defined here because the header only forward-declares TemplateAsset, and destroying the map of
// unique_ptr needs the complete type.
ContentLibrary::~ContentLibrary() = default;

// Works on the text of the path alone, so it can also name a file that does not exist. With root
// "content", "./scenes/A.json" gives "content/scenes/A.json", with forward slashes on each
// platform.
std::string ContentLibrary::displayName(const fs::path& relative) const {
    return (root_ / relative).lexically_normal().generic_string();
}

std::string ContentLibrary::readText(const fs::path& relative) const {
    std::string text;
    if (std::string error = JsonText::readFile(root_ / relative, text); !error.empty())
        throw ContentError(displayName(relative), "", error);
    return text;
}

std::string ContentLibrary::open() {
    // Cleared first, so a failed reopen leaves an empty list rather than the previous one.
    scenes_.clear();
    opened_ = false;
    const std::string file = displayName("build.json");
    try {
        json doc = ContentReader::parse(file, readText("build.json"));
        const char* shape = "{\"scenes\": [\"scenes/Splash.json\", ...]}";
        if (!doc.is_object()) throw ContentError(file, "", expectedGot(shape, doc));
        for (const auto& [key, value] : doc.items())
            if (key != "scenes") throw ContentError(file, "", "unknown key " + JsonText::quote(key) + " (build.json has scenes)");
        if (!doc.contains("scenes") || !doc["scenes"].is_array())
            throw ContentError(file, "", "scenes: " + expectedGot("an array of scene files", doc.value("scenes", json())));
        // Filled on the side and moved into scenes_ once every entry has passed; a bad entry
        // halfway leaves no partial list.
        std::vector<std::string> list;
        std::set<std::string> seen;
        const json& scenes = doc["scenes"];
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string at = "scenes[" + std::to_string(i) + "]";
            // Each null still takes a slot: ["a.json", null, "b.json"] puts b.json at index 2. It
            // skips the duplicate check, so several nulls are fine.
            if (scenes[i].is_null()) {
                // A build index kept free: the indices after it keep their meaning.
                list.emplace_back();
                continue;
            }
            if (!scenes[i].is_string() || scenes[i].get_ref<const std::string&>().empty())
                throw ContentError(file, "", at + ": " + expectedGot("a scene file under the content root", scenes[i]));
            const std::string& scene = scenes[i].get_ref<const std::string&>();
            if (std::string why = outsideTheRoot(scene); !why.empty())
                throw ContentError(file, "", at + ": " + JsonText::quote(scene) + " " + why);
            // With the error_code overload a file system error reads as "not a regular file"
            // instead of throwing.
            std::error_code ec;
            if (!fs::is_regular_file(root_ / scene, ec))
                throw ContentError(file, "", at + ": " + JsonText::quote(scene) + ": no such file (" +
                                                 JsonText::cut(displayName(scene)) + ")");
            // Duplicates are found by normalized path, so "scenes/./Menu.json" clashes with
            // "scenes/Menu.json". The list itself keeps the spelling of build.json.
            if (!seen.insert(fs::path(scene).lexically_normal().generic_string()).second)
                throw ContentError(file, "", at + ": " + JsonText::quote(scene) + " is listed twice");
            list.push_back(scene);
        }
        scenes_ = std::move(list);
        opened_ = true;
    } catch (const ContentError& e) {
        // A ContentError already starts with the file name; other exceptions get it added below.
        return e.what();
    } catch (const std::exception& e) {
        return file + ": " + JsonText::plain(e);
    }
    return {};
}

// Compares the text exactly as build.json spells it, without normalizing. Free slots are skipped,
// so "" gives -1.
int ContentLibrary::buildIndexOf(std::string_view sceneFile) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (!scenes_[i].empty() && scenes_[i] == sceneFile) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<SceneBuildJob> ContentLibrary::startBuild(int buildIndex, Runtime& runtime) {
    return startLoad(buildIndex, runtime);
}

std::unique_ptr<SceneLoadJob> ContentLibrary::startLoad(int buildIndex, Runtime& runtime) {
    // A bad index is answered with a job that carries the message, not with null or an exception.
    // Before open() the count is 0, so every index ends here, and opened_ tells that case from a
    // list that is really empty.
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        std::string m = displayName("build.json") + ": build index " + std::to_string(buildIndex) + " ";
        if (!opened_) m += "is not in the scene list (no scene list is loaded)";
        else if (scenes_.empty()) m += "is not in the scene list (the list is empty)";
        else m += "is out of range (" + std::to_string(scenes_.size()) + " scenes)";
        return SceneLoadJob::failedWith(std::move(m));
    }
    const std::string& relative = scenes_[static_cast<std::size_t>(buildIndex)];
    if (relative.empty())
        return SceneLoadJob::failedWith(displayName("build.json") + ": build index " + std::to_string(buildIndex) +
                                        " holds no scene (null in the list)");
    return std::make_unique<SceneLoadJob>(*this, runtime, buildIndex, displayName(relative), fs::path(relative),
                                          std::nullopt);
}

std::unique_ptr<SceneLoadJob> ContentLibrary::startLoadFromText(std::string file, std::string text, Runtime& runtime,
                                                                int buildIndex) {
    return std::make_unique<SceneLoadJob>(*this, runtime, buildIndex, std::move(file), fs::path{}, std::move(text));
}

const ObjectTemplate* ContentLibrary::findTemplate(std::string_view name, std::string& error) {
    return loadTemplate(name, false, error);
}

const TemplateAsset* ContentLibrary::templateForInstance(std::string_view name, std::string& error) {
    return loadTemplate(name, true, error);
}

// Returns the cached template or reads it now. The template is registered before its JSON is read,
// which is how a nested lookup of the same name finds it instead of starting the read again.
const TemplateAsset* ContentLibrary::loadTemplate(std::string_view name, bool forInstance, std::string& error) {
    std::lock_guard lock(templatesMutex_);
    if (auto it = templates_.find(name); it != templates_.end()) {
        // One being read is still fine as a field's value (a truck naming its own template);
        // only building it inside itself would never end.
        if (it->second->ready() || !forInstance) return it->second.get();
        // If A contains B and B contains A, reading_ is [A, B] when A is asked for again, and the
        // message ends "A -> B -> A".
        std::string chain;
        for (const std::string& n : reading_) chain += n + " -> ";
        error = "templates contain each other: " + chain + std::string(name);
        return nullptr;
    }
    if (!isTemplateName(name)) {
        error = "not a template name (write \"trucks/Truck0\" for templates/trucks/Truck0.json)";
        return nullptr;
    }
    // Counts reads in progress: with 32 open, a 33rd is refused. Templates already in the map
    // returned above and do not count.
    if (reading_.size() >= kMaxTemplateChain) {
        error = "templates name each other more than " + std::to_string(kMaxTemplateChain) + " deep, from " +
                JsonText::quote(reading_.front());
        return nullptr;
    }
    const fs::path relative = fs::path("templates") / (std::string(name) + ".json");
    auto owned = std::make_unique<TemplateAsset>(*this, std::string(name), displayName(relative));
    TemplateAsset* asset = owned.get();
    templates_.emplace(std::string(name), std::move(owned));
    reading_.emplace_back(name);
    try {
        json doc = ContentReader::parse(asset->file(), readText(relative));
        ObjectDef root;
        ContentReader(*this, asset->file()).readTemplate(doc, root);
        asset->define(std::move(root));
    } catch (const std::exception& e) {
        // Not kept: a broken template is read again (and fails again) the next time it is named.
        reading_.pop_back();
        // Built before the erase below, which destroys the asset that file() is asked of.
        error = dynamic_cast<const ContentError*>(&e) ? std::string(e.what()) : asset->file() + ": " + JsonText::plain(e);
        templates_.erase(templates_.find(name));
        return nullptr;
    }
    reading_.pop_back();
    return asset;
}

// Both callbacks capture this library; read throws ContentError when the file cannot be read or
// parsed.
DocumentFiles ContentLibrary::documentFiles() const {
    DocumentFiles files;
    files.displayName = [this](const std::string& relative) { return displayName(relative); };
    files.read = [this](const std::string& relative) { return ContentReader::parse(displayName(relative), readText(relative)); };
    return files;
}

}  // namespace bh
