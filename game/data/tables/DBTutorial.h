/*
 * Holds the row types for tutorials and their steps, together with the JSON records attached to
 * them. Both rows take their cache key from id, and both hold their record through a shared
 * pointer that starts out null. Step records convert through a field list, while the tutorial's
 * own record is always an empty object.
 */
#pragma once
// Tutorials and their steps. Cache keys: id as decimal text; steps run in ascending id.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/DBTable.h"

// The record has no fields; its JSON text is {}.
struct TutorialData {
    OrderedJson ConvertToJSON(JsonNullMode = JsonNullMode::Keep) const { return OrderedJson::object(); }
    // The input is ignored, so any keys in it are lost once the record is written back.
    void ParseData(const OrderedJson&, JsonNullMode = JsonNullMode::Keep) {}
};

class DBTutorial : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int tutorialId = 0;
    std::string name_code;
    std::string trigger;
    std::shared_ptr<TutorialData> data;

    std::string getId() const override { return std::to_string(id); }
    static const DBTable<DBTutorial>& Table();
};

struct DBTutorialActionData {
    float time_wait = 0;
    std::optional<std::string> position;
    int show_text = 0;
    int btn_con = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<DBTutorialActionData>& Fields();
};

class DBTutorialAction : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int tutorialId = 0;
    std::string scene;
    std::string action;
    std::string target_name;
    // nullopt means that there is no text map at all, which differs from a map without entries.
    std::optional<std::map<std::string, std::string>> languages;
    std::shared_ptr<DBTutorialActionData> data;

    // Built from id and not from tutorialId: step 12 of tutorial 3 has the key "12".
    std::string getId() const override { return std::to_string(id); }
    static const DBTable<DBTutorialAction>& Table();
};
