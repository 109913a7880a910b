#include "platform/content/SceneLoadJob.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentReader.h"
#include "platform/content/JsonText.h"
#include "platform/core/Scene.h"

namespace bh {

namespace {
// Share of fraction() given to reading the file; the rest is the build on the main thread.
constexpr float kParseShare = 0.1f;
}  // namespace

SceneLoadJob::SceneLoadJob(ContentLibrary& library, Runtime& runtime, int buildIndex, std::string file,
                           std::filesystem::path relative, std::optional<std::string> text)
    : library_(&library),
      runtime_(&runtime),
      buildIndex_(buildIndex),
      file_(std::move(file)),
      relative_(std::move(relative)),
      text_(std::move(text)) {
    // Started last, once every member the worker touches exists.
    worker_ = std::jthread([this](std::stop_token stop) { work(stop); });
}

SceneLoadJob::SceneLoadJob(std::string error) : finished_(true), error_(std::move(error)) {}

std::unique_ptr<SceneLoadJob> SceneLoadJob::failedWith(std::string error) {
    return std::unique_ptr<SceneLoadJob>(new SceneLoadJob(std::move(error)));
}

SceneLoadJob::~SceneLoadJob() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    builder_.reset();
}

void SceneLoadJob::expandDocumentKind(nlohmann::json& doc) const {
    if (!doc.is_object()) return;
    const ComponentRegistry& registry = library_->registry();
    std::string kind;
    const DocumentExpander* expand = nullptr;
    for (const auto& [key, value] : doc.items())
        if ((expand = registry.findDocumentKind(key))) {
            kind = key;
            break;
        }
    if (!expand) return;
    for (const auto& [key, value] : doc.items())
        if (key != kind)
            throw ContentError(file_, "", "unknown key " + JsonText::quote(key) + " (a " + kind + " file has only \"" + kind + "\")");
    const nlohmann::json body = std::move(doc[kind]);
    doc = (*expand)(body, file_, library_->documentFiles());
}

void SceneLoadJob::work(const std::stop_token& stop) {
    // Freed after the main thread has been told, while it builds: tearing down a big document
    // takes a while.
    nlohmann::json doc;
    try {
        {
            std::string text = text_ ? std::move(*text_) : library_->readText(relative_);
            doc = ContentReader::parse(file_, text);
        }
        expandDocumentKind(doc);
        auto parsed = std::make_unique<Parsed>();
        // A scene without a "name" is called after its file.
        const std::string defaultName = std::filesystem::path(file_).stem().string();
        if (ContentReader(*library_, file_).readScene(doc, defaultName, parsed->def, stop, parseProgress_)) {
            for (const ObjectDef& o : parsed->def.objects) parsed->plan.add(o, parsed->def.file, true);
            parsed_ = std::move(parsed);
        }
    } catch (const ContentError& e) {
        workerError_ = e.what();
    } catch (const std::exception& e) {
        workerError_ = file_ + ": " + JsonText::plain(e);
    }
    workerDone_.store(true, std::memory_order_release);
}

bool SceneLoadJob::beginBuild() {
    if (!workerDone_.load(std::memory_order_acquire)) return false;
    if (!workerError_.empty() || !parsed_) {
        error_ = workerError_.empty() ? file_ + ": the load was stopped" : workerError_;
        finished_ = true;
        return true;
    }
    scene_ = std::make_unique<Scene>(*runtime_, parsed_->def.name, buildIndex_);
    // Nothing wakes until the runtime makes the scene current.
    scene_->holdLifecycle();
    builder_ = std::make_unique<ObjectBuilder>(*scene_, *library_, parsed_->plan, nullptr, false);
    return true;
}

bool SceneLoadJob::step() {
    if (finished_) return true;
    if (!builder_) {
        if (library_->budget().waitForReading) {
            while (!beginBuild()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        } else if (!beginBuild()) {
            // Still reading: let the worker have the core while a synchronous load spins on us.
            std::this_thread::yield();
            return false;
        }
        if (finished_) return true;
    }
    if (!builder_->run(library_->budget())) return false;
    built_ = builder_->objectsBuilt();
    finished_ = true;
    if (!builder_->error().empty()) {
        // A reference inside a template is reported against the template file; say which
        // scene was loading too.
        error_ = builder_->error();
        if (!error_.starts_with(file_ + ":")) error_ = file_ + ": " + error_;
        builder_.reset();
        scene_.reset();  // nothing in it woke up, so no hook runs
        return true;
    }
    builder_.reset();
    return true;
}

float SceneLoadJob::fraction() const {
    if (finished_) return 1.0f;
    if (!builder_) return kParseShare * parseProgress_.load(std::memory_order_relaxed);
    return kParseShare + (1.0f - kParseShare) * builder_->fraction();
}

int SceneLoadJob::objectsBuilt() const { return builder_ ? builder_->objectsBuilt() : built_; }

}  // namespace bh
