#pragma once
// The season skin: the first season-event config row names a season code; a code other than the default
// one is a custom season whose built-in text file ("blseason/<code>/texts") overrides texts and carries the
// perk weights of the season ("perk:<code>=<weight>"). A public switch in the config row and the player's
// tester switch decide who sees a custom season.
#include <map>
#include <string>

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
    // The season's draw weight for a perk: 0 unless the season is custom and seen (tester, or public and
    // running); else the integer of the text "perk:" + code, 0 when missing or not an integer.
    static int PerkWeight(const std::string& perkCode);
    // The season's texts by key (empty for the default code or without a text file).
    static const std::map<std::string, std::string>& Texts();

    // Parses a season text file: "key=value" lines; blank lines, "#" comments, lines without "=" or
    // starting with "=" are skipped; the key is trimmed, the value kept as written with "\n" turned into a
    // line break; a later line wins. Substitution lines ("sub:") are not texts and are left out.
    static std::map<std::string, std::string> ParseTexts(const std::string& fileText);
};

class BLTester {
public:
    // The player's bl_tester user property is above 0; false without game data.
    static bool IsOn();
};
