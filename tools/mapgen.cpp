// mapgen: writes the room map templates and the act tables from the designer's map descriptions
// (assets/Design/Maps/*.txt). A description that asks for something a player could never finish is
// refused with "file:line: reason" and nothing is written. See tools/README.md for the format.
//
//   mapgen [--check] [--assets DIR] [description.txt ...]
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameConfigManager.h"
#include "enemies/ZombieModel.h"
#include "engine/physics/PhysicsTypes.h"
#include "level/ItemSupport.h"
#include "level/SpawnRecords.h"
#include "level/TrapController.h"
#include "run/LevelBucket.h"
#include "run/RoomModel.h"
#include "tutorial/TutCode.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr float kMaxJumpGap = 4.0f;     // widest hole in the ground a hero clears with one jump
constexpr float kHeroEntryX = 2.0f;     // where the hero walks in
constexpr float kGroundDepth = 2.0f;    // ground segments are this thick below their top
constexpr int kActTables = 8;           // act tables RoomList_1 .. RoomList_8
constexpr int kEndlessWorld = 1000;     // the world of the endless tower's rooms

// Thrown for each refusal, and the only exception main catches. Its text is printed as it stands,
// so whoever throws it must already have put the place and the reason into the message.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A place in a description, kept with each parsed thing so that checks run long after reading can
// still name the statement that caused the trouble. ReadDescription stores the bare file name
// here, not the whole path.
struct Line {
    std::string file;
    int number = 0;
    std::string where() const { return file + ":" + std::to_string(number); }
};

// A coordinate as a designer writes it: "30", "12.5".
std::string Fmt(float value) {
    // Default stream formatting drops trailing zeros and keeps six significant digits. The result
    // goes into messages and the names used in them; the written JSON takes its numbers from the
    // floats themselves.
    std::ostringstream out;
    out << value;
    return out.str();
}

// The noreturn mark matters to callers: Number has nothing to return after its catch block, and
// the lookups in ReadDescription call back() straight after a failed emptiness test would have
// left.
[[noreturn]] void Fail(const Line& line, const std::string& reason) { throw Failure(line.where() + ": " + reason); }

struct Segment {
    float x0 = 0, x1 = 0, top = 0;
};

// One batch of equal enemies. x is a place in the room here; GroupJson turns it into an offset
// from the zone. ReadGroup passes its own fallback for each number, so changing a numeric default
// here does not change what a description without that option gets. Only direct keeps the value
// given here when the option is missing.
struct Group {
    Line line;
    std::string kind;
    int count = 1;
    float x = 0, y = 0.2f, delay = 0, gap = 1, hp = 1, dam = 1, speed = 1;
    int direct = -1;
    int bossClass = 0;  // a BossClass value when the group is a boss (its kind is the boss class name)
    bool autoSpawn = false, warn = true;
};

struct Subwave {
    float delay = 0;
    std::vector<Group> groups;
};

struct Wave {
    std::vector<Subwave> subwaves;
};

// A camera and spawn area of the room. Waves hold fights in the order they were written, while
// autos are groups outside the wave sequence. Both count toward RoomTotal.
struct Zone {
    Line line;
    float x = 0, cam = 40;
    int type = 1;
    bool last = false, endless = false, fixedcam = false;
    std::string tut;
    std::vector<Wave> waves;
    std::vector<Group> autos;
};

// A trap record of the room data: built in play from its template by its type.
struct Trap {
    Line line;
    int type = 6;
    float x = 0, y = 0, scale = 1, rotate = 0;
    // These stay empty unless the description gives them, so that RoomJson can tell "not given"
    // from zero and leave the record's own value alone.
    std::optional<float> range, height, x2, y2;
    bool isStatic = false;
};

// An object template that stands in the map itself (hazards, special platforms, blocks, item boxes,
// scenery), copied in at a place.
struct Placed {
    Line line;
    std::string path;
    float x = 0, y = 0;
};

// A tutorial volume that starts or ends one step as the hero walks in, or a hint volume that shows a
// text the first time. Both are columns standing on y, w wide and h high.
struct Volume {
    Line line;
    bool tip = false;
    TutCode code = TutCode::None;
    bool start = true;
    std::string tipCode;
    float x = 0, y = 0, w = 1.5f, h = 8, delay = 0, time = 5;
    bool loop = true, lock = false, force = false;
};

// A support item of the room data (an angel, ...).
struct Item {
    Line line;
    int type = 0;
    float x = 0, y = 0;
};

// Everything one map statement and the statements below it describe. Solids built by BuildTerrain
// point at the Line members of its traps and placed objects, so a Map must stay in place and alive
// while its terrain is in use.
struct Map {
    Line line;
    int act = 0;
    int world = 0;  // the world of the room record: the act, 1000 for the endless tower, an event's world
    int table = 0;  // the act table that lists the map (0: none, as for the tutorial and the event maps)
    std::string name;
    LevelBucket bucket = LevelBucket::A;
    int room = 1;
    float width = 60;
    bool fixedCam = false;
    bool jetRace = false;  // raced on the jet craft instead of on foot
    // Each folder receives the same text under the map's name. The first one is also the path
    // written into the room record and the act table.
    std::vector<std::string> folders;
    std::vector<Segment> grounds, platforms;
    // Optional because the exit is its own statement; Check refuses a map without one, and the
    // code after it reads the value without asking again.
    std::optional<float> exitX;
    std::vector<float> respawns, markers;
    std::vector<Zone> zones;
    std::vector<Trap> traps;
    std::vector<Placed> placed;
    std::vector<Item> items;
    std::vector<Volume> volumes;
};

// --- reading -------------------------------------------------------------------------------------------

std::map<std::string, std::string> Options(const std::vector<std::string>& words, size_t from, const Line& line) {
    // Splits each word at its first '='. "range=5" becomes the key range with the text 5; a bare
    // word such as "static" becomes a key with no text, so flags are tested by presence alone.
    // When a key is repeated the last one wins. No key is refused here, which is why callers
    // follow up with OnlyKeys.
    std::map<std::string, std::string> options;
    for (size_t i = from; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos)
            options[words[i]] = "";
        else
            options[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        if (words[i].empty()) Fail(line, "empty option");
    }
    return options;
}

float Number(const std::string& text, const Line& line, const std::string& what) {
    try {
        size_t used = 0;
        float value = std::stof(text, &used);
        // stof stops at the first character it cannot use, so "12abc" would pass as 12 without the
        // length test. It also accepts "inf" and "nan", which isfinite turns away. These throws,
        // and stof's own for text that is no number or out of range, all land in the catch below
        // and leave as one Failure with the place.
        if (used != text.size() || !std::isfinite(value)) throw std::invalid_argument(text);
        return value;
    } catch (const std::exception&) {
        Fail(line, what + " is not a number: \"" + text + "\"");
    }
}

float Opt(const std::map<std::string, std::string>& o, const char* key, float fallback, const Line& line) {
    auto it = o.find(key);
    // The fallback applies only when the key is absent. A key written without a number still goes
    // through Number and is refused there.
    return it == o.end() ? fallback : Number(it->second, line, key);
}

void OnlyKeys(const std::map<std::string, std::string>& o, std::set<std::string> allowed, const Line& line) {
    // Without this a misspelt option would go unnoticed and the fallback would be used in its
    // place. Each reader lists its own set, so a new option must be added both there and where it
    // is read.
    for (const auto& [key, value] : o)
        if (!allowed.count(key)) Fail(line, "unknown option \"" + key + "\"");
}

const std::set<std::string>& SeedEnemies(const fs::path& assets) {
    // Filled on the first call and kept for the whole run, so the assets directory of that first
    // call is the one that counts. A file that cannot be read or parsed gives no exception,
    // because parse is told not to throw; the set then stays empty and every enemy class is
    // refused as unknown.
    static std::set<std::string> names;
    if (!names.empty()) return names;
    std::ifstream in(assets / "db" / "DBEnemy.json");
    Json rows = Json::parse(in, nullptr, false);
    if (rows.is_array())
        for (const Json& row : rows)
            if (row.contains("name_code") && row["name_code"].is_string()) names.insert(row["name_code"].get<std::string>());
    return names;
}

// The BossClass value of a boss class name ("Mantys" is 1); 0 for any other name.
int BossClassOf(const std::string& name) {
    // Looks the name up through the game's own text function, so there is no second list of names
    // here to keep in step. The range 1..15 does have to grow with the enum.
    for (int value = 1; value <= 15; ++value)
        if (BossClassText(static_cast<BossClass>(value)) == name) return value;
    return 0;
}

int ZoneTypeOf(const std::string& text, const Line& line) {
    // These numbers are cast to ZoneType in RoomJson, and Check compares against 2 and 4 directly,
    // so they must keep matching the enum.
    static const std::map<std::string, int> types{
        {"MoveAll", 0}, {"MoveRight", 1}, {"LockScene", 2}, {"MoveUp", 3}, {"TriggerFinish", 4}};
    auto it = types.find(text);
    if (it == types.end()) Fail(line, "unknown zone type \"" + text + "\"");
    return it->second;
}

Group ReadGroup(const std::vector<std::string>& words, const Line& line, const fs::path& assets, bool autoSpawn) {
    if (words.size() < 2) Fail(line, "a group names its enemy class");
    Group g;
    g.line = line;
    g.kind = words[1];
    g.bossClass = BossClassOf(g.kind);
    const EnemyNameCode code = ParseEnemyNameCode(g.kind);
    // An enemy name must come back unchanged when parsed and turned into text again, so a name the
    // parser maps to some other value is refused. Boss names are accepted by their class number.
    // Both kinds must also have a row in the enemy table.
    const bool known = g.bossClass != 0 || EnemyNameCodeText(code) == g.kind;
    if (!known || !SeedEnemies(assets).count(g.kind)) Fail(line, "unknown enemy class \"" + g.kind + "\"");
    auto o = Options(words, 2, line);
    OnlyKeys(o, {"count", "x", "y", "delay", "gap", "dir", "hp", "dam", "speed", "nowarn"}, line);
    // The cast drops a fraction, so count=2.9 gives 2; the range test below works on the whole
    // number.
    g.count = static_cast<int>(Opt(o, "count", 1, line));
    if (g.bossClass != 0 && g.count != 1) Fail(line, "a boss group holds one boss (count=1)");
    if (g.count < 1 || g.count > SpawnLimits::kMaxEnemiesPerGroup)
        Fail(line, "count must lie in 1.." + std::to_string(SpawnLimits::kMaxEnemiesPerGroup));
    // Asked for explicitly because the fallback of 0 would otherwise pass for a real place; Check
    // would then complain about x=0, which the designer never wrote.
    if (!o.count("x")) Fail(line, "a group needs x=");
    g.x = Opt(o, "x", 0, line);
    g.y = Opt(o, "y", 0.2f, line);
    g.delay = Opt(o, "delay", 0, line);
    g.gap = Opt(o, "gap", 1, line);
    g.hp = Opt(o, "hp", 1, line);
    g.dam = Opt(o, "dam", 1, line);
    g.speed = Opt(o, "speed", 1, line);
    if (g.delay < 0 || g.gap < 0 || g.delay > SpawnLimits::kMaxDelay) Fail(line, "delays must lie in 0..600 s");
    if (g.hp <= 0 || g.dam <= 0 || g.speed <= 0) Fail(line, "scales must be positive");
    if (o.count("dir")) {
        if (o["dir"] == "left") g.direct = -1;
        else if (o["dir"] == "right") g.direct = 1;
        else Fail(line, "dir is left or right");
    }
    g.warn = !o.count("nowarn");
    g.autoSpawn = autoSpawn;
    return g;
}

Trap ReadTrap(const std::vector<std::string>& words, const Line& line) {
    if (words.size() < 4) Fail(line, "a trap takes its kind, x and y");
    Trap t;
    t.line = line;
    // Starts at -1 so that a name matching none of the sixteen types can be told from type 0.
    t.type = -1;
    for (int type = 0; type <= 15; ++type)
        if (TrapTypeName(static_cast<TrapType>(type)) == words[1]) t.type = type;
    if (t.type < 0) Fail(line, "unknown trap \"" + words[1] + "\"");
    t.x = Number(words[2], line, "x");
    t.y = Number(words[3], line, "y");
    auto o = Options(words, 4, line);
    OnlyKeys(o, {"scale", "rotate", "range", "height", "static", "x2", "y2"}, line);
    t.scale = Opt(o, "scale", 1, line);
    t.rotate = Opt(o, "rotate", 0, line);
    if (o.count("range")) t.range = Opt(o, "range", 0, line);
    if (o.count("height")) t.height = Opt(o, "height", 0, line);
    if (o.count("x2")) t.x2 = Opt(o, "x2", 0, line);
    if (o.count("y2")) t.y2 = Opt(o, "y2", 0, line);
    t.isStatic = o.count("static") > 0;
    if (t.scale <= 0) Fail(line, "a trap's scale must be positive");
    // BuildTerrain reads both end coordinates of a movable platform without testing them, so this
    // check is what it relies on.
    if (t.type == static_cast<int>(TrapType::MovablePlatform) && (!t.x2 || !t.y2))
        Fail(line, "a movable platform needs its end point x2= y2=");
    return t;
}

// Cached in the same way as the enemy names: read once, and left empty when the table cannot be
// parsed, in which case no hint code is accepted.
const std::set<std::string>& SeedTutorialCodes(const fs::path& assets) {
    static std::set<std::string> codes;
    if (!codes.empty()) return codes;
    std::ifstream in(assets / "db" / "DBTutorial.json");
    Json rows = Json::parse(in, nullptr, false);
    if (rows.is_array())
        for (const Json& row : rows)
            if (row.contains("name_code") && row["name_code"].is_string()) codes.insert(row["name_code"].get<std::string>());
    return codes;
}

// Width and height fall back to what the Volume already holds, 1.5 and 8. Only the size can be
// judged here; whether the box fits the room waits for CheckVolumes, which knows the width.
void ReadVolumeBox(Volume& v, const std::map<std::string, std::string>& o, const Line& line) {
    v.y = Opt(o, "y", 0, line);
    v.w = Opt(o, "w", v.w, line);
    v.h = Opt(o, "h", v.h, line);
    if (v.w <= 0 || v.h <= 0) Fail(line, "a volume's w and h must be positive");
}

// tut CODE start|end X [y=] [w=] [h=] [delay=] [once] [lock]
Volume ReadTut(const std::vector<std::string>& words, const Line& line) {
    if (words.size() < 4) Fail(line, "tut takes a step, start or end, and x");
    Volume v;
    v.line = line;
    auto code = ParseTutCode(words[1]);
    // Knowing the code is not enough: a code may exist without being a step that a volume can
    // start or end.
    if (!code || !TutCodeHasStep(*code))
        Fail(line, "unknown tutorial step \"" + words[1] + "\" (Move, Jump, JumpHold, JumpDouble, JumpPlatform, JumpDown, Fire)");
    v.code = *code;
    if (words[2] != "start" && words[2] != "end") Fail(line, "a tutorial volume is start or end, not \"" + words[2] + "\"");
    v.start = words[2] == "start";
    v.x = Number(words[3], line, "x");
    auto o = Options(words, 4, line);
    OnlyKeys(o, {"y", "w", "h", "delay", "once", "lock"}, line);
    ReadVolumeBox(v, o, line);
    v.delay = Opt(o, "delay", 0, line);
    if (v.delay < 0 || v.delay > SpawnLimits::kMaxDelay) Fail(line, "delays must lie in 0..600 s");
    // The option is the reverse of the field: a volume repeats unless "once" is written.
    v.loop = !o.count("once");
    v.lock = o.count("lock") > 0;
    // The option is let through OnlyKeys so that it meets this reason instead of "unknown option".
    // Any volume that leaves this function therefore has lock set to false.
    if (v.lock) Fail(line, "a volume that locks the controls leaves the hero stopped: no step gives control back");
    return v;
}

// tip CODE X [y=] [w=] [h=] [time=5] [force]
Volume ReadTip(const std::vector<std::string>& words, const Line& line, const fs::path& assets) {
    if (words.size() < 3) Fail(line, "tip takes a hint code and x");
    Volume v;
    v.line = line;
    v.tip = true;
    v.tipCode = words[1];
    // The hint's text lives in the tutorial table, so a code without a row there would leave the
    // volume with nothing to show.
    if (!SeedTutorialCodes(assets).count(v.tipCode))
        Fail(line, "hint \"" + v.tipCode + "\" has no text in the tutorial table (assets/db/DBTutorial.json)");
    v.x = Number(words[2], line, "x");
    auto o = Options(words, 3, line);
    OnlyKeys(o, {"y", "w", "h", "time", "force"}, line);
    ReadVolumeBox(v, o, line);
    v.time = Opt(o, "time", 5, line);
    if (v.time <= 0 || v.time > 60) Fail(line, "a hint shows for 0..60 s");
    v.force = o.count("force") > 0;
    return v;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Reads one description as a sequence of statements, each applying to whatever was opened last: a
// group goes to the last subwave of the last wave of the last zone of the last map. act, endless
// and event set the section that later map statements fall into. Checks that need just one
// statement, or the map's width, happen here; those that need the finished map wait for Check and
// CheckReach.
std::vector<Map> ReadDescription(const fs::path& file, const fs::path& assets) {
    std::ifstream in(file);
    if (!in) throw Failure(file.string() + ": cannot be read");
    std::vector<Map> maps;
    int act = -1;
    enum class Section { Act, Endless, Event } section = Section::Act;
    std::string eventCode;
    int eventWorld = 0;
    std::string text;
    Line line{file.filename().string(), 0};
    // The reference points into the maps vector, so it holds only until the next map is added.
    // Each statement fetches it afresh and does not keep it.
    auto needMap = [&]() -> Map& {
        if (maps.empty()) Fail(line, "no map started yet");
        return maps.back();
    };
    auto needZone = [&]() -> Zone& {
        Map& m = needMap();
        if (m.zones.empty()) Fail(line, "no zone started yet");
        return m.zones.back();
    };
    while (std::getline(in, text)) {
        // Counted before comments and blank lines are skipped, so the number in a message matches
        // what an editor shows.
        ++line.number;
        // A '#' starts a comment wherever it stands, even inside a word, so no name or value can
        // contain one.
        if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::vector<std::string> w = Words(text);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        if (cmd == "act") {
            if (w.size() != 2) Fail(line, "act takes one number");
            act = static_cast<int>(Number(w[1], line, "act"));
            if (act < 0 || act > kActTables) Fail(line, "act must lie in 0.." + std::to_string(kActTables));
            section = Section::Act;
        } else if (cmd == "endless") {
            // The endless tower's own maps: listed in that act's table (the tower's stacks are built from
            // the act tables) but stored apart, so the act's story runs never draw them.
            if (w.size() != 2) Fail(line, "endless takes the number of the act table that lists its maps");
            // The number picks the act table that lists the maps, not the world they belong to.
            // "endless 3" gives its maps table 3 and world 1000.
            act = static_cast<int>(Number(w[1], line, "act table"));
            if (act < 1 || act > kActTables) Fail(line, "the act table must lie in 1.." + std::to_string(kActTables));
            section = Section::Endless;
        } else if (cmd == "event") {
            // An event dungeon's maps: stored under the event's name code, which is where its runs look.
            if (w.size() != 3) Fail(line, "event takes the event's name code and world=N");
            auto o = Options(w, 2, line);
            OnlyKeys(o, {"world"}, line);
            eventCode = w[1];
            // The code becomes a folder name below, so the allowed characters keep slashes and
            // dots out of the path.
            if (eventCode.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
                std::string::npos)
                Fail(line, "an event name code is letters, digits and _");
            eventWorld = static_cast<int>(Opt(o, "world", 0, line));
            if (eventWorld <= 0 || eventWorld >= 1000) Fail(line, "an event's world must lie in 1..999");
            // act must leave -1 here, or the next map statement would complain that no section was
            // opened. The map branch looks at the section first, so this number is not taken for a
            // story act.
            act = eventWorld;
            section = Section::Event;
        } else if (cmd == "map") {
            if (act < 0) Fail(line, "act, endless or event comes before the first map");
            if (w.size() < 2) Fail(line, "a map has a name");
            Map m;
            m.line = line;
            m.act = act;
            m.name = w[1];
            auto o = Options(w, 2, line);
            OnlyKeys(o, {"bucket", "room", "width", "fixedcam", "jetrace", "folder"}, line);
            auto bucket = ParseLevelBucket(o.count("bucket") ? o["bucket"] : "");
            if (!bucket) Fail(line, "unknown bucket \"" + (o.count("bucket") ? o["bucket"] : "") + "\"");
            m.bucket = *bucket;
            m.room = static_cast<int>(Opt(o, "room", 1, line));
            m.width = Opt(o, "width", 60, line);
            // Set before any ground or platform is read, since those are measured against the
            // width as they come in.
            if (m.width < 20 || m.width > 1000) Fail(line, "width must lie in 20..1000");
            m.fixedCam = o.count("fixedcam") > 0;
            m.jetRace = o.count("jetrace") > 0;
            const std::string base = "LevelDesign/Level/StoryMode/";
            // The section decides before the act number does: an endless or event map also carries
            // a number in act. A story map of act 2 goes under Act_2 and its bucket's name, is
            // listed in table 2 and has world 2.
            if (section == Section::Endless) {
                m.world = kEndlessWorld;
                m.table = act;
                m.folders = {"LevelDesign/Level/Endless/" + std::string(LevelBucketName(m.bucket))};
            } else if (section == Section::Event) {
                m.world = eventWorld;
                m.table = 0;
                m.folders = {"LevelDesign/Level/Event/" + eventCode + "/" + LevelBucketName(m.bucket)};
            } else if (act == 0) {
                m.world = 0;
                m.table = 0;
                // The tutorial's maps are written twice, with the same text, once into each
                // folder.
                m.folders = {base + "Act_0", base + "Act_0_new"};
            } else {
                m.world = act;
                m.table = act;
                m.folders = {base + "Act_" + std::to_string(act) + "/" + LevelBucketName(m.bucket)};
            }
            // Only name and folders together must be unique, as they make up the output path. The
            // same name may appear again under another bucket or act.
            for (const auto& other : maps)
                if (other.name == m.name && other.folders == m.folders) Fail(line, "map " + m.name + " is described twice");
            maps.push_back(m);
        } else if (cmd == "ground" || cmd == "platform") {
            Map& m = needMap();
            if (w.size() < 3) Fail(line, cmd + " takes x0 x1 [top]");
            // The third number is the height of the surface; left out, it is 0, the level the exit
            // door stands on.
            Segment s{Number(w[1], line, "x0"), Number(w[2], line, "x1"), w.size() > 3 ? Number(w[3], line, "top") : 0};
            if (s.x1 <= s.x0) Fail(line, cmd + " ends before it starts");
            if (s.x0 < 0 || s.x1 > m.width) Fail(line, cmd + " lies outside the room (0.." + Fmt(m.width) + ")");
            (cmd == "ground" ? m.grounds : m.platforms).push_back(s);
        } else if (cmd == "exit") {
            Map& m = needMap();
            if (w.size() != 2) Fail(line, "exit takes its x");
            m.exitX = Number(w[1], line, "exit x");
        } else if (cmd == "respawn" || cmd == "marker") {
            Map& m = needMap();
            if (w.size() != 2) Fail(line, cmd + " takes its x");
            (cmd == "respawn" ? m.respawns : m.markers).push_back(Number(w[1], line, "x"));
        } else if (cmd == "trap") {
            needMap().traps.push_back(ReadTrap(w, line));
        } else if (cmd == "place") {
            Map& m = needMap();
            if (w.size() != 4) Fail(line, "place takes a template path, x and y");
            // Tested while the statement is at hand so the message can point to it. The template
            // itself is read later, by BuildTerrain and PlacedObject.
            if (!fs::exists(assets / (w[1] + ".json"))) Fail(line, "no template \"" + w[1] + "\"");
            m.placed.push_back({line, w[1], Number(w[2], line, "x"), Number(w[3], line, "y")});
        } else if (cmd == "item") {
            Map& m = needMap();
            if (w.size() != 4) Fail(line, "item takes a kind, x and y");
            // The numbers are cast to ItemSupportType wherever the item is used, so they must
            // agree with that enum.
            static const std::map<std::string, int> kinds{{"Angel", 0}, {"ChestAd", 1}, {"BlackMarket", 2}, {"HiddenChest", 3}};
            auto kind = kinds.find(w[1]);
            if (kind == kinds.end()) Fail(line, "unknown item \"" + w[1] + "\"");
            m.items.push_back({line, kind->second, Number(w[2], line, "x"), Number(w[3], line, "y")});
        } else if (cmd == "tut") {
            Map& m = needMap();
            // Hints may stand in any map, but step volumes are kept to world 0.
            if (m.act != 0 || m.world != 0) Fail(line, "tutorial volumes belong to the tutorial's maps (act 0)");
            m.volumes.push_back(ReadTut(w, line));
        } else if (cmd == "tip") {
            needMap().volumes.push_back(ReadTip(w, line, assets));
        } else if (cmd == "zone") {
            Map& m = needMap();
            Zone z;
            z.line = line;
            auto o = Options(w, 1, line);
            OnlyKeys(o, {"x", "type", "cam", "last", "endless", "tut"}, line);
            // Groups are stored relative to this x and the locked view is measured from it, so a
            // forgotten value must not turn into 0.
            if (!o.count("x")) Fail(line, "a zone needs x=");
            z.x = Opt(o, "x", 0, line);
            z.type = ZoneTypeOf(o.count("type") ? o["type"] : "MoveRight", line);
            z.cam = Opt(o, "cam", 40, line);
            z.last = o.count("last") > 0;
            z.endless = o.count("endless") > 0;
            z.tut = o.count("tut") ? o["tut"] : "";
            m.zones.push_back(z);
        } else if (cmd == "wave") {
            needZone().waves.emplace_back();
        } else if (cmd == "subwave") {
            Zone& z = needZone();
            if (z.waves.empty()) Fail(line, "a subwave belongs to a wave");
            auto o = Options(w, 1, line);
            OnlyKeys(o, {"delay"}, line);
            Subwave s;
            s.delay = Opt(o, "delay", 0, line);
            if (s.delay < 0 || s.delay > SpawnLimits::kMaxDelay) Fail(line, "delays must lie in 0..600 s");
            z.waves.back().subwaves.push_back(s);
        } else if (cmd == "group") {
            Zone& z = needZone();
            // back() on an empty vector is undefined, so both levels are tested, the outer one
            // first.
            if (z.waves.empty() || z.waves.back().subwaves.empty()) Fail(line, "a group belongs to a subwave");
            z.waves.back().subwaves.back().groups.push_back(ReadGroup(w, line, assets, false));
        } else if (cmd == "auto") {
            needZone().autos.push_back(ReadGroup(w, line, assets, true));
        } else {
            Fail(line, "unknown statement \"" + cmd + "\"");
        }
    }
    return maps;
}

// --- checks ----------------------------------------------------------------------------------------------

bool Covered(const std::vector<Segment>& grounds, float x) {
    // Both ends count as covered, so a point on the seam of two touching segments belongs to the
    // ground.
    for (const Segment& s : grounds)
        if (x >= s.x0 && x <= s.x1) return true;
    return false;
}

// The camera keeps its follow target at this share of its width from the left edge (the zone's ratio).
constexpr float kCameraRatioX = 0.4f;
// The number ZoneTypeOf gives for LockScene.
constexpr int kLockSceneType = 2;
// How far inside the edges of a locked view things must stay, so that they do not end up in the
// walls that stand there.
constexpr float kLockedViewMargin = 1.0f;
// The hero appears at x=0 and walks in; a camera wall (1 wide, centred on the view's edge) must not touch it.
constexpr float kHeroSpawnX = 0.0f;
// With the view's left edge at x=-1 the wall covers -1.5..-0.5, while the hero at x=0 reaches out
// to -0.35. An edge further right would bring the two together.
constexpr float kCameraWallClearance = 1.0f;
// The zone's x sits at 0.4 of the view, not in its middle. A zone at x=15 with cam=40 sees
// 15-16=-1 to 15+24=39.
float LockedViewLeft(const Zone& z) { return z.x - kCameraRatioX * z.cam; }
float LockedViewRight(const Zone& z) { return z.x + (1 - kCameraRatioX) * z.cam; }
// A locked zone's trigger lies inside the view it locks, so the hero stands inside the walls that appear.
float TriggerHalfWidth(const Zone& z) {
    // With cam=40 a locked zone gets 16-2=14 to each side, which is 2 short of the view's left
    // edge, while any other type gets 20.
    return z.type == kLockSceneType ? kCameraRatioX * z.cam - 2 * kLockedViewMargin : z.cam * 0.5f;
}

// Volumes stand inside the room, and each step a room starts also ends there, after its start: a step
// that never ends keeps its text and hand on screen. Move alone may end without a start volume (the
// hold-the-device page starts it).
void CheckVolumes(const Map& m) {
    for (const Volume& v : m.volumes) {
        // x is the middle of the volume, so half the width is taken to each side. A volume at
        // x=0.5 with the usual width of 1.5 would begin at -0.25 and is refused.
        if (v.x - v.w / 2 < 0 || v.x + v.w / 2 > m.width)
            Fail(v.line, m.name + ": the volume at x=" + Fmt(v.x) + " stands outside the room");
        if (v.y < -1) Fail(v.line, m.name + ": the volume lies below the ground, where the hero never walks");
        if (v.tip) continue;
        // Finds the first start or end volume of the same step, in the order they were written.
        // Hints are passed over, since their code stays None and they have no pair.
        const auto other = [&](bool start) -> const Volume* {
            for (const Volume& o : m.volumes)
                if (!o.tip && o.code == v.code && o.start == start) return &o;
            return nullptr;
        };
        if (v.start) {
            const Volume* end = other(false);
            if (!end) Fail(v.line, m.name + ": step " + TutCodeName(v.code) + " starts here but never ends in this room");
            // Reported on the end volume's statement, since that is the one standing too far left.
            // Equal x is accepted.
            if (end->x < v.x) Fail(end->line, m.name + ": step " + TutCodeName(v.code) + " ends before it starts");
        } else if (v.code != TutCode::Move && !other(true)) {
            Fail(v.line, m.name + ": step " + TutCodeName(v.code) + " ends here but never starts in this room");
        }
    }
}

// The zone marked "last" wins; without a mark it is the rightmost one, and of several at the same
// x the one written later. Returns null for a map without zones. The pointer leads into m.zones,
// and callers compare addresses with it, so they must walk the same vector and not a copy.
const Zone* LastZone(const Map& m) {
    const Zone* marked = nullptr;
    const Zone* rightmost = nullptr;
    for (const Zone& z : m.zones) {
        if (z.last) marked = &z;
        if (!rightmost || z.x >= rightmost->x) rightmost = &z;
    }
    return marked ? marked : rightmost;
}

// Judges a finished map by its numbers alone, without reading templates. It runs before
// CheckReach, which depends on what is settled here: there is ground and there is an exit.
void Check(const Map& m) {
    if (m.grounds.empty()) Fail(m.line, m.name + ": the room has no ground");
    if (!m.exitX) Fail(m.line, m.name + ": the room has no exit");
    int marked = 0;
    for (const Zone& z : m.zones) marked += z.last ? 1 : 0;
    if (marked > 1) Fail(m.line, m.name + ": more than one zone is marked last");
    // The exit must stand on ground the hero can walk or jump to from where it enters.
    const float exitX = *m.exitX;
    if (exitX <= kHeroEntryX || exitX >= m.width - 0.5f)
        Fail(m.line, m.name + ": the exit at x=" + Fmt(exitX) + " lies outside the walkable room");
    if (!Covered(m.grounds, exitX)) Fail(m.line, m.name + ": the exit stands on no ground and cannot be reached");
    // Sorted in a copy, because the description may list its ground in any order and the output
    // numbers the segments as they were written.
    std::vector<Segment> sorted = m.grounds;
    std::sort(sorted.begin(), sorted.end(), [](const Segment& a, const Segment& b) { return a.x0 < b.x0; });
    float reach = -1;
    for (const Segment& s : sorted) {
        // Ground starting beyond the exit cannot matter. The exit is known to stand on ground, so
        // the segment holding it starts at or before this point and has been looked at.
        if (s.x0 > exitX) break;
        // A hole of exactly 4 passes. Ground 0..10 and 13..30 with the exit at 25 leaves a hole of
        // 3 and is accepted; with the second part starting at 15 the hole is 5 and the map is
        // refused.
        if (reach >= 0 && s.x0 - reach > kMaxJumpGap)
            Fail(m.line, m.name + ": the exit cannot be reached: a hole from x=" + Fmt(reach) + " to x=" +
                             Fmt(s.x0) + " is wider than a jump");
        // Taking the larger value matters when a short segment lies within a longer one: after
        // 0..20, a segment 5..8 must not pull the reach back to 8.
        reach = std::max(reach, s.x1);
        if (reach < 0) reach = s.x1;
    }
    if (!Covered(m.grounds, kHeroEntryX)) Fail(m.line, m.name + ": the hero enters at x=2 with no ground under it");
    // Only the last zone runs: enemies anywhere else never spawn, or (auto-spawned) would count toward
    // the room's total and clear it early.
    const Zone* last = LastZone(m);
    for (const Zone& z : m.zones) {
        if (&z == last) continue;
        for (const Wave& wave : z.waves)
            for (const Subwave& s : wave.subwaves)
                if (!s.groups.empty()) Fail(z.line, m.name + ": only the last zone spawns; this zone's waves never start");
        if (!z.autos.empty())
            Fail(z.line, m.name + ": enemies auto-spawned outside the last zone would count toward the room total");
    }
    if (m.bucket == LevelBucket::Start)
        for (const Zone& z : m.zones)
            if (!z.waves.empty() || !z.autos.empty())
                Fail(z.line, m.name + ": a start room is cleared on arrival; its enemies would fight in a cleared room");
    for (const Trap& t : m.traps)
        if (t.x < 0 || t.x > m.width) Fail(t.line, m.name + ": the trap stands outside the room");
    CheckVolumes(m);
    for (const Placed& p : m.placed)
        if (p.x < -10 || p.x > m.width + 10) Fail(p.line, m.name + ": the object stands outside the room");
    // A map without zones has no fights to look at. Everything below reads last.
    if (!last) return;
    if (last->type == 4 && (!last->waves.empty() || !last->autos.empty()))
        Fail(last->line, m.name + ": a TriggerFinish last zone finishes at once; its enemies are never fought");
    // Tests against the room itself, whatever the zone's type; the view test further down comes on
    // top of this for locked zones.
    auto checkGroup = [&](const Group& g) {
        if (g.x <= 0.5f || g.x >= m.width - 0.5f)
            Fail(g.line, m.name + ": enemies at x=" + Fmt(g.x) + " stand outside the room and can never be killed");
        if (g.y < -1) Fail(g.line, m.name + ": enemies below the ground can never be killed");
    };
    if (last->type == kLockSceneType) {
        // A locked last zone holds the camera, with walls at its edges, from the room's start until it is
        // won: where the hero walks in, the fight and the exit must all lie inside that one view.
        const float left = LockedViewLeft(*last) + kLockedViewMargin, right = LockedViewRight(*last) - kLockedViewMargin;
        // With cam=40 the zone may stand at x=15 at most: the view then begins at -1. At x=16 it
        // would begin at 0, with its wall around the hero.
        if (LockedViewLeft(*last) > kHeroSpawnX - kCameraWallClearance)
            Fail(last->line, m.name + ": the hero walks in from x=" + Fmt(kHeroSpawnX) + ", behind the locked view's left wall at x=" +
                                 Fmt(LockedViewLeft(*last)) + " (a locked room is one screen wide)");
        if (exitX < left || exitX > right)
            Fail(last->line, m.name + ": the exit at x=" + Fmt(exitX) + " lies outside the locked view " + Fmt(left) +
                                 ".." + Fmt(right) + ", so the hero can never reach it");
        auto checkInView = [&](const Group& g) {
            if (g.x < left || g.x > right)
                Fail(g.line, m.name + ": enemies at x=" + Fmt(g.x) + " stand outside the locked view " + Fmt(left) +
                                 ".." + Fmt(right));
        };
        for (const Wave& wave : last->waves)
            for (const Subwave& s : wave.subwaves)
                for (const Group& g : s.groups) checkInView(g);
        for (const Group& g : last->autos) checkInView(g);
    }
    for (const Wave& wave : last->waves) {
        // Only the last zone is held to this. An empty wave in another zone passes, because that
        // zone never starts.
        if (wave.subwaves.empty()) Fail(last->line, m.name + ": a wave without subwaves");
        for (const Subwave& s : wave.subwaves) {
            if (s.groups.empty()) Fail(last->line, m.name + ": a subwave without groups would never be cleared");
            for (const Group& g : s.groups) checkGroup(g);
        }
    }
    for (const Group& g : last->autos) checkGroup(g);
}

// --- what the hero can reach -------------------------------------------------------------------------------
//
// The hero walks in from x=0 under no control of the player until it touches the play scene's start
// trigger; from then on it walks and makes the five jumps: a jump, a held (full) jump, a double jump, a
// jump up through a platform and a drop down through one. The start trigger, the exit, every enemy that
// keeps to the ground and every item a room waits for must lie where those moves take the hero.

// The hero's body (its physics capsule) and how high it climbs: two full jumps, the air jump as high as
// the first with the game's tuning (every hero has at least two jumps).
constexpr float kHeroHalfWidth = 0.35f, kHeroHeight = 1.57f;
constexpr float kRoomLeftEdge = -0.5f;  // the inner face of the left wall
constexpr float kEps = 0.01f;
// The exit door's detector (ExitDoor, below), which the hero touches to leave: centred on the door, standing on y=0.
constexpr float kExitDetectorHalfWidth = 0.75f, kExitDetectorHeight = 3.0f;
// A support item's trigger, standing on the item's point.
constexpr float kItemHalfWidth = 0.7f, kItemHeight = 2.2f;

float MaxRise() {
    const GameConfigManager& config = GameConfigManager::getInstance();
    // The air jump adds its height scaled by the square of the ratio: a ratio of 1 doubles the
    // height of a single jump, a ratio of 0.5 gives 1.25 times that height.
    return config.CF_JUMP_HEIGHT * (1 + config.CF_SECOND_JUMP_HEIGH_RATIO * config.CF_SECOND_JUMP_HEIGH_RATIO);
}

// Something solid the hero cannot walk through. `line` is the statement that placed an object (none for
// the ground).
struct Solid {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Not owned: it points to the Line inside the map's trap or placed object. Null marks the
    // ground, which CheckReach never blames for blocking the way.
    const Line* line = nullptr;
    std::string what;
};

// A surface the hero can stand on; a one-way one (a platform) it jumps up through and drops down through.
struct Ledge {
    float x0 = 0, x1 = 0, y = 0;
    bool oneWay = false;
    // Move uses this to tell whether the hero fits beneath the ledge when it comes down from it.
    float under = 0;  // the bottom of what it is the top of
    std::string what;
};

struct Terrain {
    std::vector<Solid> solids;
    std::vector<Ledge> ledges;
    // Pairs of indices into ledges, so nothing in front of those ledges may be removed or
    // reordered once the pairs are stored.
    std::vector<std::pair<size_t, size_t>> rides;  // ledges a moving platform carries the hero between
};

// The fixed bodies of an object template placed at `at` with `scale` and `rotate` degrees: its box
// colliders on the ground and physics-object layers that no rigid body moves and that no shot breaks.
// Moving, falling and breakable things are left out: the hero can count on neither standing on them nor
// being stopped by them.
void TemplateBodies(const Json& object, engine::Vec2 origin, engine::Vec2 scale, float rotate, bool fixedAbove,
                    const Line& line, const std::string& what, Terrain& terrain) {
    // Component types that mark an object as something that moves, drops or breaks.
    static const std::set<std::string> kNotFixed{"MovableGround", "MovablePlatform", "BreakableBox", "WallBreakable",
                                                 "DestructBlock", "DropablePlatform", "IcePlatform"};
    constexpr int kGroundLayer = 1, kPhysicsObjectLayer = 7;
    // An inactive object is skipped with all its children. A template that could not be parsed is
    // no object either, so it adds no bodies.
    if (!object.is_object() || !object.value("active", true)) return;
    const Json position = object.value("position", Json::array({0, 0, 0}));
    const Json own = object.value("scale", Json::array({1, 1, 1}));
    // One angle, that of the placed template, is used at every depth.
    const float radians = rotate * 3.14159265f / 180;
    auto turn = [&](engine::Vec2 p) {
        return engine::Vec2(p.x * std::cos(radians) - p.y * std::sin(radians), p.x * std::sin(radians) + p.y * std::cos(radians));
    };
    // The position is scaled by what lies above it and then turned along with the parent. At scale
    // 2 and 90 degrees a child at (1, 0) ends up at (0, 2) from its parent.
    const engine::Vec2 local{position.size() > 0 ? position[0].get<float>() * scale.x : 0,
                             position.size() > 1 ? position[1].get<float>() * scale.y : 0};
    const engine::Vec2 at = origin + turn(local);
    const engine::Vec2 size{scale.x * (own.size() > 0 ? own[0].get<float>() : 1), scale.y * (own.size() > 1 ? own[1].get<float>() : 1)};
    // Inherited from above and only ever turned off here, so the parts of a moving or breakable
    // object are left out along with it.
    bool fixed = fixedAbove;
    const Json components = object.value("components", Json::array());
    for (const Json& c : components) {
        const std::string type = c.value("type", "");
        const Json fields = c.value("fields", Json::object());
        if (kNotFixed.count(type)) fixed = false;
        if (type == "Rigidbody2D" && fields.value("m_BodyType", 0) != static_cast<int>(engine::BodyType::Static)) fixed = false;
    }
    const int layer = object.value("layer", 0);
    if (fixed && (layer == kGroundLayer || layer == kPhysicsObjectLayer))
        for (const Json& c : components) {
            if (c.value("type", "") != "BoxCollider2D") continue;
            const Json fields = c.value("fields", Json::object());
            if (fields.value("m_IsTrigger", false)) continue;
            const Json box = fields.value("m_Size", Json::array({1, 1}));
            const Json offset = fields.value("m_Offset", Json::array({0, 0}));
            const engine::Vec2 half{box[0].get<float>() * size.x / 2, box[1].get<float>() * size.y / 2};
            const engine::Vec2 centre{offset[0].get<float>() * size.x, offset[1].get<float>() * size.y};
            // A turned box is replaced by the upright rectangle around its corners. A 2 by 1 box
            // turned by 90 degrees becomes 1 wide and 2 high; at 45 degrees the rectangle is
            // larger than the box itself.
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (float sx : {-1.f, 1.f})
                for (float sy : {-1.f, 1.f}) {
                    const engine::Vec2 corner = at + turn(centre + engine::Vec2(sx * half.x, sy * half.y));
                    x0 = std::min(x0, corner.x), x1 = std::max(x1, corner.x);
                    y0 = std::min(y0, corner.y), y1 = std::max(y1, corner.y);
                }
            // A one-way box never stops the hero sideways, so it is only a surface to stand on. A
            // solid one gets its surface later, in BuildTerrain.
            if (fields.value("m_OneWay", false))
                terrain.ledges.push_back({x0, x1, y1, true, y0, what});
            else
                terrain.solids.push_back({x0, x1, y0, y1, &line, what});
        }
    // Children are visited even when this object's layer adds nothing, as a plain parent often
    // only holds the parts that do.
    for (const Json& child : object.value("children", Json::array()))
        TemplateBodies(child, at, size, rotate, fixed, line, what, terrain);
}

Json ReadTemplate(const fs::path& assets, const std::string& path) {
    std::ifstream in(assets / (path + ".json"));
    return Json::parse(in, nullptr, false);
}

std::string Span(float x0, float x1) { return "x=" + Fmt(x0) + ".." + Fmt(x1); }

// Gathers everything the hero can stand on or bump into. Ground and template boxes are solids,
// platforms and moving platforms go straight to ledges, and solid tops are added at the end.
Terrain BuildTerrain(const Map& m, const fs::path& assets) {
    Terrain terrain;
    for (const Segment& s : m.grounds)
        terrain.solids.push_back({s.x0, s.x1, s.top - kGroundDepth, s.top, nullptr, "the ground " + Span(s.x0, s.x1)});
    for (const Segment& s : m.platforms)
        terrain.ledges.push_back({s.x0, s.x1, s.top, true, s.top - 0.24f, "the platform " + Span(s.x0, s.x1)});
    for (const Trap& t : m.traps) {
        const std::string name = TrapTypeName(static_cast<TrapType>(t.type));
        if (t.type == static_cast<int>(TrapType::MovablePlatform)) {
            // It carries the hero between its two ends.
            const float half = 1.5f * t.scale;
            terrain.ledges.push_back({t.x - half, t.x + half, t.y, false, t.y - 0.3f, "the MovablePlatform"});
            terrain.ledges.push_back({*t.x2 - half, *t.x2 + half, *t.y2, false, *t.y2 - 0.3f, "the MovablePlatform"});
            terrain.rides.push_back({terrain.ledges.size() - 2, terrain.ledges.size() - 1});
            continue;
        }
        // The trap's own template is read and placed just as the designer set it, so scale and
        // rotation change what it blocks.
        TemplateBodies(ReadTemplate(assets, "LevelDesign/Environment/Trap/" + TrapTemplateName(t.type)), {t.x, t.y},
                       {t.scale, t.scale}, t.rotate, true, t.line, "the " + name, terrain);
    }
    for (const Placed& p : m.placed)
        TemplateBodies(ReadTemplate(assets, p.path), {p.x, p.y}, {1, 1}, 0, true, p.line,
                       "the " + fs::path(p.path).filename().string(), terrain);
    // Every solid can be stood on. These tops come after the moving platforms' ledges on purpose:
    // CheckReach drops one of them to try the room without an object, and the indices held in
    // rides must not shift.
    for (const Solid& s : terrain.solids) terrain.ledges.push_back({s.x0, s.x1, s.y1, false, s.y0, s.what});
    return terrain;
}

// The stretches of a ledge where the hero can stand (its middle's positions), with what stands in the way
// cut out.
struct Piece {
    // x0 and x1 are where the hero's middle may be, not the edges of the surface. One ledge can
    // yield several pieces, or none.
    float x0 = 0, x1 = 0, y = 0;
    size_t ledge = 0;
};

// Whether the solid overlaps the standing hero's height. With feet at 0, a box whose underside is
// at 1.5 is in the way and one at 1.6 is not. The small margin keeps a solid from blocking the
// hero that stands on its own top.
bool BlocksBody(const Solid& s, float feet) { return s.y0 < feet + kHeroHeight - kEps && s.y1 > feet + kEps; }

std::vector<Piece> Pieces(const Terrain& terrain, float width) {
    std::vector<Piece> pieces;
    for (size_t i = 0; i < terrain.ledges.size(); ++i) {
        const Ledge& l = terrain.ledges[i];
        // Begins with the whole ledge, limited to where the hero's body fits between the side
        // walls: its middle can come no closer than 0.35 to either.
        std::vector<std::pair<float, float>> open{{std::max(l.x0, kRoomLeftEdge + kHeroHalfWidth), std::min(l.x1, width - kHeroHalfWidth)}};
        for (const Solid& s : terrain.solids) {
            if (!BlocksBody(s, l.y)) continue;
            std::vector<std::pair<float, float>> next;
            for (auto [a, b] : open) {
                // Widened by half the hero, as the stretch is measured at its middle. On a ledge
                // 0..20, a box at 8..10 cuts out 7.65..10.35 and leaves two pieces, 0..7.65 and
                // 10.35..20. A box over one end shortens the stretch, and one over all of it
                // leaves nothing.
                const float cut0 = s.x0 - kHeroHalfWidth, cut1 = s.x1 + kHeroHalfWidth;
                if (cut1 <= a || cut0 >= b) {
                    next.push_back({a, b});
                    continue;
                }
                if (cut0 > a) next.push_back({a, cut0});
                if (cut1 < b) next.push_back({cut1, b});
            }
            open = std::move(next);
        }
        for (auto [a, b] : open)
            if (b >= a) pieces.push_back({a, b, l.y, i});
    }
    return pieces;
}

// One move from piece a to piece b: a walk, a jump or a fall across at most a jump's width, up at most two
// full jumps; never up through a solid from below nor down through one from above; never straight
// through a wall taller than the jump.
bool Move(const Terrain& terrain, const Piece& a, const Piece& b, float rise) {
    const Ledge& from = terrain.ledges[a.ledge];
    const Ledge& to = terrain.ledges[b.ledge];
    // Zero when the spans overlap, whichever piece is on the left. Around a box 2 wide the gap
    // between the pieces is 2.7, since both sides were cut by half the hero; a box wider than
    // about 3.3 must be crossed by standing on it.
    const float gap = std::max({0.f, b.x0 - a.x1, a.x0 - b.x1});
    const float dy = b.y - a.y;
    // Only the climb is limited. A fall may be of any depth, which is why moves are not the same
    // in both directions.
    if (gap > kMaxJumpGap || dy > rise) return false;
    if (gap <= kEps) {
        const bool aInsideB = a.x0 >= b.x0 - kEps && a.x1 <= b.x1 + kEps;
        const bool bInsideA = b.x0 >= a.x0 - kEps && b.x1 <= a.x1 + kEps;
        // When a lies wholly beneath a solid b, no edge of b can be climbed from there. If a
        // sticks out past b on either side, the hero goes up around that edge.
        if (dy > kEps && !to.oneWay && aInsideB) return false;
        // The reverse case: b lies wholly below a's span. With a's underside at 2 and b at 0 the
        // hero's 1.57 fits in between and the move stands; with the underside at 1 it does not.
        if (dy < -kEps && !from.oneWay && bInsideA && b.y + kHeroHeight > from.under) return false;
        return true;
    }
    // The space between the two pieces: for a at 0..10 and b at 13..20 it runs from 10 to 13. A
    // solid in it stops the move only if its top is higher than the hero can rise from a and its
    // underside is too low to pass beneath.
    const float left = std::min(a.x1, b.x1), right = std::max(a.x0, b.x0);
    for (const Solid& s : terrain.solids)
        if (s.x1 > left + kEps && s.x0 < right - kEps && s.y0 < std::max(a.y, b.y) + kHeroHeight && s.y1 > a.y + rise)
            return false;
    return true;
}

// The result of Explore. The entries of reached match pieces by index, and each piece names its
// ledge by index, so the three lists belong together and must not be changed apart.
struct Reach {
    Terrain terrain;
    std::vector<Piece> pieces;
    std::vector<bool> reached;
    float rise = 0;
};

// The pieces the hero reaches from the ones it walked in on.
void Spread(Reach& reach, std::vector<size_t> start) {
    // A flood fill: start serves as the stack of pieces still to be looked at. A piece is marked
    // before it is pushed, so it goes in only once more and the loop ends.
    reach.reached.assign(reach.pieces.size(), false);
    for (size_t i : start) reach.reached[i] = true;
    while (!start.empty()) {
        const size_t i = start.back();
        start.pop_back();
        const Piece& a = reach.pieces[i];
        for (size_t j = 0; j < reach.pieces.size(); ++j) {
            if (reach.reached[j]) continue;
            const Piece& b = reach.pieces[j];
            // A ride joins its two ledges both ways, whatever the distance or height between them,
            // which Move on its own would often refuse.
            bool ok = Move(reach.terrain, a, b, reach.rise);
            for (auto [p, q] : reach.terrain.rides)
                ok = ok || (a.ledge == p && b.ledge == q) || (a.ledge == q && b.ledge == p);
            if (!ok) continue;
            reach.reached[j] = true;
            start.push_back(j);
        }
    }
}

// The play scene's start trigger (a box on its story-mode object) as the x span it covers.
std::pair<float, float> StartTrigger(const fs::path& assets) {
    // Read from the scene itself, so moving the trigger there changes what the check asks for.
    // Only x is taken, from the first box on the object. Failing here names the scene and not a
    // description, as no statement is to blame.
    const std::string file = "Scenes/StoryMode.json";
    std::ifstream in(assets / file);
    const Json scene = Json::parse(in, nullptr, false);
    if (scene.is_object())
        for (const Json& object : scene.value("objects", Json::array())) {
            const Json components = object.value("components", Json::array());
            const bool play = std::any_of(components.begin(), components.end(),
                                          [](const Json& c) { return c.value("type", "") == "SceneStoryMode"; });
            if (!play) continue;
            for (const Json& c : components) {
                if (c.value("type", "") != "BoxCollider2D") continue;
                const Json f = c.value("fields", Json::object());
                const float x = object.value("position", Json::array({0, 0, 0}))[0].get<float>() +
                                f.value("m_Offset", Json::array({0, 0}))[0].get<float>();
                const float half = f.value("m_Size", Json::array({1, 1}))[0].get<float>() / 2;
                return {x - half, x + half};
            }
        }
    throw Failure((assets / file).string() + ": the play scene's start trigger (a box on the SceneStoryMode object) cannot be read");
}

// Before the room starts the hero only walks right: from the floor under x=0 it must come to the start
// trigger without a step up or an object in its way, and without a hole (falling onto lower ground is
// fine). The pieces it walked are where its moves start.
std::vector<size_t> WalkIn(const Map& m, const Reach& reach, const std::pair<float, float>& trigger) {
    // Finds the highest piece under x that lies lower than "below", or nothing over a hole.
    auto floorAt = [&](float x, float below) -> std::optional<size_t> {
        std::optional<size_t> best;
        for (size_t i = 0; i < reach.pieces.size(); ++i) {
            const Piece& p = reach.pieces[i];
            if (p.x0 - kEps <= x && x <= p.x1 + kEps && p.y < below && (!best || p.y > reach.pieces[*best].y)) best = i;
        }
        return best;
    };
    const std::string where = m.name + ": the hero walks in from x=" + Fmt(kHeroSpawnX) + " and cannot reach the start trigger at x=" +
                              Fmt((trigger.first + trigger.second) / 2) + " (it only walks until the room starts): ";
    // Only a floor lower than 0.5 counts, so a platform above the entrance is not taken for the
    // ground the hero starts on.
    std::optional<size_t> at = floorAt(kHeroSpawnX, kHeroSpawnX + 0.5f);
    if (!at) Fail(m.line, where + "no ground under it");
    std::vector<size_t> walked{*at};
    // The hero's front edge touches the trigger half a body before its middle does. For a trigger
    // that begins at x=3, a piece reaching 2.65 is enough.
    while (reach.pieces[*at].x1 < trigger.first - kHeroHalfWidth) {
        const Piece& p = reach.pieces[*at];
        // Looks for the solid that cut this piece short: it begins within half a body of the
        // piece's end and goes on beyond it. Without this the message would speak of ground ending
        // where in truth something stands on it.
        for (const Solid& s : reach.terrain.solids)
            if (BlocksBody(s, p.y) && s.x0 <= p.x1 + kHeroHalfWidth + kEps && s.x1 > p.x1)
                Fail(s.line ? *s.line : m.line, where + Fmt(s.y1 - p.y) + " high, " + s.what + " stands in its way at x=" + Fmt(s.x0));
        // Looks just past the end and strictly lower down. Every step therefore goes downward,
        // which also makes the loop end. p still refers to the piece just left, so the message can
        // name where it ended.
        at = floorAt(p.x1 + 2 * kEps, p.y - kEps);
        if (!at) Fail(m.line, where + "the ground ends at x=" + Fmt(p.x1));
        walked.push_back(*at);
    }
    return walked;
}

// Whether the hero can touch a box standing at x (half width `half`) from y to y + height: from a piece
// of the highest surface under the box, within the box's reach sideways and low enough to jump to it.
bool Touches(const Reach& reach, float x, float half, float y, float height) {
    // The surface the box stands over. It may be up to 0.5 above the box's base: for a box at
    // y=0.2, a floor at 0.6 counts and a platform at 3 does not.
    std::optional<size_t> under;
    for (size_t i = 0; i < reach.terrain.ledges.size(); ++i) {
        const Ledge& l = reach.terrain.ledges[i];
        if (l.x0 - kEps <= x && x <= l.x1 + kEps && l.y <= y + 0.5f && (!under || l.y > reach.terrain.ledges[*under].y))
            under = i;
    }
    for (size_t i = 0; i < reach.pieces.size(); ++i) {
        const Piece& p = reach.pieces[i];
        // Only pieces on that surface, or at the same height as it, are considered. So a reached
        // platform high above the box does not make it reachable when the floor under it is not.
        // With no surface under the box, any reached piece may do.
        if (!reach.reached[i] || (under && p.ledge != *under && std::abs(p.y - reach.terrain.ledges[*under].y) > kEps)) continue;
        // The hero's body has to meet the box sideways. For an exit at x=30 the detector begins at
        // 29.25: a piece ending at 29 gets the body to 29.35 and passes, while one ending at 28
        // does not.
        if (p.x1 + kHeroHalfWidth < x - half || p.x0 - kHeroHalfWidth > x + half) continue;
        // The feet must be below the top of the box, and the head at the top of the jump above its
        // base.
        if (p.y < y + height && p.y + reach.rise + kHeroHeight > y) return true;
    }
    return false;
}

// Used for the message alone, to show the designer where the way stops.
float FurthestReached(const Reach& reach) {
    float furthest = 0;
    for (size_t i = 0; i < reach.pieces.size(); ++i)
        if (reach.reached[i]) furthest = std::max(furthest, reach.pieces[i].x1);
    return furthest;
}

// The order matters: Pieces needs the terrain, WalkIn needs the pieces, and Spread needs both of
// them and the rise. The terrain is taken by value so that CheckReach can try altered ones. WalkIn
// throws if the hero cannot get to the start trigger.
Reach Explore(const Map& m, Terrain terrain, const std::pair<float, float>& trigger) {
    Reach reach;
    reach.terrain = std::move(terrain);
    reach.rise = MaxRise();
    reach.pieces = Pieces(reach.terrain, m.width);
    Spread(reach, WalkIn(m, reach, trigger));
    return reach;
}

bool ExitTouched(const Reach& reach, float exitX) {
    return Touches(reach, exitX, kExitDetectorHalfWidth, 0, kExitDetectorHeight);
}

// Whether an item kind ever shows: the kinds' own show checks answer (the advert chest, the black market
// and the hidden chest are switched off by theirs, so they are hidden at once and never finish).
bool ItemShows(int type) {
    switch (static_cast<ItemSupportType>(type)) {
        case ItemSupportType::Angel: return ItemAngelController().CheckCanShow();
        case ItemSupportType::ChestAd: return ItemChestAdController().CheckCanShow();
        case ItemSupportType::BlackMarket: return ItemBlackMarket().CheckCanShow();
        case ItemSupportType::HiddenChest: return ItemHiddenChest().CheckCanShow();
    }
    return false;
}

// Kinds that fly come to the hero wherever they appear; the others keep to what they land on.
bool KeepsToGround(const fs::path& assets, const std::string& kind) {
    static std::map<std::string, std::string> moves;
    if (moves.empty()) {
        std::ifstream in(assets / "db" / "DBEnemy.json");
        Json rows = Json::parse(in, nullptr, false);
        if (rows.is_array())
            for (const Json& row : rows)
                if (row.contains("name_code") && row["name_code"].is_string() && row.contains("move_type") && row["move_type"].is_string())
                    moves[row["name_code"].get<std::string>()] = row["move_type"].get<std::string>();
    }
    static const std::set<std::string> kAirborne{"Fly45", "FlyChase", "Float", "Tele"};
    auto it = moves.find(kind);
    // A kind with no known way of moving counts as keeping to the ground, so it is the stricter
    // test that applies.
    return it == moves.end() || !kAirborne.count(it->second);
}

// Adds up the enemies, not the groups: two groups of 3 and an auto group of 2 make 8.
int RoomTotal(const Zone& z) {
    int total = 0;
    for (const Wave& wave : z.waves)
        for (const Subwave& s : wave.subwaves)
            for (const Group& g : s.groups) total += g.count;
    for (const Group& g : z.autos) total += g.count;
    return total;
}

// Tests the map by playing through the hero's moves. It expects that Check has passed, since it
// reads the exit without asking. The exit comes first, then the enemies of the last zone, and, in
// rooms without enemies, the items.
void CheckReach(const Map& m, const fs::path& assets) {
    const std::pair<float, float> trigger = StartTrigger(assets);
    const Terrain terrain = BuildTerrain(m, assets);
    const Reach reach = Explore(m, terrain, trigger);
    const float exitX = *m.exitX;
    if (!ExitTouched(reach, exitX)) {
        // An object the hero could pass were it not there is what blocks the way.
        for (size_t i = 0; i < terrain.solids.size(); ++i) {
            const Solid& s = terrain.solids[i];
            if (!s.line) continue;
            // The room is tried again with this one object gone. The first object whose removal
            // opens the way gets the blame; if several block it together, none does and the
            // general message below is used.
            Terrain without = terrain;
            without.solids.erase(without.solids.begin() + static_cast<long>(i));
            // The top of the removed solid has to go as well, or the hero could still stand on
            // something that is no longer there.
            without.ledges.clear();
            for (const Ledge& l : terrain.ledges)
                if (!(l.x0 == s.x0 && l.x1 == s.x1 && l.y == s.y1 && !l.oneWay)) without.ledges.push_back(l);
            if (!ExitTouched(Explore(m, without, trigger), exitX)) continue;
            Fail(*s.line, m.name + ": " + s.what + " at x=" + Fmt(s.x0) + ".." + Fmt(s.x1) + " blocks the way to the exit: " +
                              Fmt(s.y1 - s.y0) + " high, it cannot be broken and the hero can neither jump over it (two jumps rise " +
                              Fmt(reach.rise) + ") nor pass under it");
        }
        Fail(m.line, m.name + ": the exit at x=" + Fmt(exitX) + " cannot be reached by walking and the five jumps (the hero gets no further than x=" +
                         Fmt(FurthestReached(reach)) + ")");
    }
    const Zone* last = LastZone(m);
    const int total = last ? RoomTotal(*last) : 0;
    if (last) {
        auto checkGroup = [&](const Group& g) {
            // Flyers are let through, and the others are judged by the group's spawn point, as a
            // box 1 wide and 1 high.
            if (!KeepsToGround(assets, g.kind) || Touches(reach, g.x, 0.5f, g.y, 1)) return;
            Fail(g.line, m.name + ": enemies at x=" + Fmt(g.x) + ", y=" + Fmt(g.y) +
                             " stand where the hero cannot reach by walking and the five jumps; they can never be killed, so the room's total of " +
                             std::to_string(total) + " can never be reached");
        };
        for (const Wave& wave : last->waves)
            for (const Subwave& s : wave.subwaves)
                for (const Group& g : s.groups) checkGroup(g);
        for (const Group& g : last->autos) checkGroup(g);
    }
    // With no enemy to fight (and not a start room, which clears on arrival) the room clears when its
    // items finish; an item finishes only once it has shown and the hero has touched it.
    if (total > 0 || m.items.empty() || m.bucket == LevelBucket::Start) return;
    const bool anyShows = std::any_of(m.items.begin(), m.items.end(), [](const Item& item) { return ItemShows(item.type); });
    if (!anyShows) {
        const Item& first = m.items.front();
        const std::string kind = ItemSupportTypeName(static_cast<ItemSupportType>(first.type));
        Fail(first.line, m.name + ": the room has no enemies, so it clears when its items finish; " + kind +
                             " never shows (it is hidden at once) and never finishes, so the room never clears (add an item that shows, such as Angel, or enemies)");
    }
    for (const Item& item : m.items)
        if (ItemShows(item.type) && !Touches(reach, item.x, kItemHalfWidth, item.y, kItemHeight))
            Fail(item.line, m.name + ": the room clears when its items finish, and the " +
                                ItemSupportTypeName(static_cast<ItemSupportType>(item.type)) + " at x=" + Fmt(item.x) + ", y=" + Fmt(item.y) +
                                " cannot be reached by walking and the five jumps, so the room never clears");
}

// --- writing ---------------------------------------------------------------------------------------------

Json Box(const std::string& name, const std::string& tag, int layer, float cx, float cy, float w, float h,
         const std::string& sprite, int order, bool trigger = false) {
    // Builds one rectangle of the map, centred on cx, cy. The sprite, if there is one, is always
    // component 0 and the collider follows it; ExitDoor and the platforms in MapTemplate reach in
    // by these indices. Without a sprite the collider is component 0.
    Json obj{{"name", name}, {"tag", tag}, {"layer", layer}, {"position", {cx, cy, 0}}};
    Json components = Json::array();
    if (!sprite.empty()) {
        // The object is scaled and its collider stays 1.28 square, so the two multiply back to w
        // by h: for w=12.8 the scale is 10. Repeating the texture by the same number keeps it from
        // being stretched along the width.
        const float tiles = w / 1.28f;
        obj["scale"] = {tiles, h / 1.28f, 1};
        components.push_back({{"type", "SpriteRenderer"},
                              {"fields", {{"sprite", sprite}, {"sortingOrder", order}, {"textureScale", {tiles, 1}}}}});
        components.push_back({{"type", "BoxCollider2D"}, {"fields", {{"m_Size", {1.28, 1.28}}, {"m_IsTrigger", trigger}}}});
    } else {
        // With nothing to draw, the object is left unscaled and the collider carries the size
        // itself.
        components.push_back({{"type", "BoxCollider2D"}, {"fields", {{"m_Size", {w, h}}, {"m_IsTrigger", trigger}}}});
    }
    obj["components"] = components;
    return obj;
}

std::string GroupJson(const Group& g, const Zone& z) {
    EnemyGroupModel record;
    // A boss group spawns its boss by class; its enemy class is None.
    record.m_EnemyClass = static_cast<int32_t>(g.bossClass != 0 ? EnemyNameCode::None : ParseEnemyNameCode(g.kind));
    record.m_BossClass = g.bossClass;
    record.m_Direct = g.direct;
    record.m_DelayTime = g.delay;
    record.m_NumberEnemy = g.count;
    record.m_DeltaTime = g.gap;
    // Stored relative to the zone: a group at x=26 in a zone at x=20 gets 6. The height needs no
    // such step because RoomJson places every zone at y=0.
    record.m_PositionSpawn = {g.x - z.x, g.y, 0};
    record.m_ScaleHP = g.hp;
    record.m_ScaleDam = g.dam;
    record.m_ScaleSpeed = g.speed;
    record.AUTO_SPAWN = g.autoSpawn;
    record.NEED_WARNING = g.warn;
    return record.ConvertToJSON().dump();
}

// Fills the game's own room record and lets it write itself, so the text has the shape the game
// reads. Groups and traps take a detour through JSON text and ParseData before they are stored.
std::string RoomJson(const Map& m) {
    RoomModel room;
    room.m_WorldID = m.world;
    room.m_RoomNumber = m.room;
    room.m_LevelBucket = m.bucket;
    room.m_TowerBucket = m.bucket;
    room.m_FileName = m.name;
    // One path even for the tutorial's maps, which are written to two folders: both copies name
    // the first.
    room.m_FilePath = m.folders.front();
    room.m_IsFixedCam = m.fixedCam;
    room.m_PlayType = m.jetRace ? PlayType::JetRace : PlayType::Normal;
    const Zone* last = LastZone(m);
    for (const Zone& z : m.zones) {
        auto zone = std::make_shared<EnemyZoneModel>();
        zone->Normalize();
        zone->m_ZoneType = static_cast<ZoneType>(z.type);
        zone->m_TutNameCode = z.tut;
        // Compared by address, so exactly one zone gets the mark even if two are alike.
        zone->IS_LAST_ZONE = &z == last;
        zone->IS_END_LESS = z.endless;
        zone->m_CamProps->m_CameraWidth = z.cam;
        zone->m_CamProps->m_RatioX = kCameraRatioX;
        zone->m_CamProps->m_RatioY = 0.35f;
        zone->m_Pos = {z.x, 0, 0};
        zone->m_TriggerH = TriggerHalfWidth(z);
        zone->m_TriggerV = z.cam * 0.28125f;
        for (const Wave& w : z.waves) {
            auto wave = std::make_shared<EnemyWaveModel>();
            for (const Subwave& s : w.subwaves) {
                auto subwave = std::make_shared<EnemySubwaveModel>();
                subwave->m_DelayTime = s.delay;
                for (const Group& g : s.groups) {
                    auto group = std::make_shared<EnemyGroupModel>();
                    group->ParseData(GroupJson(g, z));
                    subwave->m_ListGroupData.push_back(group);
                }
                wave->m_ListSubwaveData.push_back(subwave);
            }
            zone->m_ListWaveData.push_back(wave);
        }
        for (const Group& g : z.autos) {
            auto group = std::make_shared<EnemyGroupModel>();
            group->ParseData(GroupJson(g, z));
            zone->m_ListEnemiesAutoSpawn.push_back(group);
        }
        room.m_ListZoneData.push_back(zone);
    }
    for (const Trap& t : m.traps) {
        TrapController::TrapModel record;
        record.m_Position = {t.x, t.y};
        record.m_Scale = {t.scale, t.scale};
        record.m_Rotation = t.rotate;
        record.m_TrapType = static_cast<TrapType>(t.type);
        if (t.isStatic) record.m_DataExtend = R"({"is_static":true})";
        if (t.height) record.m_DataExtend = nlohmann::json{{"height", *t.height}}.dump();
        // The range and the path of a platform go into the trap's JSON as keys of their own, and
        // ParseData then builds the stored model from that. x1 and y1 repeat the trap's own place
        // as the start of the path.
        Json j = record.ToJSON();
        if (t.range) j["range"] = *t.range;
        if (t.x2) {
            j["x1"] = t.x;
            j["y1"] = t.y;
            j["x2"] = *t.x2;
            j["y2"] = *t.y2;
        }
        auto parsed = std::make_shared<TrapController::TrapModel>();
        parsed->ParseData(j.dump());
        room.m_ListTrapData.push_back(parsed);
    }
    for (const Item& item : m.items) {
        auto entry = std::make_shared<ItemSupportModel>();
        entry->m_Type = static_cast<ItemSupportType>(item.type);
        entry->m_Pos_x = item.x;
        entry->m_Pos_y = item.y;
        entry->ParseData(entry->ToJSON().dump());
        room.m_ListItemsData.push_back(entry);
    }
    return room.ConvertToJSON(false).dump();
}

// A reference inside a copied template names a path from the template's root; in the map it starts at
// the copy: every field text that names the root ("") or one of its objects gets the copy's path first.
bool HasPath(const Json& object, const std::string& path) {
    // Follows the path one name at a time through the children. For "Gate/Frame" it looks for a
    // child Gate that has a child Frame. If a sibling of the same name lacks the rest, the next
    // one is tried.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    if (!object.contains("children")) return false;
    for (const Json& child : object["children"]) {
        if (child.value("name", "") != head) continue;
        if (slash == std::string::npos) return true;
        if (HasPath(child, path.substr(slash + 1))) return true;
    }
    return false;
}

void Reroot(Json& value, const Json& root, const std::string& prefix) {
    if (value.is_string()) {
        // In a copy named Saw_2, the text "Blade/Tip" becomes "Saw_2/Blade/Tip" if the template
        // has such an object, and stays as it is if not. Arrays are gone through element by
        // element; numbers, flags and nested objects are left alone.
        const std::string text = value.get<std::string>();
        if (text.empty() || text == ".")
            value = prefix;
        else if (HasPath(root, text))
            value = prefix + "/" + text;
    } else if (value.is_array()) {
        for (Json& element : value) Reroot(element, root, prefix);
    }
}

void RerootObject(Json& object, const Json& root, const std::string& prefix) {
    // Walks the whole copy, but every path is still looked up from the template's root, whatever
    // the depth of the component that holds it.
    if (object.contains("components"))
        for (Json& component : object["components"])
            if (component.contains("fields"))
                for (auto& [key, field] : component["fields"].items()) Reroot(field, root, prefix);
    if (object.contains("children"))
        for (Json& child : object["children"]) RerootObject(child, root, prefix);
}

Json PlacedObject(const Placed& p, const fs::path& assets, int index) {
    std::ifstream in(assets / (p.path + ".json"));
    Json object = Json::parse(in, nullptr, false);
    if (!object.is_object()) Fail(p.line, "template \"" + p.path + "\" is not a JSON object");
    // The index counts all placed objects of the map, so two copies of one template get different
    // names. The rewritten paths depend on that, as they find objects by name.
    const std::string name = object.value("name", fs::path(p.path).filename().string()) + "_" + std::to_string(index);
    // A second copy to look paths up in, so that searching and rewriting do not work on the same
    // value.
    const Json root = object;
    RerootObject(object, root, name);
    object["name"] = name;
    object["position"] = {p.x, p.y, 0};
    return object;
}

Json ExitDoor(float x) {
    // The paths assume that the door hangs directly under the map's root by this name, and the
    // controller in MapTemplate names it as well.
    Json door = {{"name", "ExitDoor"}, {"position", {x, 0, 0}},
                 {"components", {{{"type", "TriggerZoneComplete"},
                                  // Object paths in a template start at its root, the map.
                                  {"fields", {{"m_ColliderDetect", "ExitDoor/Detector"},
                                              {"m_HeroWall", "ExitDoor/HeroWall"},
                                              {"m_GateHolder", "ExitDoor/Gate"}}}}}}};
    // The order of the children is relied on below, where 0 is the gate and 2 the hero wall. The
    // detector, 1.5 wide and 3 high and centred at 1.5, must stay in step with
    // kExitDetectorHalfWidth and kExitDetectorHeight, or the reach check would test another box
    // than the game.
    door["children"] = Json::array({
        {{"name", "Gate"}, {"position", {0, 0, 0}},
         {"children", Json::array({Box("Frame", "Untagged", 0, 0, 2.2f, 2.4f, 4.4f, "Sprites/Level/wall", 4)})}},
        {{"name", "Detector"}, {"layer", 3}, {"position", {0, 1.5f, 0}},
         {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"m_Size", {1.5, 3}}, {"m_IsTrigger", true}}}},
                         {{"type", "ColliderDetector"}, {"fields", {{"m_BoxCollider", "ExitDoor/Detector"}}}}}}},
        Box("HeroWall", "Untagged", 10, -1.2f, 3, 0.6f, 6, "Sprites/Level/platform", 7),
    });
    // The frame is only drawn: the hero walks through the open gate, never onto it.
    door["children"][0]["children"][0]["components"].erase(1);
    // The closed door panel is what the player sees blocking the way; it disappears when the door opens.
    door["children"][2]["components"][0]["fields"]["color"] = "#C0392BFF";
    return door;
}

// The tutorial volumes under "TutTriggers" (the play scene shows them on a tutorial run) and the hint
// volumes under "TipTriggers".
Json VolumeParent(const Map& m, bool tips) {
    const std::string parent = tips ? "TipTriggers" : "TutTriggers";
    Json children = Json::array();
    std::map<std::string, int> used;
    for (const Volume& v : m.volumes) {
        if (v.tip != tips) continue;
        std::string name = tips ? "TipTrigger_" + v.tipCode
                                : "Tut_" + TutCodeName(v.code) + "_" + (v.start ? "StartTut" : "EndTut");
        // Volumes find their collider by path, so names must differ. The second volume of the same
        // name gets "_2", the third "_3".
        if (++used[name] > 1) name += "_" + std::to_string(used[name]);
        // Box wants the centre, while a volume's y is its foot, hence the half height.
        Json box = Box(name, "Untagged", 0, v.x, v.y + v.h / 2, v.w, v.h, "", 0, true);
        const std::string self = parent + "/" + name;
        Json fields = tips ? Json{{"m_TipCode", v.tipCode}, {"m_Collider", self}, {"m_TimeShow", v.time},
                                  {"FORCE_SHOW", v.force}}
                           : Json{{"m_TutCode", static_cast<int>(v.code)},
                                  {"m_TriggerPhase", static_cast<int>(v.start ? TriggerPhase::StartTut : TriggerPhase::EndTut)},
                                  {"m_Collider", self},
                                  {"m_DelayTime", v.delay},
                                  {"CAN_LOOP", v.loop},
                                  {"m_IsLockControl", v.lock}};
        box["components"].push_back({{"type", tips ? "TipTrigger" : "TutTrigger"}, {"fields", fields}});
        children.push_back(box);
    }
    return {{"name", parent}, {"position", {0, 0, 0}}, {"children", children}};
}

bool HasVolumes(const Map& m, bool tips) {
    return std::any_of(m.volumes.begin(), m.volumes.end(), [tips](const Volume& v) { return v.tip == tips; });
}

// Puts the whole map together as one template: scenery and bounds as children, the controller with
// the room data on the root. The controller finds its parts by name, so a child renamed here must
// be renamed in the controller's fields too.
Json MapTemplate(const Map& m, const fs::path& assets) {
    Json children = Json::array();
    children.push_back({{"name", "Zones"}, {"position", {0, 0, 0}}});
    if (!m.traps.empty()) children.push_back({{"name", "Trap"}, {"position", {0, 0, 0}}});
    int placedIndex = 0;
    for (const Placed& p : m.placed) children.push_back(PlacedObject(p, assets, ++placedIndex));
    int i = 0;
    for (const Segment& s : m.grounds) {
        // The centre lies half the depth below the surface, so that the upper edge comes out at
        // top.
        Json g = Box("Ground_" + std::to_string(++i), "Ground", 1, (s.x0 + s.x1) / 2, s.top - kGroundDepth / 2,
                     s.x1 - s.x0, kGroundDepth, "Sprites/Level/ground_tile", 5);
        g["components"].push_back({{"type", "PlatformController"}, {"fields", {{"m_PlatformType", 0}}}});
        children.push_back(g);
    }
    i = 0;
    for (const Segment& s : m.platforms) {
        Json p = Box("Platform_" + std::to_string(++i), "Platform", 2, (s.x0 + s.x1) / 2, s.top - 0.12f, s.x1 - s.x0,
                     0.24f, "Sprites/Level/platform", 6);
        // Box would squash the sprite to the platform's height. The platform keeps its full height
        // scale of 1, and the collider, component 1, takes the 0.24 itself. Replacing its fields
        // also sets the one-way flag.
        p["scale"] = {(s.x1 - s.x0) / 1.28f, 1, 1};
        p["components"][1]["fields"] = {{"m_Size", {1.28, 0.24}}, {"m_OneWay", true}};
        p["components"].push_back({{"type", "PlatformController"}, {"fields", {{"m_PlatformType", 1}}}});
        children.push_back(p);
    }
    // The left wall stands clear of the hero's spawn point at x=0.
    children.push_back(Box("WallLeft", "Ground", 1, -1.5f, 10, 2, 24, "Sprites/Level/wall", 4));
    // Its inner face lies exactly at the room's width. The left wall covers -2.5..-0.5, which is
    // where kRoomLeftEdge comes from; the two must change together.
    children.push_back(Box("WallRight", "Ground", 1, m.width + 1, 10, 2, 24, "Sprites/Level/wall", 4));
    children.push_back(Box("WallTop", "Untagged", 11, m.width / 2, 22, m.width + 4, 2, "", 0));
    children.push_back(Box("WallBottom", "Untagged", 11, m.width / 2, -kGroundDepth - 1, m.width + 4, 2, "", 0));
    // A trigger covering y from -9 to -7, well below the ground, and 20 wider than the room on
    // both sides.
    Json dead = Box("DeadZone", "Untagged", 0, m.width / 2, -8, m.width + 40, 2, "", 0, true);
    dead["components"].push_back({{"type", "DeadZone"}, {"fields", Json::object()}});
    children.push_back(dead);
    children.push_back(ExitDoor(*m.exitX));
    i = 0;
    for (float x : m.respawns) {
        Json r = Box("RespawnPoint_" + std::to_string(++i), "Untagged", 10, x, 1.5f, 1, 3, "", 0, true);
        r["components"].push_back({{"type", "RespawnPoint"}, {"fields", Json::object()}});
        children.push_back(r);
    }
    if (!m.markers.empty()) {
        Json manager = {{"name", "PosTriggers"}, {"components", {{{"type", "PosTriggerManager"}, {"fields", Json::object()}}}}};
        Json markers = Json::array();
        // Markers are numbered from left to right, whatever their order in the description:
        // markers at 30 and 12 become PosTrigger_1 at 12 and PosTrigger_2 at 30. Sorted in a copy
        // since the map is read-only here.
        std::vector<float> xs = m.markers;
        std::sort(xs.begin(), xs.end());
        i = 0;
        for (float x : xs) {
            Json mk = Box("PosTrigger_" + std::to_string(++i), "Untagged", 0, x, 2, 1, 6, "", 0, true);
            mk["components"].push_back({{"type", "PosTrigger"}, {"fields", {{"m_Number", i}, {"m_Collider", "PosTriggers/" + mk["name"].get<std::string>()}}}});
            markers.push_back(mk);
        }
        manager["children"] = markers;
        children.push_back(manager);
    }
    // Each parent is added only if the map has volumes of its kind, the tutorial's before the
    // hints'.
    for (bool tips : {false, true})
        if (HasVolumes(m, tips)) children.push_back(VolumeParent(m, tips));
    // The room record goes in as JSON text inside a field, not as nested JSON.
    Json controller = {{"type", "MissionStoryModeController"},
                       {"fields",
                        {{"m_TriggerZoneComplete", "ExitDoor"},
                         {"m_WallLeft", "WallLeft"},
                         {"m_WallRight", "WallRight"},
                         {"m_WallTop", "WallTop"},
                         {"m_WallBottom", "WallBottom"},
                         {"m_ZoneParent", "Zones"},
                         {"m_EnemyData", RoomJson(m)},
                         {"m_WorldID", m.world},
                         {"m_RoomNumber", m.room},
                         {"m_LevelBucket", static_cast<int>(m.bucket)},
                         {"m_IsFixedCam", m.fixedCam}}}};
    if (m.jetRace) controller["fields"]["m_PlayType"] = static_cast<int>(PlayType::JetRace);
    // Written under the same condition as the "Trap" child above, so the name leads to an object
    // whenever it is given.
    if (!m.traps.empty()) {
        controller["fields"]["GEN_TRAP"] = true;
        controller["fields"]["m_TrapParent"] = "Trap";
    }
    // The array is spelled out because bare braces around a single value may be taken for a copy
    // of that value instead of a list of one.
    return {{"name", m.name}, {"components", Json::array({controller})}, {"children", children}};
}

// Folds the finer buckets into the seven lists of an act table. Null means the bucket has no list:
// such a map still gets its own file, but no entry.
const char* ActBucketKey(LevelBucket b) {
    switch (b) {
        case LevelBucket::Start: return "StartBucket";
        case LevelBucket::A: case LevelBucket::AEasy: return "ABucket";
        case LevelBucket::B: case LevelBucket::BEasy: return "BBucket";
        case LevelBucket::C: case LevelBucket::CEasy: case LevelBucket::D: return "CBucket";
        case LevelBucket::Chest: case LevelBucket::AChest: case LevelBucket::BChest: case LevelBucket::CChest: return "ChessBucket";
        case LevelBucket::Boss: case LevelBucket::ABoss: case LevelBucket::BBoss: case LevelBucket::CBoss: return "BossBucket";
        case LevelBucket::Angel: return "AngelBucket";
        default: return nullptr;
    }
}

// All seven lists are created first, so a table has every key even where no map falls into it.
// Entries keep the order of the maps passed in.
Json ActTable(const std::vector<Map>& maps, int act) {
    Json table = Json::object();
    for (const char* key : {"StartBucket", "ABucket", "BBucket", "CBucket", "ChessBucket", "BossBucket", "AngelBucket"})
        table[key] = {{"_RoomModels", Json::array()}};
    for (const Map& m : maps) {
        if (m.table != act) continue;
        const char* key = ActBucketKey(m.bucket);
        if (!key) continue;
        // An entry belongs to the act of its table, the tower's own maps too.
        RoomModel room;
        room.m_WorldID = act;
        room.m_LevelBucket = m.bucket;
        room.m_TowerBucket = m.bucket;
        room.m_RoomNumber = m.room;
        room.m_FileName = m.name;
        room.m_FilePath = m.folders.front();
        room.m_PlayType = m.jetRace ? PlayType::JetRace : PlayType::Normal;
        // The record writes itself as plain json, which sorts its keys, while the table keeps
        // insertion order. Going through text turns one type into the other.
        nlohmann::json entry = room.ToJson();
        table[key]["_RoomModels"].push_back(Json::parse(entry.dump()));
    }
    return table;
}

// --- output ----------------------------------------------------------------------------------------------

struct Output {
    fs::path file;
    std::string text;
};

// Returns true when the file is up to date, either because it already was or because it has been
// handed over for writing. False comes only from check mode.
bool WriteOrCheck(const Output& out, bool check) {
    std::string existing;
    if (std::ifstream in(out.file); in) existing.assign(std::istreambuf_iterator<char>(in), {});
    // A missing file reads as no text, which never equals an output, as they all end in a newline.
    // A file that already matches is not touched, so its time stamp stays.
    if (existing == out.text) return true;
    if (check) {
        std::cerr << out.file.string() << ": out of date with its description (run build/tools/mapgen)\n";
        return false;
    }
    fs::create_directories(out.file.parent_path());
    std::ofstream(out.file) << out.text;
    return true;
}

}  // namespace

// Works in three stages: read and check every description, build all outputs in memory, then write
// or compare. A refusal in either of the first two returns before the first file is written.
int main(int argc, char** argv) {
    bool check = false;
    fs::path assets = GAME_ASSETS_DIR;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else files.emplace_back(arg);
    }
    if (files.empty())
        for (const auto& entry : fs::directory_iterator(assets / "Design" / "Maps"))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // Directory order differs between systems. Sorting gives the act tables the same order of
    // entries everywhere, which --check needs to compare text.
    std::sort(files.begin(), files.end());
    std::vector<Map> maps;
    try {
        for (const fs::path& file : files) {
            std::vector<Map> read = ReadDescription(file, assets);
            for (const Map& m : read) {
                // Check comes first, because CheckReach reads the exit without testing it.
                Check(m);
                CheckReach(m, assets);
            }
            maps.insert(maps.end(), read.begin(), read.end());
        }
    } catch (const Failure& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
    std::vector<Output> outputs;
    std::set<int> acts;
    for (const Map& m : maps) {
        std::string text;
        // Reading a placed template can still fail here, with its own message.
        try {
            text = MapTemplate(m, assets).dump(1) + "\n";
        } catch (const Failure& failure) {
            std::cerr << failure.what() << "\n";
            return 1;
        }
        for (const std::string& folder : m.folders) outputs.push_back({assets / (folder + "/" + m.name + ".json"), text});
        // Table 0 means the map is listed nowhere, so no such file is made.
        if (m.table > 0) acts.insert(m.table);
    }
    for (int act : acts)
        outputs.push_back({assets / ("LevelDesign/Level/Json/RoomList_" + std::to_string(act) + ".json"),
                           ActTable(maps, act).dump(1) + "\n"});
    bool ok = true;
    // The call stands before "&& ok" so that it runs for every output; the other way round, the
    // first stale file would keep the rest from being reported.
    for (const Output& out : outputs) ok = WriteOrCheck(out, check) && ok;
    if (!check) std::cout << "mapgen: " << maps.size() << " maps, " << outputs.size() << " files\n";
    return ok ? 0 : 1;
}
