// The shipped tutorial rows: every tutorial has steps of the known kinds with English texts, and every
// "click" step points at a button that exists as the game ships it: in its scene, in the header over
// every scene, in a popup the scene opens, or at a cell a list of the scene fills (named "Item" and its
// place, under a list the scene holds).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// "a/b/c" of every object carrying a Button in a scene or template node.
void ButtonPaths(const nlohmann::json& node, const std::string& prefix, std::set<std::string>& out,
                 std::set<std::string>* allPaths = nullptr) {
    const std::string path = prefix.empty() ? node.value("name", "") : prefix + "/" + node.value("name", "");
    if (allPaths) allPaths->insert(path);
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "Button") out.insert(path);
    for (const auto& child : node.value("children", nlohmann::json::array())) ButtonPaths(child, path, out, allPaths);
}

// Buttons that stand over a scene without being part of it: the header and the popups of its screens.
const char* const kOverlayTemplates[] = {"Prefabs/UI/Common/UIHeader", "Prefabs/UI/Equipment/PopupEquipmentDetail",
                                         "Prefabs/UI/Upgrade/PopupUpgradeTalent"};

// "…/Item3" under a node of the scene: a cell of one of its lists.
bool IsListCell(const std::string& target, const std::set<std::string>& nodes) {
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos || !nodes.count(target.substr(0, slash))) return false;
    const std::string name = target.substr(slash + 1);
    if (name.size() <= 4 || name.rfind("Item", 0) != 0) return false;
    return name.find_first_not_of("0123456789", 4) == std::string::npos;
}

TEST(TutorialContentTest, ShippedStepsAreWholeAndPointAtRealButtons) {
    const nlohmann::json tutorials = ReadAsset("db/DBTutorial.json");
    const nlohmann::json actions = ReadAsset("db/DBTutorialAction.json");
    ASSERT_TRUE(tutorials.is_array());
    ASSERT_TRUE(actions.is_array());
    std::map<int, int> steps;
    std::set<std::string> triggers;
    for (const auto& t : tutorials) {
        steps[t.at("tutorialId").get<int>()] = 0;
        const std::string trigger = t.at("trigger").get<std::string>();
        EXPECT_TRUE(triggers.insert(trigger).second) << "two tutorials on " << trigger;
        for (char ch : trigger) EXPECT_FALSE(ch >= 'A' && ch <= 'Z') << "triggers are matched in lower case";
    }
    std::map<std::string, std::set<std::string>> buttonsOfScene, nodesOfScene;
    std::set<std::string> overlay;
    for (const char* path : kOverlayTemplates) {
        const nlohmann::json file = ReadAsset(std::string(path) + ".json");
        ASSERT_TRUE(file.is_object()) << path;
        ButtonPaths(file, "", overlay);
    }
    for (const auto& a : actions) {
        const int id = a.at("tutorialId").get<int>();
        ASSERT_TRUE(steps.count(id)) << "step " << a.at("id") << " of no tutorial";
        ++steps[id];
        const std::string kind = a.at("action").get<std::string>();
        EXPECT_TRUE(kind == "speak" || kind == "click" || kind == "wait") << kind;
        if (a.at("data").value("show_text", 0) > 0) {
            EXPECT_FALSE(a.at("languages").value("en", "").empty()) << "step " << a.at("id") << " shows no text";
        }
        if (kind != "click") continue;
        const std::string scene = a.at("scene").get<std::string>();
        if (!buttonsOfScene.count(scene)) {
            const nlohmann::json file = ReadAsset("Scenes/" + scene + ".json");
            ASSERT_TRUE(file.is_object()) << scene;
            for (const auto& object : file.value("objects", nlohmann::json::array()))
                ButtonPaths(object, "", buttonsOfScene[scene], &nodesOfScene[scene]);
        }
        const std::string target = a.at("target_name").get<std::string>();
        EXPECT_TRUE(buttonsOfScene[scene].count(target) || overlay.count(target) ||
                    IsListCell(target, nodesOfScene[scene]))
            << a.at("target_name") << " is no button of " << scene;
    }
    for (const auto& [id, count] : steps) EXPECT_GT(count, 0) << "tutorial " << id << " has no steps";
}

}  // namespace
