#pragma once
// The season skin: the first season-event config row names a season code; a code other than the default
// one is a custom season whose built-in text file ("blseason/<code>/texts") overrides localised texts,
// lists word substitutions for the screens ("sub:<old>=<new>") and carries the perk weights of the season
// ("perk:<code>=<weight>"). A public switch in the config row and the player's tester switch decide who
// sees a custom season; the code also decides whose season-event record is valid.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}
struct SeasonEventData;

// What a season text file holds: texts by key, and substitutions (old text, new text) in file order.
struct SeasonTexts {
    std::map<std::string, std::string> texts;
    std::vector<std::pair<std::string, std::string>> substitutions;
};

class BLSeason {
public:
    static constexpr const char* kDefaultCode = "Halloween";

    // The event code of the first config row; the default code without a row or with an empty code.
    static std::string Code();
    static bool IsCustom();
    // Custom, and the first row's data switch bl_public is 1.
    static bool IsPublic();
    // The first row's start and end dates read, and the server date between them (both included).
    static bool IsRunning();
    // The first row's hide date read, and the server date past it.
    static bool IsPastHide();
    // Tester or public, and not past the hide date: the home hub shows the season-event button by it.
    static bool IsOn();
    // The record belongs to another event code than the current one (an empty code is the default one).
    static bool IsOtherEvent(const SeasonEventData* data);
    // For a custom code, replaces a stored record of another code (its event items become gold) and saves.
    static void MigrateData();

    // The season's text of a key with "{start}" and "{end}" filled; nothing for the default code, an empty
    // key or a key the file does not hold.
    static std::optional<std::string> Localize(const std::string& key);
    static std::string Text(const std::string& key, const std::string& fallback);
    // Applies the season's substitutions, in order, to every text under the root, inactive ones included.
    static void ApplyTexts(engine::GameObject* root);
    // The season's draw weight for a perk: 0 unless the season is custom and seen (tester, or public and
    // running); else the integer of the text "perk:" + code, 0 when missing or not an integer.
    static int PerkWeight(const std::string& perkCode);
    // The season's texts by key (empty for the default code or without a text file).
    static const std::map<std::string, std::string>& Texts();
    static const std::vector<std::pair<std::string, std::string>>& Substitutions();

    // Parses a season text file: "key=value" lines; blank lines, "#" comments, lines without "=" or
    // starting with "=" are skipped; the key is trimmed, the value kept as written with "\n" turned into a
    // line break; a later line wins. A key "sub:<old>" adds a substitution (a space after the colon is part
    // of the old text), kept in file order with repeats.
    static SeasonTexts Parse(const std::string& fileText);
    static std::map<std::string, std::string> ParseTexts(const std::string& fileText) { return Parse(fileText).texts; }
    // Each substitution in order, every occurrence, case-sensitive.
    static std::string Substitute(std::string text, const std::vector<std::pair<std::string, std::string>>& subs);

private:
    static const SeasonTexts& Loaded();
};

class BLTester {
public:
    // The player's bl_tester user property is above 0; false without game data.
    static bool IsOn();
};
