#pragma once
// Reads a scene or template file into ObjectDefs and checks everything that can be checked
// before anything is built: the keys, the component types, the field names and the value of
// every field. Runs on the loading thread; throws ContentError with the whole message.

#include <atomic>
#include <stop_token>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/ObjectDef.h"

namespace bh {

class ContentLibrary;

class ContentReader {
public:
    ContentReader(ContentLibrary& library, const std::string& file);

    // A syntax error names the line and the column.
    static nlohmann::json parse(const std::string& file, std::string_view text);

    // {"name": "Splash", "objects": [...]}; `progress` follows the top-level objects read.
    // False when `stop` was requested before the end.
    bool readScene(nlohmann::json& doc, std::string defaultName, SceneDef& out, const std::stop_token& stop,
                   std::atomic<float>& progress);
    // {"object": {...}}
    void readTemplate(nlohmann::json& doc, ObjectDef& out);

private:
    void readObject(nlohmann::json& j, const std::string& parentWhere, const std::string& slot, ObjectDef& out);
    void readTransform(nlohmann::json& j, const std::string& where, ObjectDef& out);
    void readComponents(nlohmann::json& j, const std::string& where, ObjectDef& out);
    void readOverrides(nlohmann::json& j, const std::string& where, ObjectDef& out);
    // A mistake reads `where`: `prefix` field: what is wrong `suffix` (an override names itself last,
    // so the message starts like one about the field written on the object).
    void readFields(nlohmann::json& j, const std::string& where, const std::string& prefix,
                    const ComponentTypeInfo& type, std::vector<FieldValue>& out, const std::string& suffix = {});
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    // A template this one names failed: inside a template its message goes out as it is, so a
    // chain of templates says the innermost mistake once instead of every file it passed.
    void passThroughInTemplate(const std::string& error) const;

    ContentLibrary& library_;
    const std::string& file_;
    bool inTemplate_ = false;
};

}  // namespace bh
