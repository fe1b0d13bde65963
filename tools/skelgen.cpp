// Writes skeleton files (assets/Anim/...) and object templates (assets/Prefabs/...) from the compact
// character descriptions a designer edits in assets/Design/*.txt. The format is in tools/README.md.
//   build/tools/skelgen [--assets DIR] [--check] [description.txt ...]
// Without descriptions it reads every assets/Design/*.txt. --check writes nothing and fails when a
// generated file on disk differs from what the descriptions give (the build's consistency test).
// A bad description is refused with "file:line: reason" and exit code 1; nothing is written then.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A refusal of the description, with the line it concerns (0: the file as a whole).
struct DescriptionError : std::runtime_error {
    // The line travels apart from the message so that Run can print "file:line: reason" for a line
    // above 0 and "file: reason" for 0.
    DescriptionError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

// ------------------------------------------------------------------ reading lines

struct Line {
    // Counted from 1 over the raw file, blank and comment lines included, so it matches what an
    // editor shows.
    int number = 0;
    std::string keyword;
    std::vector<std::string> words;                  // positional words after the keyword
    // Kept as a list rather than a map because a key may repeat: an anim line can carry several
    // event=, show= or hide= words.
    std::vector<std::pair<std::string, std::string>> options;  // key=value words, in order
    std::string rest;                                // everything after the first two words (JSON)
};

// The test for npos has to come first: for a blank string both searches fail and the length b - a
// + 1 would mean nothing. Stripping '\r' lets a file with Windows line ends read the same as one
// without.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Expects trimmed, non-empty text, which Parse provides by skipping empty lines. The text is read
// twice: once as a whole for `rest`, once word by word for `words` and `options`.
Line SplitLine(const std::string& text, int number) {
    Line line;
    line.number = number;
    std::istringstream in(text);
    std::string word;
    in >> line.keyword;
    // The text starts with the keyword, so the first find hits position 0. For `component Health
    // {"max": 5}` this leaves `Health {"max": 5}`, and cutting at the first blank makes `rest` the
    // JSON object with its inner spaces intact.
    std::string afterKeyword = Trim(text.substr(text.find(line.keyword) + line.keyword.size()));
    size_t space = afterKeyword.find_first_of(" \t");
    line.rest = space == std::string::npos ? "" : Trim(afterKeyword.substr(space));
    while (in >> word) {
        size_t eq = word.find('=');
        // A word that starts with '=' has no key and stays positional. "x=" gives the key x with
        // an empty value, which NumberOption treats like a missing option.
        if (eq != std::string::npos && eq > 0) {
            line.options.emplace_back(word.substr(0, eq), word.substr(eq + 1));
        } else {
            line.words.push_back(word);
        }
    }
    return line;
}

// Both ways of failing, an exception from stof and a value that is refused below, end at the one
// throw at the bottom.
float ToNumber(const std::string& text, int line, const std::string& what) {
    try {
        size_t used = 0;
        float value = std::stof(text, &used);
        // stof stops at the first character it can't use, so "1.5m" gives 1.5 with used = 3 of 4
        // and is refused. It also accepts "inf" and "nan", which isfinite turns away.
        if (used == text.size() && std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    throw DescriptionError(line, what + ": '" + text + "' is not a number");
}

// Gives lower-case rrggbbaa without the '#', so one colour is written one way: "#FF8000" and
// "ff8000" both become "ff8000ff", opaque because no alpha was given.
std::string HexColour(const std::string& text, int line) {
    std::string hex = text.size() > 0 && text[0] == '#' ? text.substr(1) : text;
    bool ok = (hex.size() == 6 || hex.size() == 8) &&
              std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) throw DescriptionError(line, "colour '" + text + "' is not #rrggbb or #rrggbbaa");
    std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    return hex.size() == 6 ? hex + "ff" : hex;
}

// Rounds to 1/10000 so the written numbers do not depend on the last bits of a computation.
double R(double v) {
    // Also removes the tail a float picks up when widened to double: 0.1f is about 0.10000000149
    // and comes out as 0.1.
    double r = std::round(v * 10000.0) / 10000.0;
    // Negative zero compares equal to 0, so -0.00003, which rounds to -0, is written as plain 0
    // and not as "-0.0".
    return r == 0 ? 0.0 : r;
}

// ------------------------------------------------------------------ the model of a design

struct Bone {
    // The offset is in the parent's rotated frame and the rotation is in degrees relative to the
    // parent. The list keeps parents ahead of their children, since a bone line may only name a
    // parent that exists already. An empty parent marks the root.
    std::string name, parent;
    float x = 0, y = 0, rotation = 0, length = 0;
};

// A drawn part: one slot with one region attachment tinted by a colour role or an explicit colour.
struct Part {
    // An empty colour means no tint: PartColour gives white for it, as the muzzle flash needs.
    std::string slot, bone, sprite, colour;  // colour: a role name or "#..."
    float x = 0, y = 0, width = 0.1f, height = 0.1f, rotation = 0;
};

// The time is in seconds from the start of the animation, and the parser holds it between 0 and
// the duration, both ends included.
struct Event {
    std::string name;
    float time = 0;
};

struct Anim {
    std::string name, motion;
    float duration = 1;
    float amount = 1;  // scales the motion's angles and offsets
    std::vector<Event> events;
    std::vector<std::string> show, hide;  // slots whose attachment the animation turns on or off
};

// A skeleton skin: the default look with some colour roles replaced.
struct SkinSpec {
    // Roles missing from `colours` fall back to the design's own colours when the skin is written.
    std::string name;
    std::map<std::string, std::string> colours;
};

// An option left empty here was not given in the description and is left out of the template's
// JSON, so "not given" stays distinct from a value such as 0 or false.
struct ObjectSpec {
    std::string path;  // from the template root; "" is the root
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<std::pair<float, float>> position;
    std::optional<float> scale;
    std::optional<bool> active;
    std::vector<std::pair<std::string, Json>> components;
};

// Filled by Parser and only read afterwards, by SkeletonJson, TemplateJson and MotionWriter.
struct Design {
    std::string file;
    std::string skeletonPath;
    std::string rig;
    // 0 means that no height line was read; Parse turns it into 1 before the rig is built.
    float height = 0;
    std::string gun = "none";
    bool aim = false;
    std::map<std::string, std::string> colours;
    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::vector<Anim> anims;
    std::vector<SkinSpec> skins;
    // Empty when the description has no template line; Run then writes the skeleton alone.
    std::string templatePath;
    std::string initialAnim;
    int sortingOrder = 0;
    // The first entry is the template's root, pushed by the template line itself; TemplateJson
    // relies on that position.
    std::vector<ObjectSpec> objects;
};

const std::vector<std::string> kRigs = {"humanoid", "quadruped", "blob", "flyer", "turret"};
// A name added here also needs a branch in MotionWriter::Write; without one it behaves like
// "pose", a still setup pose.
const std::vector<std::string> kMotions = {"idle", "walk",   "run", "jump", "fall", "swing", "recoil",
                                           "reload", "hit", "die", "appear", "pose", "dance", "flap"};
const std::vector<std::string> kRoles = {"body", "head", "limb", "accent", "eye"};
const std::vector<std::string> kShapes = {"box", "round", "circle"};

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The pointer goes into d.bones, so it holds only until the next bone is added. The callers here
// use it at once.
const Bone* FindBone(const Design& d, const std::string& name) {
    for (const Bone& b : d.bones)
        if (b.name == name) return &b;
    return nullptr;
}

// ------------------------------------------------------------------ rigs

void Add(Design& d, const std::string& name, const std::string& parent, float x, float y, float rotation,
         float length) {
    // Offsets and length grow with the design's height, the rotation does not: at height 2 a
    // length of 0.29 becomes 0.58.
    const float s = d.height;
    d.bones.push_back({name, parent, x * s, y * s, rotation, length * s});
}

void AddPart(Design& d, const std::string& slot, const std::string& bone, const std::string& shape,
             const std::string& colour, float x, float y, float w, float h) {
    // Position and size are both scaled, and x and y are in the frame of the bone, so x runs along
    // a limb.
    const float s = d.height;
    d.parts.push_back({slot, bone, "Sprites/Rig/" + shape, colour, x * s, y * s, w * s, h * s, 0});
}

// Proportions are for a rig of height 1; the design's height scales them all.
void BuildHumanoid(Design& d) {
    // Offsets follow the parent's rotation. The torso is turned 90 degrees, so its x axis points
    // up: the head at x 0.32 sits at height 0.5 + 0.32 = 0.82. The upper arm at -90 cancels that
    // turn and points forward. Names such as "hip", "torso" and "upper_arm" are looked up by
    // MotionWriter, so a renamed bone silently drops out of the motions.
    Add(d, "root", "", 0, 0, 0, 0);
    Add(d, "hip", "root", 0, 0.5f, 0, 0);
    Add(d, "torso", "hip", 0, 0, 90, 0.29f);
    Add(d, "head", "torso", 0.32f, 0, 0, 0.15f);
    Add(d, "upper_arm_back", "torso", 0.25f, -0.01f, -100, 0.16f);
    Add(d, "fore_arm_back", "upper_arm_back", 0.16f, 0, 20, 0.15f);
    Add(d, "thigh_back", "hip", -0.03f, 0, -90, 0.24f);
    Add(d, "shin_back", "thigh_back", 0.24f, 0, 0, 0.24f);
    Add(d, "thigh_front", "hip", 0.03f, 0, -90, 0.24f);
    Add(d, "shin_front", "thigh_front", 0.24f, 0, 0, 0.24f);
    Add(d, "upper_arm", "torso", 0.25f, 0.01f, -90, 0.16f);
    Add(d, "fore_arm", "upper_arm", 0.16f, 0, 0, 0.15f);
    // Shots leave "fire_point" toward "gun_direct", so the latter lies ahead of the muzzle.
    const float muzzle = d.gun == "none" ? 0.18f : 0.42f;
    // Both points hang on the forearm and so follow the arm when it aims or swings. The fixed 0.4
    // between them keeps the shot direction along the forearm with or without a gun.
    Add(d, "fire_point", "fore_arm", muzzle, 0.02f, 0, 0);
    Add(d, "gun_direct", "fore_arm", muzzle + 0.4f, 0.02f, 0, 0);
    Add(d, "Aim_root", "root", 0, 0.72f, 0, 0);
    // The target of the "ik" entry that SkeletonJson writes when the design says "aim on".
    Add(d, "Aim_target", "root", 0.65f, 0.72f, 0, 0);
    AddPart(d, "upper_arm_back", "upper_arm_back", "round", "limb", 0.08f, 0, 0.19f, 0.07f);
    AddPart(d, "fore_arm_back", "fore_arm_back", "round", "limb", 0.075f, 0, 0.17f, 0.06f);
    AddPart(d, "thigh_back", "thigh_back", "round", "limb", 0.12f, 0, 0.27f, 0.09f);
    AddPart(d, "shin_back", "shin_back", "round", "limb", 0.12f, 0, 0.27f, 0.08f);
    AddPart(d, "torso", "torso", "round", "body", 0.15f, 0, 0.36f, 0.24f);
    AddPart(d, "head", "head", "circle", "head", 0.09f, 0, 0.2f, 0.2f);
    AddPart(d, "eye", "head", "circle", "eye", 0.1f, -0.06f, 0.05f, 0.05f);
    AddPart(d, "thigh_front", "thigh_front", "round", "limb", 0.12f, 0, 0.27f, 0.09f);
    AddPart(d, "shin_front", "shin_front", "round", "limb", 0.12f, 0, 0.27f, 0.08f);
    AddPart(d, "upper_arm", "upper_arm", "round", "limb", 0.08f, 0, 0.19f, 0.07f);
    AddPart(d, "fore_arm", "fore_arm", "round", "limb", 0.075f, 0, 0.17f, 0.06f);
    // With gun "none" no "gun" slot is made, so the design may declare a part of that name itself;
    // with a rifle or pistol the name is taken.
    if (d.gun == "rifle") AddPart(d, "gun", "fore_arm", "box", "accent", 0.26f, 0.02f, 0.34f, 0.08f);
    if (d.gun == "pistol") AddPart(d, "gun", "fore_arm", "box", "accent", 0.2f, 0.02f, 0.16f, 0.07f);
}

// The body runs from x -0.35 to 0.35, which centres the animal on its root. The far legs are
// listed before the body and the near legs after it, and the slots are written in that order.
// There is no gun_direct or Aim_target, so "aim on" gives no "ik" entry unless the design adds the
// bones for it.
void BuildQuadruped(Design& d) {
    Add(d, "root", "", 0, 0, 0, 0);
    Add(d, "body", "root", -0.35f, 0.55f, 0, 0.7f);
    Add(d, "head", "body", 0.75f, 0.12f, 10, 0.25f);
    Add(d, "tail", "body", 0, 0.05f, 160, 0.3f);
    Add(d, "leg_back_far", "body", 0.08f, 0, -90, 0.45f);
    Add(d, "leg_front_far", "body", 0.62f, 0, -90, 0.45f);
    Add(d, "leg_back_near", "body", 0.12f, -0.02f, -90, 0.45f);
    Add(d, "leg_front_near", "body", 0.66f, -0.02f, -90, 0.45f);
    Add(d, "fire_point", "head", 0.3f, -0.05f, 0, 0);
    AddPart(d, "leg_back_far", "leg_back_far", "round", "limb", 0.22f, 0, 0.5f, 0.1f);
    AddPart(d, "leg_front_far", "leg_front_far", "round", "limb", 0.22f, 0, 0.5f, 0.1f);
    AddPart(d, "tail", "tail", "round", "limb", 0.15f, 0, 0.34f, 0.08f);
    AddPart(d, "body", "body", "round", "body", 0.36f, 0, 0.85f, 0.38f);
    AddPart(d, "head", "head", "round", "head", 0.14f, 0, 0.36f, 0.28f);
    AddPart(d, "eye", "head", "circle", "eye", 0.2f, 0.05f, 0.07f, 0.07f);
    AddPart(d, "leg_back_near", "leg_back_near", "round", "limb", 0.22f, 0, 0.5f, 0.11f);
    AddPart(d, "leg_front_near", "leg_front_near", "round", "limb", 0.22f, 0, 0.5f, 0.11f);
}

// The body's centre is 0.45 up and its circle is 0.9 across, so it rests on the root's ground
// line. With no limbs to swing, a walk shows as the body's tilt and bob.
void BuildBlob(Design& d) {
    Add(d, "root", "", 0, 0, 0, 0);
    Add(d, "body", "root", 0, 0.45f, 0, 0);
    Add(d, "head", "body", 0, 0.15f, 0, 0);
    Add(d, "fire_point", "body", 0.4f, 0, 0, 0);
    AddPart(d, "body", "body", "circle", "body", 0, 0, 0.9f, 0.9f);
    AddPart(d, "belly", "body", "circle", "head", 0.05f, -0.12f, 0.55f, 0.45f);
    AddPart(d, "eye", "head", "circle", "eye", 0.18f, 0.05f, 0.16f, 0.16f);
    AddPart(d, "eye_back", "head", "circle", "eye", -0.08f, 0.07f, 0.14f, 0.14f);
}

// The body sits on the root itself, so the root is the middle of the creature and not a point
// under its feet.
void BuildFlyer(Design& d) {
    Add(d, "root", "", 0, 0, 0, 0);
    Add(d, "body", "root", 0, 0, 0, 0);
    Add(d, "head", "body", 0.3f, 0.1f, 0, 0);
    Add(d, "wing_far", "body", 0, 0.12f, 100, 0.5f);
    Add(d, "wing_near", "body", -0.05f, 0.1f, 80, 0.55f);
    Add(d, "fire_point", "body", 0.45f, -0.05f, 0, 0);
    AddPart(d, "wing_far", "wing_far", "round", "limb", 0.25f, 0, 0.55f, 0.16f);
    AddPart(d, "body", "body", "circle", "body", 0, 0, 0.6f, 0.45f);
    AddPart(d, "head", "head", "circle", "head", 0.05f, 0, 0.3f, 0.3f);
    AddPart(d, "eye", "head", "circle", "eye", 0.1f, 0.03f, 0.09f, 0.09f);
    AddPart(d, "wing_near", "wing_near", "round", "limb", 0.27f, 0, 0.6f, 0.18f);
}

// The base is 0.5 high around 0.25, so it stands on the ground. At rest the barrel lies at 0.25 +
// 0.3 = 0.55, and gun_direct falls on the same point as Aim_target, (1, 0.55), so the unaimed
// barrel is level.
void BuildTurret(Design& d) {
    Add(d, "root", "", 0, 0, 0, 0);
    Add(d, "base", "root", 0, 0.25f, 0, 0);
    Add(d, "body", "base", 0, 0.3f, 0, 0);
    Add(d, "barrel", "body", 0, 0, 0, 0.55f);
    Add(d, "fire_point", "barrel", 0.6f, 0, 0, 0);
    Add(d, "gun_direct", "barrel", 1.0f, 0, 0, 0);
    Add(d, "Aim_target", "root", 1, 0.55f, 0, 0);
    AddPart(d, "base", "base", "box", "limb", 0, 0, 0.8f, 0.5f);
    AddPart(d, "barrel", "barrel", "box", "accent", 0.3f, 0, 0.6f, 0.14f);
    AddPart(d, "body", "body", "circle", "body", 0, 0, 0.5f, 0.5f);
    AddPart(d, "eye", "body", "circle", "eye", 0.08f, 0.05f, 0.12f, 0.12f);
}

void BuildRig(Design& d) {
    // Needs the final height and gun, and must run before the bone, part and anim lines, which
    // look up the bones and slots made here. Header has checked the name, so one of these tests
    // matches.
    if (d.rig == "humanoid") BuildHumanoid(d);
    if (d.rig == "quadruped") BuildQuadruped(d);
    if (d.rig == "blob") BuildBlob(d);
    if (d.rig == "flyer") BuildFlyer(d);
    if (d.rig == "turret") BuildTurret(d);
    // Every rig may shoot: the muzzle flash shows on its fire point during "recoil".
    d.parts.push_back({"muzzle_flash", "fire_point", "Sprites/Effects/MuzzleFlash", "", 0.08f * d.height, 0,
                       0.22f * d.height, 0.16f * d.height, 0});
}

// ------------------------------------------------------------------ parsing

const std::map<std::string, std::string> kDefaultColours = {
    {"body", "#808080"}, {"head", "#a0a0a0"}, {"limb", "#606060"}, {"accent", "#303030"}, {"eye", "#ffffff"}};

// The first of several equal keys wins. The fallback stands in for an absent key only: "color="
// returns an empty string.
std::string Option(const Line& line, const std::string& key, const std::string& fallback = "") {
    for (const auto& [k, v] : line.options)
        if (k == key) return v;
    return fallback;
}

// Refuses a misspelt option with the allowed names, where it would otherwise be ignored and leave
// a default in place unnoticed.
void OnlyOptions(const Line& line, const std::vector<std::string>& allowed) {
    for (const auto& [k, v] : line.options)
        if (!Contains(allowed, k))
            throw DescriptionError(line.number, line.keyword + ": unknown option '" + k + "' (" + Listed(allowed) + ")");
}

// Refuses too many words as well as too few, so a stray word, such as one left by a space inside a
// pair, is caught.
void Words(const Line& line, size_t count, const std::string& usage) {
    if (line.words.size() != count) throw DescriptionError(line.number, "expected: " + usage);
}

// An empty value, as in "x=", counts as not given and yields the fallback.
float NumberOption(const Line& line, const std::string& key, float fallback) {
    std::string text = Option(line, key);
    return text.empty() ? fallback : ToNumber(text, line.number, key);
}

// Splits at the first comma only: "1,2.5" gives {1, 2.5}, while "1,2,3" fails because "2,3" is not
// a number.
std::pair<float, float> Pair(const std::string& text, int line, const std::string& what) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) throw DescriptionError(line, what + ": expected x,y");
    return {ToNumber(text.substr(0, comma), line, what), ToNumber(text.substr(comma + 1), line, what)};
}

// These paths are joined to the assets folder, and joining an absolute path would replace that
// folder altogether. No dot passes the character test, so a description gives the path without an
// extension and Run adds ".json".
bool IsResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-';
    });
}

class Parser {
public:
    // The design builds up inside the parser, so a parser serves one description; Run makes a new
    // one for each file. The layers are held by reference and must outlive it.
    Parser(const engine::PhysicsSettings& layers, std::string file) : m_Layers(layers) { m_Design.file = std::move(file); }

    // Works in two passes: header lines are applied first wherever they stand, then the rig is
    // built, then the other lines run in file order. A height line at the end of the file
    // therefore still scales the whole rig, while a bone or part line can refer to the rig's
    // bones.
    Design Parse(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        std::vector<Line> rigLines, laterLines;
        int number = 0;
        while (std::getline(in, raw)) {
            // Counted before blank lines are skipped, so the numbers in the messages stay those of
            // the file.
            ++number;
            std::string content = Trim(StripComment(raw));
            if (content.empty()) continue;
            // Both lists keep the file's order. That matters for the later lines: a parent bone
            // comes before its child, a part before the anim that shows it, an anim before
            // "initial".
            Line line = SplitLine(content, number);
            (IsHeader(line.keyword) ? rigLines : laterLines).push_back(std::move(line));
        }
        for (const Line& line : rigLines) Header(line);
        if (m_Design.skeletonPath.empty()) throw DescriptionError(0, "no 'skeleton' line: where does the skeleton go?");
        if (m_Design.rig.empty()) throw DescriptionError(0, "no 'rig' line (" + Listed(kRigs) + ")");
        // Header refuses a height of 0 or less, so this catches only a missing height line.
        if (m_Design.height <= 0) m_Design.height = 1;
        // emplace leaves a role the design has coloured already alone and fills in the others.
        // After this all five roles have a colour, which the lookup in PartColour depends on.
        for (const auto& [role, colour] : kDefaultColours) m_Design.colours.emplace(role, HexColour(colour, 0));
        BuildRig(m_Design);
        for (const Line& line : laterLines) Body(line);
        if (m_Design.anims.empty()) throw DescriptionError(0, "no 'anim' line: a skeleton needs an animation");
        // Without an "initial" line the template starts in the first animation declared, which
        // exists because of the check above.
        if (!m_Design.templatePath.empty() && m_Design.initialAnim.empty()) m_Design.initialAnim = m_Design.anims.front().name;
        return m_Design;
    }

private:
    // A '#' followed by a hex digit right after a space or '=' is a colour, anything else starts a comment.
    static std::string StripComment(const std::string& raw) {
        // In `color body #ff8000 # skin` the first '#' follows a space and precedes a hex digit,
        // so it stays; the second precedes a space and cuts the line. A comment such as " #add"
        // would be taken for a colour, so a comment needs a space after its '#'. The quote among
        // the allowed characters keeps colours inside a component's JSON.
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '#') continue;
            bool colour = i + 1 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) && i > 0 &&
                          (raw[i - 1] == ' ' || raw[i - 1] == '=' || raw[i - 1] == '"');
            if (!colour) return raw.substr(0, i);
        }
        return raw;
    }

    // A keyword belongs here when BuildRig or the colour defaults depend on it; Parse applies
    // these lines ahead of the rest.
    static bool IsHeader(const std::string& keyword) {
        return keyword == "skeleton" || keyword == "rig" || keyword == "height" || keyword == "gun" || keyword == "aim" ||
               keyword == "color";
    }

    // When a header line is repeated, the later one replaces the earlier.
    void Header(const Line& line) {
        const std::string& k = line.keyword;
        if (k == "skeleton") {
            Words(line, 1, "skeleton <resource path>");
            if (!IsResourcePath(line.words[0])) throw DescriptionError(line.number, "'" + line.words[0] + "' is not a plain resource path");
            m_Design.skeletonPath = line.words[0];
        } else if (k == "rig") {
            Words(line, 1, "rig <" + Listed(kRigs) + ">");
            if (!Contains(kRigs, line.words[0]))
                throw DescriptionError(line.number, "unknown rig '" + line.words[0] + "' (" + Listed(kRigs) + ")");
            m_Design.rig = line.words[0];
        } else if (k == "height") {
            Words(line, 1, "height <world units>");
            m_Design.height = ToNumber(line.words[0], line.number, "height");
            if (m_Design.height <= 0 || m_Design.height > 20) throw DescriptionError(line.number, "height must be above 0 and at most 20");
        } else if (k == "gun") {
            Words(line, 1, "gun <none, rifle, pistol>");
            if (!Contains({"none", "rifle", "pistol"}, line.words[0]))
                throw DescriptionError(line.number, "unknown gun '" + line.words[0] + "' (none, rifle, pistol)");
            m_Design.gun = line.words[0];
        } else if (k == "aim") {
            Words(line, 1, "aim <on, off>");
            if (line.words[0] != "on" && line.words[0] != "off") throw DescriptionError(line.number, "aim is on or off");
            m_Design.aim = line.words[0] == "on";
        } else if (k == "color") {
            Words(line, 2, "color <" + Listed(kRoles) + "> #rrggbb");
            if (!Contains(kRoles, line.words[0]))
                throw DescriptionError(line.number, "unknown colour role '" + line.words[0] + "' (" + Listed(kRoles) + ")");
            // The assignment replaces an earlier colour of the same role, and the defaults are
            // filled in only afterwards, so they can't override it.
            m_Design.colours[line.words[0]] = HexColour(line.words[1], line.number);
        }
        if (k != "color") OnlyOptions(line, {});
    }

    // Bone, part, anim and skin lines are tested first and so may stand before or after the
    // template line. The remaining keywords have a meaning only once a template is open.
    void Body(const Line& line) {
        const std::string& k = line.keyword;
        if (k == "bone") return AddBone(line);
        if (k == "part") return AddPartLine(line);
        if (k == "anim") return AddAnim(line);
        if (k == "skin") return AddSkin(line);
        if (k == "template") {
            Words(line, 1, "template <resource path>");
            OnlyOptions(line, {});
            if (!IsResourcePath(line.words[0])) throw DescriptionError(line.number, "'" + line.words[0] + "' is not a plain resource path");
            if (!m_Design.templatePath.empty()) throw DescriptionError(line.number, "a second 'template' line");
            m_Design.templatePath = line.words[0];
            // The root object is opened at once, so component lines directly after the template
            // line go to the root without an "object" line.
            m_Design.objects.push_back({});
            m_Current = 0;
            return;
        }
        // Until a template line has been read, "object", "component", "order" and "initial" are
        // refused here as unknown.
        if (m_Design.templatePath.empty())
            throw DescriptionError(line.number, "unknown line '" + k +
                                                    "' (skeleton, rig, height, gun, aim, color, bone, part, anim, skin, template)");
        TemplateLine(line);
    }

    // Unlike the rig's own proportions, these numbers are world units and are not multiplied by
    // the height: at height 2 "length=0.29" stays 0.29 while the rig's torso is 0.58 long.
    void AddBone(const Line& line) {
        Words(line, 1, "bone <name> parent=<bone> [x= y= rotation= length=]");
        OnlyOptions(line, {"parent", "x", "y", "rotation", "length"});
        const std::string& name = line.words[0];
        if (FindBone(m_Design, name)) throw DescriptionError(line.number, "bone '" + name + "' exists already");
        std::string parent = Option(line, "parent");
        if (parent.empty()) throw DescriptionError(line.number, "bone '" + name + "' needs parent=<bone>");
        // Only bones made by the rig or by a line above are found. This keeps parents first in the
        // list and rules out a cycle.
        if (!FindBone(m_Design, parent)) throw DescriptionError(line.number, "unknown parent bone '" + parent + "'");
        float length = NumberOption(line, "length", 0);
        if (length < 0) throw DescriptionError(line.number, "length must not be negative");
        m_Design.bones.push_back({name, parent, NumberOption(line, "x", 0), NumberOption(line, "y", 0),
                                  NumberOption(line, "rotation", 0), length});
    }

    // Sizes and offsets are world units, as for bone lines, not fractions of the height.
    void AddPartLine(const Line& line) {
        Words(line, 1, "part <slot> bone=<bone> shape=<box, round, circle> color=<role or #rrggbb> w= h= [x= y= rotation=]");
        OnlyOptions(line, {"bone", "shape", "color", "w", "h", "x", "y", "rotation"});
        Part part;
        part.slot = line.words[0];
        // The search covers the rig's slots and "muzzle_flash" too. The slot name is the key of
        // the skin and of the slot tracks, so a second part of that name would overwrite the
        // first.
        for (const Part& p : m_Design.parts)
            if (p.slot == part.slot) throw DescriptionError(line.number, "slot '" + part.slot + "' exists already");
        part.bone = Option(line, "bone");
        if (!FindBone(m_Design, part.bone)) throw DescriptionError(line.number, "unknown bone '" + part.bone + "'");
        std::string shape = Option(line, "shape", "round");
        if (!Contains(kShapes, shape)) throw DescriptionError(line.number, "unknown shape '" + shape + "' (" + Listed(kShapes) + ")");
        part.sprite = "Sprites/Rig/" + shape;
        part.colour = Option(line, "color", "accent");
        // An explicit colour is normalised but keeps its '#', the mark by which PartColour tells
        // it from a role name: "#FF8000" is stored as "#ff8000ff".
        if (part.colour[0] == '#') {
            part.colour = "#" + HexColour(part.colour, line.number);
        } else if (!Contains(kRoles, part.colour)) {
            throw DescriptionError(line.number, "unknown colour role '" + part.colour + "' (" + Listed(kRoles) + ")");
        }
        // The fallback of 0 makes a missing w= or h= fail the check below, so neither can be
        // forgotten.
        part.width = NumberOption(line, "w", 0);
        part.height = NumberOption(line, "h", 0);
        if (part.width <= 0 || part.height <= 0) throw DescriptionError(line.number, "a part needs w= and h= above 0");
        part.x = NumberOption(line, "x", 0);
        part.y = NumberOption(line, "y", 0);
        part.rotation = NumberOption(line, "rotation", 0);
        m_Design.parts.push_back(part);
    }

    void AddAnim(const Line& line) {
        Words(line, 1, "anim <name> motion=<motion> duration=<seconds> [amount=] [event=<name>@<seconds> ...]");
        OnlyOptions(line, {"motion", "duration", "amount", "event", "show", "hide"});
        Anim anim;
        anim.name = line.words[0];
        for (const Anim& a : m_Design.anims)
            if (a.name == anim.name) throw DescriptionError(line.number, "animation '" + anim.name + "' exists already");
        anim.motion = Option(line, "motion");
        // A missing motion= arrives as an empty string, which is not in the list and is refused
        // here as well.
        if (!Contains(kMotions, anim.motion))
            throw DescriptionError(line.number, "unknown motion '" + anim.motion + "' (" + Listed(kMotions) + ")");
        anim.duration = NumberOption(line, "duration", 0);
        if (anim.duration <= 0) throw DescriptionError(line.number, "duration must be above 0");
        anim.amount = NumberOption(line, "amount", 1);
        for (const auto& [key, value] : line.options) {
            if (key != "event") continue;
            size_t at = value.find('@');
            if (at == std::string::npos || at == 0) throw DescriptionError(line.number, "event: expected <name>@<seconds>");
            Event event{value.substr(0, at), ToNumber(value.substr(at + 1), line.number, "event time")};
            if (event.time < 0 || event.time > anim.duration)
                throw DescriptionError(line.number, "event '" + event.name + "' at " + value.substr(at + 1) +
                                                        " s lies outside the animation's " + Option(line, "duration") + " s");
            // Events are written in the order they are given; nothing sorts them by time.
            anim.events.push_back(event);
        }
        // A misspelt slot would otherwise create a track for a slot that the skeleton lacks. The
        // rig's slots count as known, and so do part lines above this one.
        for (const auto& [key, value] : line.options) {
            if (key != "show" && key != "hide") continue;
            bool known = std::any_of(m_Design.parts.begin(), m_Design.parts.end(), [&](const Part& p) { return p.slot == value; });
            if (!known) throw DescriptionError(line.number, key + ": unknown slot '" + value + "' (declare its part first)");
            (key == "show" ? anim.show : anim.hide).push_back(value);
        }
        m_Design.anims.push_back(anim);
    }

    // A skin recolours by role, so parts with an explicit "#" colour look the same in every skin.
    void AddSkin(const Line& line) {
        Words(line, 1, "skin <name> [body=#rrggbb head= limb= accent= eye=]");
        OnlyOptions(line, kRoles);
        SkinSpec skin;
        skin.name = line.words[0];
        // SkeletonJson stores the unmodified look under this name, and a skin called the same
        // would replace it.
        if (skin.name == "default") throw DescriptionError(line.number, "'default' is the skin of the colour lines");
        for (const SkinSpec& other : m_Design.skins)
            if (other.name == skin.name) throw DescriptionError(line.number, "skin '" + skin.name + "' exists already");
        for (const auto& [role, colour] : line.options) skin.colours[role] = HexColour(colour, line.number);
        m_Design.skins.push_back(skin);
    }

    // Valid only after the template line has pushed the root; Body sends no line to TemplateLine
    // before that.
    ObjectSpec& Current() { return m_Design.objects[m_Current]; }

    void TemplateLine(const Line& line) {
        const std::string& k = line.keyword;
        if (k == "object") {
            if (line.words.size() > 1) throw DescriptionError(line.number, "expected: object [path from the root]");
            std::string path = line.words.empty() ? "" : line.words[0];
            // "object", "object ." and the template line all mean the same object, the root, whose
            // path is empty.
            if (path == ".") path.clear();
            if (!path.empty() && !IsResourcePath(path)) throw DescriptionError(line.number, "'" + path + "' is not a path of child names");
            // TemplateJson puts its own child of this name under the root and finds children by
            // name, so an object at this path would replace the skeleton component.
            if (path == "Skeleton") throw DescriptionError(line.number, "'Skeleton' is the generated skeleton child");
            // A path that is named again reopens its object: further components are appended, and
            // only the options given this time change.
            for (size_t i = 0; i < m_Design.objects.size(); ++i) {
                if (m_Design.objects[i].path == path) {
                    m_Current = i;
                    return ObjectOptions(line);
                }
            }
            m_Design.objects.push_back({path, {}, {}, {}, {}, {}, {}});
            // An index is kept rather than a pointer, because push_back may move the vector's
            // elements.
            m_Current = m_Design.objects.size() - 1;
            return ObjectOptions(line);
        }
        if (k == "component") {
            if (line.words.empty()) throw DescriptionError(line.number, "expected: component <Type> [{json fields}]");
            const std::string type = line.words[0];
            Json fields = Json::object();
            if (!line.rest.empty()) {
                // With exceptions switched off, bad JSON gives a discarded value. It becomes a
                // DescriptionError with the line number, the one exception type Run catches.
                fields = Json::parse(line.rest, nullptr, false);
                if (fields.is_discarded() || !fields.is_object())
                    throw DescriptionError(line.number, "component " + type + ": the fields are not one JSON object");
            }
            // Appended and not merged, so naming a type twice gives the object two such
            // components, in file order.
            Current().components.emplace_back(type, fields);
            return;
        }
        if (k == "order") {
            Words(line, 1, "order <sorting order of the skeleton>");
            // The conversion drops any fraction toward zero: "2.7" becomes 2 and "-2.7" becomes
            // -2.
            m_Design.sortingOrder = static_cast<int>(ToNumber(line.words[0], line.number, "order"));
            return;
        }
        if (k == "initial") {
            Words(line, 1, "initial <animation>");
            // The name is looked up among the animations read so far, so the anim line has to
            // stand above this one.
            bool known = std::any_of(m_Design.anims.begin(), m_Design.anims.end(),
                                     [&](const Anim& a) { return a.name == line.words[0]; });
            if (!known) throw DescriptionError(line.number, "unknown animation '" + line.words[0] + "'");
            m_Design.initialAnim = line.words[0];
            return;
        }
        throw DescriptionError(line.number, "unknown template line '" + k + "' (object, component, order, initial)");
    }

    // An option that is missing or has an empty value leaves the object's earlier setting as it
    // was.
    void ObjectOptions(const Line& line) {
        OnlyOptions(line, {"tag", "layer", "position", "scale", "active"});
        ObjectSpec& object = Current();
        std::string tag = Option(line, "tag");
        if (!tag.empty()) object.tag = tag;
        std::string layer = Option(line, "layer");
        if (!layer.empty()) {
            // The template stores the layer's index, not its name, so Run must load the physics
            // settings before it parses; an index written earlier goes stale when the layers are
            // renumbered, until the tool runs again.
            int index = m_Layers.NameToLayer(layer);
            if (index < 0) throw DescriptionError(line.number, "unknown layer '" + layer + "' (see assets/Physics/PhysicsSettings.json)");
            object.layer = index;
        }
        std::string position = Option(line, "position");
        if (!position.empty()) object.position = Pair(position, line.number, "position");
        std::string scale = Option(line, "scale");
        if (!scale.empty()) object.scale = ToNumber(scale, line.number, "scale");
        std::string active = Option(line, "active");
        if (!active.empty()) {
            if (active != "true" && active != "false") throw DescriptionError(line.number, "active is true or false");
            object.active = active == "true";
        }
    }

    const engine::PhysicsSettings& m_Layers;
    Design m_Design;
    // Index into m_Design.objects of the object that receives the next component lines.
    size_t m_Current = 0;
};

// ------------------------------------------------------------------ motions

// Builds the keys of one animation from its motion. Angles in degrees, offsets in world units; the
// design's height scales the offsets, `amount` both.
class MotionWriter {
public:
    // Keeps references to both and collects tracks in its members, so a writer lives for one Write
    // of one animation.
    MotionWriter(const Design& design, const Anim& anim) : m_D(design), m_A(anim) {}

    Json Write() {
        // The bone lists below mix names of several rigs; the helpers drop those the skeleton
        // lacks, so one motion serves them all. Values are in degrees or fractions of the height,
        // and key times are fractions of the duration.
        const float t = m_A.duration;
        const std::string& m = m_A.motion;
        if (m == "idle") {
            Cycle(Either("torso", "body"), "rotate", 2);
            Bob(Either("hip", "body"), 0.01f);
            Cycle({"head"}, "rotate", -2);
            Cycle({"wing_far", "wing_near"}, "rotate", 10);
        } else if (m == "walk" || m == "run" || m == "flap") {
            const float swing = m == "run" ? 40.0f : m == "flap" ? 20.0f : 25.0f;
            // The near front leg moves with the far back leg and the other two swing against them,
            // so a quadruped steps with diagonal pairs, while a humanoid's thighs simply
            // alternate.
            Cycle({"thigh_front", "leg_front_near", "leg_back_far"}, "rotate", swing);
            Cycle({"thigh_back", "leg_front_far", "leg_back_near"}, "rotate", -swing);
            // A phase of 0.25 shifts the sine a quarter turn, so the shins are at their extreme
            // when the thighs pass 0: at f = 0 a run gives -40 * 0.5 = -20 degrees.
            Cycle({"shin_front", "shin_back"}, "rotate", -swing * 0.5f, 0.25f);
            Cycle({"upper_arm_back"}, "rotate", swing * 0.8f);
            Cycle({"wing_far", "wing_near"}, "rotate", m == "flap" ? 35.0f : swing, 0, 2);
            // The two cycles make the body sway twice during one full stride of the legs.
            Cycle(Either("torso", "body"), "rotate", m == "run" ? -6.0f : -3.0f, 0, 2);
            Bob(Either("hip", "body"), m == "run" ? 0.05f : 0.03f, 2);
        } else if (m == "jump" || m == "fall") {
            // A fall is the jump pose at 40 percent: the shins bend -55 * 0.4 = -22 degrees in
            // place of -55.
            const float tuck = m == "jump" ? 1.0f : 0.4f;
            Hold({"thigh_front", "leg_front_near", "leg_front_far"}, "rotate", 35 * tuck);
            Hold({"thigh_back", "leg_back_near", "leg_back_far"}, "rotate", 15 * tuck);
            Hold({"shin_front", "shin_back"}, "rotate", -55 * tuck);
            Hold({"upper_arm_back"}, "rotate", 40 * tuck);
            Hold({"wing_far", "wing_near"}, "rotate", 30 * tuck);
        } else if (m == "swing") {
            // Wind up until 35 percent, strike by 55 percent, then return. In a 0.6 s animation
            // that is 0.21 s and 0.33 s, which helps to place a hit event. A humanoid has both an
            // upper arm and a head, so both turn.
            Keys({"upper_arm", "head", "barrel"}, "rotate", {{0, 0}, {0.35f, 70}, {0.55f, -80}, {1, 0}});
            Keys({"fore_arm"}, "rotate", {{0, 0}, {0.35f, 40}, {0.55f, -10}, {1, 0}});
            Keys(Either("torso", "body"), "rotate", {{0, 0}, {0.35f, 8}, {0.55f, -12}, {1, 0}});
            // The lunge is for rigs with a "body" bone; the humanoid rig has none and strikes on
            // the spot.
            Offset({"body"}, {{0, 0}, {0.35f, -0.06f}, {0.55f, 0.15f}, {1, 0}});
        } else if (m == "recoil") {
            // Rigs without a torso turn the barrel, or gun_direct when there is no barrel. If
            // neither exists, Keys skips the name and the head or the offset below carries the
            // recoil.
            Keys(Either("torso", FindBone(m_D, "barrel") ? "barrel" : "gun_direct"), "rotate", {{0, 0}, {0.15f, 4}, {1, 0}});
            Keys({"fore_arm", "head"}, "rotate", {{0, 0}, {0.15f, 6}, {1, 0}});
            Offset({"gun_direct", "body"}, {{0, 0}, {0.15f, -0.04f}, {1, 0}});
            // The limits that scale with t keep the flash inside a short animation: for t = 1 it
            // shows from 0.02 to 0.08 s, for t = 0.1 from 0.01 to 0.05 s.
            Flash(std::min(0.02f, t * 0.1f), std::min(t * 0.5f, 0.08f));
        } else if (m == "reload") {
            Keys({"upper_arm", "gun_direct", "barrel"}, "rotate", {{0, 0}, {0.3f, -35}, {0.7f, -35}, {1, 0}});
            Keys({"upper_arm_back"}, "rotate", {{0, 0}, {0.4f, 30}, {0.6f, 10}, {1, 0}});
        } else if (m == "hit") {
            Keys(Either("torso", "body"), "rotate", {{0, 0}, {0.25f, -12}, {1, 0}});
            Keys({"head"}, "rotate", {{0, 0}, {0.25f, -10}, {1, 0}});
            // This is the slot's colour track, separate from the region colour in the skin, so it
            // needs no knowledge of the part's own colour. It ends on white at 60 percent.
            Tint({{0, "ff6060ff"}, {0.6f, "ffffffff"}});
        } else if (m == "die") {
            // The last two keys are equal, so the body is down at 60 percent and stays there; it
            // does not return to 0 as in a swing or a hit.
            Keys({"root"}, "rotate", {{0, 0}, {0.6f, 85}, {1, 85}});
            Offset({"root"}, {{0, 0}, {0.6f, 0.05f}, {1, 0.05f}});
            Keys({"head"}, "rotate", {{0, 0}, {0.6f, 15}, {1, 15}});
            Tint({{0, "ffffffff"}, {0.6f, "b0b0b0ff"}});
        } else if (m == "appear") {
            // Grows past full size to 1.1 and settles at exactly 1.
            Scale({"root"}, {{0, 0.2f}, {0.7f, 1.1f}, {1, 1}});
        } else if (m == "dance") {
            Cycle(Either("torso", "body"), "rotate", 12, 0, 2);
            Bob(Either("hip", "body"), 0.08f, 2);
            Cycle({"upper_arm", "upper_arm_back"}, "rotate", 60, 0, 2);
        }
        // The key names the slot itself because SkeletonJson gives a slot's attachment the slot's
        // name. The assignment replaces the whole attachment track, so show= or hide= on
        // "muzzle_flash" overrides the flash of a recoil.
        for (const std::string& slot : m_A.show) m_Slots[slot]["attachment"] = Json::array({{{"time", 0}, {"name", slot}}});
        // Runs after the loop for `show`, so a slot that stands in both lists ends up hidden.
        for (const std::string& slot : m_A.hide) m_Slots[slot]["attachment"] = Json::array({{{"time", 0}, {"name", nullptr}}});
        // "pose" and anything a rig has no bones for: the setup pose, one key, so the slot shows still.
        Json out = Json::object();
        out["duration"] = R(t);
        // A part switched on or off moves no bone: it may play over any other track.
        const bool slotsOnly = m == "pose" && (!m_A.show.empty() || !m_A.hide.empty());
        // A jump on a turret is such a case: none of the listed bones exist there, so the root
        // gets one key at angle 0. The root is at the front because each rig adds it first.
        if (m_Bones.empty() && !slotsOnly) m_Bones[m_D.bones.front().name]["rotate"] = Json::array({{{"time", 0}, {"angle", 0}}});
        out["bones"] = m_Bones;
        if (!m_Slots.empty()) out["slots"] = m_Slots;
        if (!m_A.events.empty()) {
            Json events = Json::array();
            for (const Event& e : m_A.events) events.push_back({{"time", R(e.time)}, {"name", e.name}});
            out["events"] = events;
        }
        return out;
    }

private:
    using Key = std::pair<float, float>;  // fraction of the duration, value

    // Returns b without checking that it exists; the helpers that take the list filter it through
    // Present.
    std::vector<std::string> Either(const std::string& a, const std::string& b) const {
        return FindBone(m_D, a) ? std::vector<std::string>{a} : std::vector<std::string>{b};
    }
    std::vector<std::string> Present(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const std::string& n : names)
            if (FindBone(m_D, n)) out.push_back(n);
        return out;
    }
    float Amount() const { return m_A.amount; }

    // Writes each value under "angle", so it suits rotation tracks only. With duration 2 and
    // amount 0.5 the key {0.35, 70} becomes time 0.7 and angle 35. A second call for the same bone
    // and kind replaces the first track.
    void Keys(const std::vector<std::string>& bones, const std::string& kind, const std::vector<Key>& keys) {
        for (const std::string& bone : Present(bones)) {
            Json list = Json::array();
            for (const auto& [f, v] : keys) list.push_back({{"time", R(f * m_A.duration)}, {"angle", R(v * Amount())}});
            m_Bones[bone][kind] = list;
        }
    }
    void Offset(const std::vector<std::string>& bones, const std::vector<Key>& keys) {
        // Along the bone's parent x: forward for a rig facing right.
        for (const std::string& bone : Present(bones)) {
            // The offset is a fraction of the design's height: -0.04 at height 2 and amount 1
            // gives x = -0.08.
            Json list = Json::array();
            for (const auto& [f, v] : keys)
                list.push_back({{"time", R(f * m_A.duration)}, {"x", R(v * m_D.height * Amount())}, {"y", 0}});
            // Offset and Bob both write "translate" and would overwrite each other on one bone; no
            // motion above uses the two together.
            m_Bones[bone]["translate"] = list;
            return;  // the first present bone carries it
        }
    }
    // The values are factors around 1, so neither the height nor `amount` applies to them.
    void Scale(const std::vector<std::string>& bones, const std::vector<Key>& keys) {
        for (const std::string& bone : Present(bones)) {
            Json list = Json::array();
            for (const auto& [f, v] : keys) list.push_back({{"time", R(f * m_A.duration)}, {"x", R(v)}, {"y", R(v)}});
            m_Bones[bone]["scale"] = list;
        }
    }
    // A loop: out to +amplitude, back through 0 to -amplitude and home, `cycles` times, shifted by `phase`.
    void Cycle(const std::vector<std::string>& bones, const std::string& kind, float amplitude, float phase = 0,
               int cycles = 1) {
        // Eight steps per cycle, with both ends included. Whole cycles make the last key equal the
        // first, so the loop closes without a jump. With amplitude 40 and one cycle the keys run
        // 0, about 28.28, 40, about 28.28, 0 and then the same below zero.
        std::vector<Key> keys;
        const int steps = 8 * cycles;
        for (int i = 0; i <= steps; ++i) {
            float f = static_cast<float>(i) / steps;
            keys.push_back({f, amplitude * std::sin(2 * engine::kPi * (f * cycles + phase))});
        }
        Keys(bones, kind, keys);
    }
    void Bob(const std::vector<std::string>& bones, float height, int cycles = 1) {
        for (const std::string& bone : Present(bones)) {
            Json list = Json::array();
            const int steps = 8 * cycles;
            for (int i = 0; i <= steps; ++i) {
                float f = static_cast<float>(i) / steps;
                // The 4 pi and the 1 - cos give two rises per cycle, each from 0 up to `height`
                // and back, so a positive amount never sinks the body below its setup position.
                // For a run at height 2 the peak is 0.05 * 2 = 0.1.
                float y = height * m_D.height * Amount() * 0.5f * (1 - std::cos(4 * engine::kPi * f * cycles));
                list.push_back({{"time", R(f * m_A.duration)}, {"x", 0}, {"y", R(y)}});
            }
            m_Bones[bone]["translate"] = list;
            // One bone is enough, since its children move with it; lifting a child as well would
            // add the offset twice.
            return;
        }
    }
    // Two equal keys, at the start and the end, keep the pose constant for the whole duration.
    void Hold(const std::vector<std::string>& bones, const std::string& kind, float value) {
        Keys(bones, kind, {{0, value}, {1, value}});
    }
    void Flash(float from, float to) {
        // The key at 0 hides the flash explicitly, so replaying the animation starts dark even if
        // it was cut off while the flash showed.
        m_Slots["muzzle_flash"]["attachment"] =
            Json::array({{{"time", 0}, {"name", nullptr}}, {{"time", R(from)}, {"name", "muzzle_flash"}},
                         {{"time", R(to)}, {"name", nullptr}}});
    }
    // Covers the rig's parts and the design's own. The muzzle flash is left out so that it keeps
    // its own colour.
    void Tint(const std::vector<std::pair<float, std::string>>& keys) {
        for (const Part& part : m_D.parts) {
            if (part.slot == "muzzle_flash") continue;
            Json list = Json::array();
            for (const auto& [f, c] : keys) list.push_back({{"time", R(f * m_A.duration)}, {"color", c}});
            m_Slots[part.slot]["color"] = list;
        }
    }

    const Design& m_D;
    const Anim& m_A;
    // Starts as an empty object because a default Json is null: an animation that only switches
    // slots then still writes "bones": {}.
    Json m_Bones = Json::object();
    Json m_Slots = Json::object();
};

// ------------------------------------------------------------------ output

std::string PartColour(const Design& d, const Part& part, const SkinSpec* skin = nullptr) {
    // The order decides the colour: no colour gives white, an explicit "#" colour ignores the
    // skin, then the skin's role, then the design's. "#ff8000ff" is returned as "ff8000ff".
    if (part.colour.empty()) return "ffffffff";
    if (part.colour[0] == '#') return part.colour.substr(1);
    if (skin) {
        auto found = skin->colours.find(part.colour);
        if (found != skin->colours.end()) return found->second;
    }
    // Parse has given each role a colour and AddPartLine has checked the role name, so this lookup
    // finds its entry.
    return d.colours.at(part.colour);
}

Json SkeletonJson(const Design& d) {
    // The ordered JSON type keeps keys in insertion order, so the order of the statements here is
    // the order in the file. Moving one changes every generated skeleton, and --check then reports
    // them as stale.
    Json root = Json::object();
    root["name"] = fs::path(d.skeletonPath).filename().string();
    Json bones = Json::array();
    for (const Bone& b : d.bones) {
        Json bone = {{"name", b.name}};
        if (!b.parent.empty()) bone["parent"] = b.parent;
        if (b.length != 0) bone["length"] = R(b.length);
        if (b.x != 0) bone["x"] = R(b.x);
        if (b.y != 0) bone["y"] = R(b.y);
        if (b.rotation != 0) bone["rotation"] = R(b.rotation);
        bones.push_back(bone);
    }
    root["bones"] = bones;
    Json slots = Json::array();
    Json skin = Json::object();
    for (const Part& p : d.parts) {
        Json slot = {{"name", p.slot}, {"bone", p.bone}};
        // The flash slot has no attachment in the setup pose, so it stays invisible until an
        // animation switches it on.
        if (p.slot != "muzzle_flash") slot["attachment"] = p.slot;
        slots.push_back(slot);
        Json region = {{"path", p.sprite}};
        if (p.x != 0) region["x"] = R(p.x);
        if (p.y != 0) region["y"] = R(p.y);
        if (p.rotation != 0) region["rotation"] = R(p.rotation);
        region["width"] = R(p.width);
        region["height"] = R(p.height);
        region["color"] = PartColour(d, p);
        // Keyed by slot and then by attachment name, which are the same string here. The
        // attachment keys in MotionWriter depend on that.
        skin[p.slot][p.slot] = region;
    }
    root["slots"] = slots;
    // An arm takes precedence over a barrel. When the design says "aim on" but lacks the bones for
    // both forms, no "ik" entry is written and no error is raised.
    const bool hasArm = FindBone(d, "upper_arm") && FindBone(d, "fore_arm");
    if (d.aim && hasArm && FindBone(d, "Aim_target"))
        root["ik"] = Json::array(
            {{{"name", "Aim_target"}, {"bones", {"upper_arm", "fore_arm"}}, {"target", "Aim_target"}, {"mix", 1}, {"bend", -1}}});
    else if (d.aim && FindBone(d, "gun_direct") && FindBone(d, "Aim_target"))
        // A rig without arms turns its barrel (or the gun bone itself) toward the aim.
        root["ik"] = Json::array({{{"name", "Aim_target"},
                                   {"bones", {FindBone(d, "barrel") ? "barrel" : "gun_direct"}},
                                   {"target", "Aim_target"},
                                   {"mix", 1},
                                   {"bend", 1}}});
    Json skins = {{"default", skin}};
    for (const SkinSpec& spec : d.skins) {
        // Copies the finished default skin and changes colours alone, so it must come after the
        // loop that fills `skin`; sizes and sprites stay the same in each skin.
        Json recoloured = skin;
        for (const Part& p : d.parts) recoloured[p.slot][p.slot]["color"] = PartColour(d, p, &spec);
        skins[spec.name] = recoloured;
    }
    root["skins"] = skins;
    // An object and not a list, so an event name used by several animations appears once.
    Json events = Json::object();
    for (const Anim& a : d.anims)
        for (const Event& e : a.events) events[e.name] = Json::object();
    if (!events.empty()) root["events"] = events;
    Json animations = Json::object();
    for (const Anim& a : d.anims) animations[a.name] = MotionWriter(d, a).Write();
    root["animations"] = animations;
    return root;
}

// The template: the designer's objects, with the skeleton on a child "Skeleton" of the root.
Json TemplateJson(const Design& d) {
    std::map<std::string, Json> objects;
    // Shared by the root and the other listed objects. It writes only what the description set and
    // leaves out empty lists and empty fields.
    auto objectJson = [&](const ObjectSpec& spec, const std::string& name) {
        Json o = Json::object();
        o["name"] = name;
        if (spec.tag) o["tag"] = *spec.tag;
        if (spec.layer) o["layer"] = *spec.layer;
        if (spec.active) o["active"] = *spec.active;
        // The description is two-dimensional, so z is filled in: 0 for the position here, 1 for
        // the scale below.
        if (spec.position) o["position"] = {R(spec.position->first), R(spec.position->second), 0};
        if (spec.scale) o["scale"] = {R(*spec.scale), R(*spec.scale), 1};
        Json components = Json::array();
        for (const auto& [type, fields] : spec.components) {
            Json c = {{"type", type}};
            if (!fields.empty()) c["fields"] = fields;
            components.push_back(c);
        }
        if (!components.empty()) o["components"] = components;
        return o;
    };
    Json root = objectJson(d.objects.front(), fs::path(d.templatePath).filename().string());
    // The initial skin is "default", the one SkeletonJson always writes; the animation is the one
    // Parse checked or chose.
    Json skeleton = {{"name", "Skeleton"},
                     {"components", Json::array({{{"type", "SkeletonAnimation"},
                                                  {"fields", {{"skeletonData", d.skeletonPath},
                                                              {"initialSkin", "default"},
                                                              {"initialAnimation", d.initialAnim},
                                                              {"loop", true},
                                                              {"sortingOrder", d.sortingOrder}}}}})}};
    // The drawn child takes the root's layer, so the figure and its root sit on the same one.
    // Without a layer on the root the child names none either.
    if (d.objects.front().layer) skeleton["layer"] = *d.objects.front().layer;
    root["children"] = Json::array({skeleton});
    // Children by path, parents made on the way ("HitBox/Head" makes "HitBox" when it is not listed).
    for (size_t i = 1; i < d.objects.size(); ++i) {
        const ObjectSpec& spec = d.objects[i];
        // Walks down from the root one name at a time; `parent` points at the object reached so
        // far.
        Json* parent = &root;
        std::string walked;
        std::istringstream parts(spec.path);
        std::string name;
        std::vector<std::string> names;
        while (std::getline(parts, name, '/')) names.push_back(name);
        for (size_t n = 0; n < names.size(); ++n) {
            if (!parent->contains("children")) (*parent)["children"] = Json::array();
            Json& children = (*parent)["children"];
            Json* found = nullptr;
            for (Json& child : children)
                if (child["name"] == names[n]) found = &child;
            // The pointer is taken after push_back because the array may move its elements as it
            // grows. An object made here holds a name only, until a line of its own fills it.
            if (!found) {
                children.push_back({{"name", names[n]}});
                found = &children.back();
            }
            if (n + 1 == names.size()) {
                Json filled = objectJson(spec, names[n]);
                // An object may be listed after its child: "HitBox/Head" first makes a bare
                // "HitBox", and when "HitBox" itself is filled in its children have to be carried
                // over or Head would be lost.
                if (found->contains("children")) filled["children"] = (*found)["children"];
                *found = filled;
            }
            parent = found;
        }
    }
    return root;
}

// Readable and stable: a container that fits in 100 characters stays on one line, larger ones open up
// one entry per line.
void DumpInto(const Json& j, int indent, std::string& out) {
    // The length test uses this compact text plus the indent. It counts neither the key in front
    // nor the spaces added below, so a written line can run somewhat past 100.
    const std::string flat = j.dump();
    if (!j.is_structured() || j.empty() || flat.size() + indent <= 100) {
        out += j.is_object() || j.is_array() ? Json::parse(flat).dump(-1, ' ', false) : flat;
        // nlohmann's flat form has no spaces after ':' and ','; add them for the eye.
        if (j.is_structured()) {
            std::string spaced;
            bool inString = false;
            // Takes the text just appended back off the end of `out`, so that spaces go into this
            // piece alone and not into what was written before it.
            std::string tail = out.substr(out.size() - flat.size());
            out.erase(out.size() - flat.size());
            // For example {"a":1,"b":"x:y"} becomes {"a": 1, "b": "x:y"}: the quote tracking keeps
            // the ':' inside the string as it is.
            for (size_t i = 0; i < tail.size(); ++i) {
                char c = tail[i];
                spaced += c;
                if (c == '"' && (i == 0 || tail[i - 1] != '\\')) inString = !inString;
                if (!inString && (c == ',' || c == ':')) spaced += ' ';
            }
            out += spaced;
        }
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out += pad;
        // Dumping the key as JSON adds the quotes and escapes whatever needs escaping.
        if (j.is_object()) out += Json(it.key()).dump() + ": ";
        DumpInto(*it, indent + 2, out);
        out += n + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

std::string Dump(const Json& j) {
    std::string out;
    DumpInto(j, 0, out);
    return out + "\n";
}

// Reads in binary so that the comparison in Run is byte for byte. It returns false only when the
// file can't be opened; an empty file gives true and an empty string.
bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Results wait in memory until all descriptions have passed, which is how one bad description
// prevents any writing.
struct Output {
    fs::path file;
    std::string text;
};

int Run(const fs::path& assets, const std::vector<fs::path>& descriptions, bool check) {
    // The built-in layers stand when the project has no settings file. A file that exists but does
    // not parse stops the run, because layer names would otherwise turn into wrong indices.
    engine::PhysicsSettings layers = engine::PhysicsSettings::BuiltInDefaults();
    std::string settingsText, settingsError;
    if (ReadText(assets / "Physics/PhysicsSettings.json", settingsText) &&
        !engine::ParsePhysicsSettings(settingsText, layers, settingsError)) {
        std::fprintf(stderr, "skelgen: Physics/PhysicsSettings.json: %s\n", settingsError.c_str());
        return 1;
    }
    std::vector<Output> outputs;
    std::map<std::string, std::string> writers;  // output file -> description that writes it
    int failures = 0;
    for (const fs::path& description : descriptions) {
        std::string text;
        // Named as a person finds it: "assets/Design/Runner.txt" rather than a long absolute path.
        fs::path shown = description.lexically_relative(assets.parent_path());
        // The relative path is empty when the two can't be related, for instance one absolute and
        // one relative, and starts with ".." when the description lies outside the project. In
        // both cases the path is shown as it was given.
        const std::string name = shown.empty() || *shown.begin() == ".." ? description.string() : shown.string();
        if (!ReadText(description, text)) {
            std::fprintf(stderr, "%s: cannot be read\n", name.c_str());
            // Goes on to the next description, so one run reports the problems of them all.
            ++failures;
            continue;
        }
        try {
            Design design = Parser(layers, name).Parse(text);
            std::vector<Output> mine = {{assets / (design.skeletonPath + ".json"), Dump(SkeletonJson(design))}};
            // What we write must be a skeleton the engine reads; a refusal here is a fault of this tool.
            std::string readError;
            if (!engine::anim::SkeletonJson::Parse(mine.front().text, design.skeletonPath, &readError))
                throw DescriptionError(0, "the generated skeleton does not read back: " + readError);
            if (!design.templatePath.empty()) mine.push_back({assets / (design.templatePath + ".json"), Dump(TemplateJson(design))});
            for (const Output& o : mine) {
                // emplace does not replace an existing entry, so `it` still names the earlier
                // description for the message. Without this check the later file would silently
                // win, and --check could not pass for both.
                auto [it, fresh] = writers.emplace(o.file.string(), name);
                if (!fresh) throw DescriptionError(0, o.file.string() + " is written by " + it->second + " already");
                outputs.push_back(o);
            }
        } catch (const DescriptionError& e) {
            if (e.line > 0) std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), e.line, e.what());
            else std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
            ++failures;
        }
    }
    if (failures > 0) return 1;  // nothing is written from a set with a bad description
    int stale = 0;
    for (const Output& o : outputs) {
        std::string current;
        // A file that is missing or can't be opened counts as different, so it is written, or
        // reported under --check.
        const bool same = ReadText(o.file, current) && current == o.text;
        if (check) {
            // Keeps going after a mismatch, so the whole list of stale files is printed at once.
            if (!same) {
                std::fprintf(stderr, "skelgen: %s differs from its description; run build/tools/skelgen\n", o.file.string().c_str());
                ++stale;
            }
            continue;
        }
        // A file that is already right is left untouched and keeps its modification time, so
        // builds that watch timestamps have no extra work.
        if (same) continue;
        fs::create_directories(o.file.parent_path());
        std::ofstream(o.file, std::ios::binary) << o.text;
        std::printf("skelgen: wrote %s\n", o.file.string().c_str());
    }
    if (check && stale == 0) std::printf("skelgen: %zu generated files match their descriptions\n", outputs.size());
    return stale > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetLogToStderr(false);  // the tool reports read-back errors itself
    // The default comes from the build as a macro; --assets replaces it. The output files, the
    // physics settings and the search for descriptions start from this folder.
    fs::path assets = GAME_ASSETS_DIR;
    bool check = false;
    std::vector<fs::path> descriptions;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            // A trailing --assets without a folder also lands here, as its own branch needs a
            // further argument. The exit code 2 keeps a wrong call apart from 1, a bad description
            // or a stale file.
            std::fprintf(stderr, "usage: skelgen [--assets DIR] [--check] [description.txt ...]\n");
            return 2;
        } else {
            descriptions.emplace_back(arg);
        }
    }
    if (descriptions.empty()) {
        // Passing an error code makes a missing Design folder give an empty list where the other
        // overload would throw.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(assets / "Design", error))
            if (entry.path().extension() == ".txt") descriptions.push_back(entry.path());
        // The directory order is unspecified; sorting makes the messages repeatable, including
        // which of two descriptions is named as the first writer of a file.
        std::sort(descriptions.begin(), descriptions.end());
    }
    return Run(assets, descriptions, check);
}
