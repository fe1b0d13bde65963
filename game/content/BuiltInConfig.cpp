/*
 * Builds hero, enemy, weapon and perk configurations from JSON files named by a resource path.
 * Each Load first has the file's outer shape checked, then makes a fresh model and lets a table of
 * named field readers fill it from the record object. A file that fails the outer check yields a
 * null configuration, while a bad or unknown field is only logged and the other fields are still
 * read. Enumerations given as text go through name parsers that answer nothing for an unknown
 * name, which the table turns into a logged error. The hero, weapon, gun and perk stat tables are
 * built once and shared, whereas the enemy and perk tables are rebuilt for each load because their
 * nested readers carry the file's path.
 */
#include "content/BuiltInConfig.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameUtils.h"
#include "data/tables/EnemyTables.h"
#include "enemies/EnemyGunModel.h"
#include "enemies/ZombieModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"
#include "hero/HeroModel.h"
#include "run_ui/PerkModel.h"
#include "weapons/WeaponModel.h"

namespace {
using json = nlohmann::json;
// The value of an enumerator name, or nothing when the text names none.
using NameParser = std::function<std::optional<int>(const std::string&)>;

// The size test has to come first, because std::equal is given no end for b and would read past it
// when b is shorter. The characters are taken as unsigned char since std::tolower is undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A parser over the candidate values of an enumeration and their names.
template <typename E>
NameParser ParserOf(std::vector<E> values, std::function<std::string(E)> nameOf) {
    // The parser owns its copies of the values and the naming function, because it is stored in a
    // field table that outlives this call.
    return [values = std::move(values),
            nameOf = std::move(nameOf)](const std::string& text) -> std::optional<int> {
        // Values are tried in the order given, so if two of them share a name the earlier one
        // wins. A value left out of the list cannot be read by name.
        for (E value : values)
            if (SameIgnoringCase(nameOf(value), text)) return static_cast<int>(value);
        return std::nullopt;
    };
}

// Both ends are included: Range<EnemyGunType>(-1, 3) gives the five values -1, 0, 1, 2 and 3. A
// `first` above `last` gives an empty list.
template <typename E>
std::vector<E> Range(int first, int last) {
    std::vector<E> values;
    for (int v = first; v <= last; ++v) values.push_back(static_cast<E>(v));
    return values;
}

// Names listed in value order from `firstValue`; E only names the enumeration at the call site.
template <typename E>
NameParser ParserOfNames(std::vector<std::string> names, int firstValue) {
    // The position in the list is the value, so the names must follow the enumeration's order
    // without gaps. Adding a name in the middle shifts the value of every name after it.
    return [names = std::move(names), firstValue](const std::string& text) -> std::optional<int> {
        // With the enemy class names and a firstValue of -1, "none" at index 0 gives -1,
        // "beholder" at index 1 gives 0 and "spider" at index 10 gives 9.
        for (size_t i = 0; i < names.size(); ++i)
            if (SameIgnoringCase(names[i], text)) return firstValue + static_cast<int>(i);
        return std::nullopt;
    };
}

// Matches the text against the known name codes first and parses the listed spelling rather than
// the text from the file. A difference in case therefore never reaches ParseEnemyNameCode, and a
// text outside the list is refused without calling it.
NameParser EnemyNameCodeNames() {
    return [](const std::string& text) -> std::optional<int> {
        for (const std::string& name : EnemyNameCodeTexts())
            if (SameIgnoringCase(name, text)) return static_cast<int>(ParseEnemyNameCode(name));
        return std::nullopt;
    };
}

// One record's readable fields by name.
template <typename T>
class RecordFields {
public:
    using Reader = std::function<bool(const json&, T&, std::string& error)>;

    // The member's type V is deduced from the pointer and picks the codec that reads the JSON
    // value, so changing a member's type in the model also changes what the file may hold for it.
    template <typename V>
    RecordFields& Add(const char* name, V T::*member) {
        // The reader keeps a pointer to member, not to a record, which lets one table fill any
        // number of records. Registering the same name again replaces the earlier reader.
        m_Readers[name] = [member](const json& j, T& record, std::string& error) {
            engine::FieldReadContext context;
            return engine::FieldCodec<V>::Read(j, record.*member, context, error);
        };
        return *this;
    }

    // Accepts two spellings of an enumeration: text is looked up with `parse`, and any other JSON
    // value is handed to the codec of E. Only the text form is checked against the names here.
    template <typename E>
    RecordFields& AddEnum(const char* name, E T::*member, NameParser parse) {
        m_Readers[name] = [member, parse = std::move(parse)](const json& j, T& record, std::string& error) {
            if (j.is_string()) {
                const std::string text = j.get<std::string>();
                std::optional<int> value = parse(text);
                // Returning before the assignment leaves the member as it was, so a misspelt name
                // keeps the record's earlier value.
                if (!value) {
                    error = "no enumerator named '" + text + "'";
                    return false;
                }
                record.*member = static_cast<E>(*value);
                return true;
            }
            engine::FieldReadContext context;
            return engine::FieldCodec<E>::Read(j, record.*member, context, error);
        };
        return *this;
    }

    // For members that the codec route does not serve, such as nested records. The reader must
    // return true on success, or set `error` and return false, because Read logs that text.
    RecordFields& AddCustom(const char* name, Reader reader) {
        m_Readers[name] = std::move(reader);
        return *this;
    }

    // Walks the keys of the JSON rather than the table, so a field missing from the file is not
    // reported and keeps the value the record already had. `j` must be an object, or null for no
    // fields, since asking an iterator for its key throws on arrays and plain values.
    void Read(const json& j, T& record, const std::string& source, const std::string& where) const {
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto reader = m_Readers.find(it.key());
            // This text stays in place when the key has no reader. A reader that fails puts its
            // own reason here, so both cases share the one log line below.
            std::string error = "unknown field";
            // The lookup is tested before the reader is called, as `reader` may be the end
            // iterator. A failed field does not stop the loop, so one pass reports every bad field
            // of the record.
            if (reader != m_Readers.end() && reader->second(it.value(), record, error)) continue;
            engine::LogError("{}: {}: '{}': {}", source, where, it.key(), error);
        }
    }

private:
    std::map<std::string, Reader> m_Readers;
};

// The function-local static is built on the first call and reused afterwards. That works because
// no reader in it depends on the file being read; the path is passed to Read instead.
const RecordFields<EnemyGunModel>& GunFields() {
    static const RecordFields<EnemyGunModel> fields = [] {
        RecordFields<EnemyGunModel> f;
        f.AddEnum("m_GunType", &EnemyGunModel::m_GunType,
                  ParserOf<EnemyGunType>(Range<EnemyGunType>(-1, 3), EnemyGunTypeText))
            .AddEnum("m_BulletColor", &EnemyGunModel::m_BulletColor,
                     ParserOfNames<EnemyBulletColor>({"Default"}, 0))
            .AddEnum("m_BulletSize", &EnemyGunModel::m_BulletSize,
                     ParserOfNames<EnemyBulletSize>({"Small", "Medium", "Big"}, 0))
            .Add("m_NameCode", &EnemyGunModel::m_NameCode)
            .AddEnum("m_FireType", &EnemyGunModel::m_FireType,
                     ParserOf<FireType>(Range<FireType>(0, 3), FireTypeText))
            .Add("m_BulletsPerShot", &EnemyGunModel::m_BulletsPerShot)
            .Add("m_BulletDeltaTime", &EnemyGunModel::m_BulletDeltaTime)
            .Add("m_BulletAngleAccurency", &EnemyGunModel::m_BulletAngleAccurency)
            .Add("m_BulletSpeed", &EnemyGunModel::m_BulletSpeed)
            .Add("m_BulletDeltaAngle", &EnemyGunModel::m_BulletDeltaAngle)
            .Add("m_Phase1", &EnemyGunModel::m_Phase1)
            .Add("m_Phase2", &EnemyGunModel::m_Phase2)
            .Add("m_Phase3", &EnemyGunModel::m_Phase3)
            .Add("m_KnockBack", &EnemyGunModel::m_KnockBack)
            .Add("m_BulletAccelerate", &EnemyGunModel::m_BulletAccelerate)
            .Add("m_BulletGravityScale", &EnemyGunModel::m_BulletGravityScale)
            .Add("m_AngleVelocity", &EnemyGunModel::m_AngleVelocity)
            .Add("m_BoomAtImpact", &EnemyGunModel::m_BoomAtImpact)
            .Add("m_GroundReflect", &EnemyGunModel::m_GroundReflect)
            .Add("m_Homing", &EnemyGunModel::m_Homing)
            .Add("m_Piercing", &EnemyGunModel::m_Piercing)
            .Add("m_ReflectCount", &EnemyGunModel::m_ReflectCount)
            .Add("m_BatchCount", &EnemyGunModel::m_BatchCount)
            .Add("m_BatchDelay", &EnemyGunModel::m_BatchDelay)
            .Add("m_WarningAim", &EnemyGunModel::m_WarningAim)
            .Add("m_BeLazer", &EnemyGunModel::m_BeLazer);
        return f;
    }();
    return fields;
}

// Shared by the hero and weapon tables, so both accept the same class names. The candidates are
// listed one by one, and a new class can be read by name only after it is added here.
NameParser HeroClassNames() {
    return ParserOf<HeroClass>({HeroClass::None, HeroClass::Tanker, HeroClass::Hitman, HeroClass::Sniper,
                                HeroClass::Assault, HeroClass::Merc, HeroClass::Ship},
                               GameUtils::HeroClassName);
}

// Also shared by heroes and weapons. The list runs in value order from 0, so "Epic" gives 3, and
// "uncommon" gives 1 because case is ignored.
NameParser RarityNames() {
    return ParserOfNames<ItemRarity>(
        {"Common", "UnCommon", "Rare", "Epic", "Legendary", "Mythical", "Exalted"}, 0);
}

// Used both by ReadHero and by HeroConfig::Load, so a hero read from loose JSON and one read from
// a file accept the same fields.
const RecordFields<HeroModel>& HeroFields() {
    static const RecordFields<HeroModel> fields = [] {
        RecordFields<HeroModel> f;
        f.Add("m_HeroConfigId", &HeroModel::m_HeroConfigId)
            .AddEnum("m_HeroClass", &HeroModel::m_HeroClass, HeroClassNames())
            .Add("m_ElementType", &HeroModel::m_ElementType)
            .Add("m_Name", &HeroModel::m_Name)
            .Add("m_NameCode", &HeroModel::m_NameCode)
            .Add("m_Desc", &HeroModel::m_Desc)
            .Add("m_PassiveDesc", &HeroModel::m_PassiveDesc)
            .AddEnum("m_Rarity", &HeroModel::m_Rarity, RarityNames())
            .Add("m_IsUnlock", &HeroModel::m_IsUnlock)
            .Add("m_Level", &HeroModel::m_Level)
            .Add("m_Evolve", &HeroModel::m_Evolve)
            .Add("m_DEF", &HeroModel::m_DEF)
            .Add("m_MaxBullet", &HeroModel::m_MaxBullet)
            .Add("m_HP", &HeroModel::m_HP)
            .Add("m_Dmg", &HeroModel::m_Dmg)
            .Add("m_Crit", &HeroModel::m_Crit)
            .Add("m_CritChance", &HeroModel::m_CritChance)
            .Add("m_MoveSpeed", &HeroModel::m_MoveSpeed)
            .Add("m_RangeDetect", &HeroModel::m_RangeDetect)
            .Add("m_Energy", &HeroModel::m_Energy)
            .Add("m_EnergyRegen", &HeroModel::m_EnergyRegen)
            .Add("m_JumpCount", &HeroModel::m_JumpCount)
            .Add("m_SkinNameCode", &HeroModel::m_SkinNameCode)
            .Add("m_SkinName", &HeroModel::m_SkinName);
        return f;
    }();
    return fields;
}

// Only converts the optional colour to an optional int. Unlike the list-based parsers, whether
// case matters is decided by WeaponModel::ParseBulletColor.
NameParser BulletColorNames() {
    return [](const std::string& text) -> std::optional<int> {
        auto color = WeaponModel::ParseBulletColor(text);
        return color ? std::optional<int>(static_cast<int>(*color)) : std::nullopt;
    };
}

// Extends the caller's table in place. The size and type names are in value order from 0, so "big"
// gives 1 and "piercing" gives 2.
void AddWeaponLooks(RecordFields<WeaponModel>& f) {
    f.AddEnum("m_BulletColor", &WeaponModel::m_BulletColor, BulletColorNames())
        .AddEnum("m_BulletSize", &WeaponModel::m_BulletSize,
                 ParserOfNames<WeaponModel::BulletSize>({"small", "big"}, 0))
        .AddEnum("m_BulletType", &WeaponModel::m_BulletType,
                 ParserOfNames<WeaponModel::BulletType>(
                     {"repeater", "oneshot", "piercing", "double_gun", "circle"}, 0))
        .Add("m_PoseType", &WeaponModel::m_PoseType);
}

// Every member here is read through the codec of its own type, with no name parser involved.
void AddWeaponSpecials(RecordFields<WeaponModel>& f) {
    f.Add("m_SubRange", &WeaponModel::m_SubRange)
        .Add("m_SubAccurency", &WeaponModel::m_SubAccurency)
        .Add("m_SubDamRatio", &WeaponModel::m_SubDamRatio)
        .Add("m_BulletsSub", &WeaponModel::m_BulletsSub)
        .Add("m_CountSpecialBullet", &WeaponModel::m_CountSpecialBullet)
        .Add("m_Stat_Pierce", &WeaponModel::m_Stat_Pierce)
        .Add("m_Stat_BounceCheck", &WeaponModel::m_Stat_BounceCheck)
        .Add("m_Stat_GroundReflect", &WeaponModel::m_Stat_GroundReflect)
        .Add("m_Stat_SplitAtImpact", &WeaponModel::m_Stat_SplitAtImpact)
        .Add("m_Stat_BoomAtImpact", &WeaponModel::m_Stat_BoomAtImpact)
        .Add("m_IsBoomAtShoot", &WeaponModel::m_IsBoomAtShoot)
        .Add("m_IsAura", &WeaponModel::m_IsAura)
        .Add("m_IsSeriable", &WeaponModel::m_IsSeriable)
        .Add("m_IsHitAndRun", &WeaponModel::m_IsHitAndRun)
        .Add("m_IsNeedPrepare", &WeaponModel::m_IsNeedPrepare)
        .Add("m_IsBeam", &WeaponModel::m_IsBeam)
        .Add("m_TimePrepare", &WeaponModel::m_TimePrepare)
        .Add("m_CollideWithGround", &WeaponModel::m_CollideWithGround);
}

const RecordFields<WeaponModel>& WeaponFields() {
    static const RecordFields<WeaponModel> fields = [] {
        RecordFields<WeaponModel> f;
        f.Add("m_WeaponConfigId", &WeaponModel::m_WeaponConfigId)
            .Add("m_Name", &WeaponModel::m_Name)
            .Add("m_NameCode", &WeaponModel::m_NameCode)
            .AddEnum("m_HeroClass", &WeaponModel::m_HeroClass, HeroClassNames())
            .Add("m_Level", &WeaponModel::m_Level)
            .AddEnum("m_Rarity", &WeaponModel::m_Rarity, RarityNames())
            .Add("m_SubRarity", &WeaponModel::m_SubRarity)
            .Add("m_Dmg", &WeaponModel::m_Dmg)
            .Add("m_Rate", &WeaponModel::m_Rate)
            .Add("m_BulletsPerShot", &WeaponModel::m_BulletsPerShot)
            .Add("m_DeltaTimeBullet", &WeaponModel::m_DeltaTimeBullet)
            .Add("m_Reload", &WeaponModel::m_Reload)
            .Add("m_Bullets", &WeaponModel::m_Bullets)
            .Add("m_Range", &WeaponModel::m_Range)
            .Add("m_KnockBack", &WeaponModel::m_KnockBack)
            .Add("m_BulletSpeed", &WeaponModel::m_BulletSpeed)
            .Add("m_Accurency", &WeaponModel::m_Accurency)
            .Add("m_RRarity", &WeaponModel::m_RRarity)
            .Add("m_RLevel", &WeaponModel::m_RLevel)
            .Add("m_BasePower", &WeaponModel::m_BasePower);
        // The two helpers add keys that differ from those above and from each other, so their
        // order does not matter. A repeated key would silently replace the earlier reader.
        AddWeaponLooks(f);
        AddWeaponSpecials(f);
        return f;
    }();
    return fields;
}

// Covers the sixteen values 0 to 15. A boss class with a higher value needs a larger upper bound
// here before its name can be read.
NameParser BossClassNames() {
    return ParserOf<BossClass>(Range<BossClass>(0, 15), BossClassText);
}

// Used for both the normal and the special move, so they accept the same names. The order is that
// of the values, not of related moves: "Fly45" is 2 while "Fly90" comes last and is 10.
NameParser MoveTypeNames() {
    return ParserOfNames<ZombieModel::EnemyMoveType>({"Stable", "RunPatrol", "Fly45", "Float", "RunChase",
                                                      "FlyChase", "Dash", "Dive", "Jump", "Tele", "Fly90"},
                                                     0);
}

// The nested gun record: an object of gun fields, or null for an enemy without a gun.
bool ReadGun(const json& j, ZombieModel& enemy, std::string& error, const std::string& source) {
    // Null is a valid answer, not an error: it removes any gun the enemy already had.
    if (j.is_null()) {
        enemy.m_Gun = nullptr;
        return true;
    }
    // Refused before anything is changed, so the enemy keeps its earlier m_Gun, and the outer Read
    // logs the reason under that key.
    if (!j.is_object()) {
        error = "expected an object of gun fields or null";
        return false;
    }
    // The gun starts from the model's defaults, not from an earlier gun, so fields absent from the
    // file do not carry over.
    auto gun = std::make_shared<EnemyGunModel>();
    GunFields().Read(j, *gun, source, "zombieData: m_Gun");
    enemy.m_Gun = gun;
    // Reports success even if some gun fields were bad. Those were already logged one by one under
    // "zombieData: m_Gun", and the gun is kept with the fields that could be read.
    return true;
}

// The starting value differs between these lists: the enemy class names begin at -1 for "none",
// while the other literal lists begin at 0.
void AddZombieKinds(RecordFields<ZombieModel>& f) {
    f.AddEnum("m_EnemyRank", &ZombieModel::m_EnemyRank, ParserOfNames<EnemyRank>({"Mob", "Boss", "Elite"}, 0))
        .AddEnum("m_EnemyClass", &ZombieModel::m_EnemyClass,
                 ParserOfNames<EnemyClass>({"none", "beholder", "chest", "fly", "fly_aim", "fly_round", "gun",
                                            "poggy", "plant", "turtle", "spider"},
                                           -1))
        .AddEnum("m_EnemyNameCode", &ZombieModel::m_EnemyNameCode, EnemyNameCodeNames())
        .AddEnum("m_BossClass", &ZombieModel::m_BossClass, BossClassNames())
        .AddEnum("m_PhysicsMoveType", &ZombieModel::m_PhysicsMoveType,
                 ParserOfNames<ZombiePhysicMoveType>({"Run", "Fly", "Guard"}, 0))
        .AddEnum("m_EnemyMoveType", &ZombieModel::m_EnemyMoveType, MoveTypeNames())
        .AddEnum("m_SpecialMove", &ZombieModel::m_SpecialMove, MoveTypeNames())
        .AddEnum("m_AttackType", &ZombieModel::m_AttackType,
                 ParserOfNames<AttackType>({"Melee", "Gunner"}, 0))
        .Add("IS_ELITE", &ZombieModel::IS_ELITE);
}

// A separate group only to split up the table; its keys must stay distinct from those in
// MakeZombieFields and AddZombieKinds, as a later reader replaces an earlier one.
void AddZombieSpawns(RecordFields<ZombieModel>& f) {
    f.Add("m_Weapon2", &ZombieModel::m_Weapon2)
        .Add("m_SpawnDie", &ZombieModel::m_SpawnDie)
        .Add("m_SpawnDieCount", &ZombieModel::m_SpawnDieCount)
        .Add("m_SpawnAttack", &ZombieModel::m_SpawnAttack)
        .Add("m_SpawnAttackCount", &ZombieModel::m_SpawnAttackCount)
        .Add("m_DeadSkill", &ZombieModel::m_DeadSkill)
        .Add("m_Drop", &ZombieModel::m_Drop);
}

// Returned by value and not kept in a static, because the m_Gun reader captures `source`. A shared
// table would go on naming the first file it was built for in every later gun error.
RecordFields<ZombieModel> MakeZombieFields(const std::string& source) {
    RecordFields<ZombieModel> f;
    f.Add("m_Name", &ZombieModel::m_Name)
        .Add("m_SkinName", &ZombieModel::m_SkinName)
        .Add("m_EXP", &ZombieModel::m_EXP)
        .Add("m_SpecialMoveCoolDown", &ZombieModel::m_SpecialMoveCoolDown)
        .Add("m_MoveSpeed", &ZombieModel::m_MoveSpeed)
        .Add("m_DelayAttackStart", &ZombieModel::m_DelayAttackStart)
        .Add("m_DelayAttackFinish", &ZombieModel::m_DelayAttackFinish)
        .Add("m_HP", &ZombieModel::m_HP)
        .Add("m_DamShot", &ZombieModel::m_DamShot)
        .Add("m_DamMelee", &ZombieModel::m_DamMelee)
        .Add("m_CoolDownATK", &ZombieModel::m_CoolDownATK)
        .Add("m_RunSpeed", &ZombieModel::m_RunSpeed)
        .Add("m_Range", &ZombieModel::m_Range)
        .Add("m_Evolve", &ZombieModel::m_Evolve)
        .Add("m_DEF", &ZombieModel::m_DEF)
        .Add("m_WalkSpeed", &ZombieModel::m_WalkSpeed)
        .Add("m_RangeDetect", &ZombieModel::m_RangeDetect)
        .Add("m_TimeUpdate", &ZombieModel::m_TimeUpdate)
        .AddCustom("m_Gun", [source](const json& j, ZombieModel& enemy, std::string& error) {
            return ReadGun(j, enemy, error, source);
        });
    AddZombieKinds(f);
    AddZombieSpawns(f);
    return f;
}

// An enumeration read by its database parse, which answers value 0 for a text that names no member; such
// a text is refused unless it is the name of value 0 itself.
template <typename E>
NameParser ParserOfParse(E (*parse)(const std::string&), std::string nameOfZero) {
    // For m_TargetObj, whose zero name is "Hero", an answer of 0 is kept when the text is "Hero"
    // or "hero" and refused when it is "Heroo". A wrong nameOfZero would make the real name of
    // value 0 unreadable.
    return [parse, nameOfZero = std::move(nameOfZero)](const std::string& text) -> std::optional<int> {
        E value = parse(text);
        if (static_cast<int>(value) == 0 && !SameIgnoringCase(text, nameOfZero)) return std::nullopt;
        return static_cast<int>(value);
    };
}

// One shared table serves the main and the sub stat, since the caller supplies the path and the
// label for errors.
const RecordFields<PerkStatSupportModel>& PerkStatFields() {
    static const RecordFields<PerkStatSupportModel> fields = [] {
        RecordFields<PerkStatSupportModel> f;
        f.AddEnum("m_SupportType", &PerkStatSupportModel::m_SupportType,
                  ParserOfParse(ParsePerkStatSupport, "angle_velocity"))
            .Add("m_SupportValue", &PerkStatSupportModel::m_SupportValue);
        return f;
    }();
    return fields;
}

// Takes the pointer by reference so that one function can fill either stat of a perk, with `where`
// telling the two apart in the log.
bool ReadPerkStat(const json& j, std::shared_ptr<PerkStatSupportModel>& stat, std::string& error,
                  const std::string& source, const char* where) {
    // Null clears the stat and counts as success, so a perk may state that it has none.
    if (j.is_null()) {
        stat = nullptr;
        return true;
    }
    if (!j.is_object()) {
        error = "expected an object of stat fields or null";
        return false;
    }
    // From here the earlier stat is gone. Bad fields inside the object are logged by Read and
    // leave defaults in the new stat, but the stat itself is still accepted.
    stat = std::make_shared<PerkStatSupportModel>();
    PerkStatFields().Read(j, *stat, source, where);
    return true;
}

// Built anew for each file for the same reason as the enemy table: the two stat readers capture
// `source`. The start and end conditions share one parse function and so accept the same names.
RecordFields<PerkModel> MakePerkFields(const std::string& source) {
    RecordFields<PerkModel> f;
    f.Add("m_Name", &PerkModel::m_Name)
        .Add("m_NameCode", &PerkModel::m_NameCode)
        .Add("m_Desc", &PerkModel::m_Desc)
        .AddEnum("m_Category", &PerkModel::m_Category, ParserOfParse(ParsePerkCategory, "additional_bullet"))
        .AddEnum("m_TargetObj", &PerkModel::m_TargetObj, ParserOfParse(ParsePerkTargetObj, "Hero"))
        .AddEnum("m_StatType", &PerkModel::m_StatType, ParserOfParse(ParsePerkStatType, "bullet_effect"))
        .AddEnum("m_StartCondition", &PerkModel::m_StartCondition,
                 ParserOfParse(ParsePerkCondition, "hp_percent"))
        .AddEnum("m_EndCondition", &PerkModel::m_EndCondition, ParserOfParse(ParsePerkCondition, "hp_percent"))
        .Add("m_Stacking", &PerkModel::m_Stacking)
        .Add("m_IsInstant", &PerkModel::m_IsInstant)
        .Add("m_PerkRequire", &PerkModel::m_PerkRequire)
        .Add("m_PerkExclude", &PerkModel::m_PerkExclude)
        .Add("m_Data", &PerkModel::m_Data)
        .Add("m_Angel", &PerkModel::m_Angel)
        .Add("m_Ads", &PerkModel::m_Ads)
        .Add("m_LevelUp", &PerkModel::m_LevelUp)
        .Add("m_TrackId", &PerkModel::m_TrackId)
        .Add("m_CharLV_Unlock", &PerkModel::m_CharLV_Unlock)
        .Add("m_AccLV_Unlock", &PerkModel::m_AccLV_Unlock)
        .Add("m_ActLV_Unlock", &PerkModel::m_ActLV_Unlock)
        .AddCustom("m_MainStat",
                   [source](const json& j, PerkModel& perk, std::string& error) {
                       return ReadPerkStat(j, perk.m_MainStat, error, source, "perkData: m_MainStat");
                   })
        .AddCustom("m_SubStat", [source](const json& j, PerkModel& perk, std::string& error) {
            return ReadPerkStat(j, perk.m_SubStat, error, source, "perkData: m_SubStat");
        });
    return f;
}

// The file's JSON when it exists, is valid and has the expected type and record member.
std::optional<json> ReadConfigFile(const std::string& path, const char* type, const char* member,
                                   std::string& source) {
    // Checked before the path is turned into a file name, so a refused path never reaches the file
    // system. `source` stays as the caller passed it in this case.
    if (!engine::Resources::IsSafePath(path)) {
        engine::LogError("Refused configuration path outside the content root: {}", path);
        return std::nullopt;
    }
    // Also an output for the caller, which uses this full file name in the messages about single
    // fields.
    source = engine::Resources::FilePath(path, ".json");
    std::string text;
    // A file that is missing or cannot be read ends here without a message from this function,
    // unlike a file with wrong content, which is logged below.
    if (!engine::FileExists(source) || !engine::Resources::ReadFile(source, text)) return std::nullopt;
    // The last argument turns exceptions off, so malformed text gives a discarded value that the
    // next line tests for.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::LogError("{}: not a valid configuration object", source);
        return std::nullopt;
    }
    // The contains test must come first: on a non-const object, operator[] would insert a null
    // under a missing key. The type is compared exactly, including case, so a weapon file cannot
    // be loaded as a hero.
    if (!j.contains("type") || j["type"] != type) {
        engine::LogError("{}: 'type': expected \"{}\"", source, type);
        return std::nullopt;
    }
    // A null or array record is refused here, which gives RecordFields::Read the object it needs.
    if (!j.contains(member) || !j[member].is_object()) {
        engine::LogError("{}: '{}': expected an object of record fields", source, member);
        return std::nullopt;
    }
    // Extra top-level keys are reported but do not reject the file, in line with how unknown
    // record fields are treated.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && it.key() != member)
            engine::LogError("{}: '{}': unknown key (expected \"type\" and \"{}\")", source, it.key(),
                             member);
    // Returns a copy of the record object, as the parsed document ends with this function.
    return j[member];
}
}  // namespace

// The result is never null. Fields that are unknown or unreadable are logged with `source` as the
// origin and keep the model's defaults, so a caller cannot tell from the result that something was
// skipped.
std::shared_ptr<HeroModel> HeroConfig::ReadHero(const nlohmann::json& data, const std::string& source) {
    auto hero = std::make_shared<HeroModel>();
    HeroFields().Read(data, *hero, source, "heroData");
    return hero;
}

// Null means the file was missing, unreadable or of the wrong shape. With {"type": "HeroConfig",
// "heroData": {"m_Foo": 1}} the outer check passes, m_Foo is logged as an unknown field, and a
// configuration with a default hero is returned.
std::shared_ptr<HeroConfig> HeroConfig::Load(const std::string& path) {
    std::string source;
    auto data = ReadConfigFile(path, "HeroConfig", "heroData", source);
    if (!data) return nullptr;
    auto config = std::make_shared<HeroConfig>();
    config->heroData = std::make_shared<HeroModel>();
    HeroFields().Read(*data, *config->heroData, source, "heroData");
    return config;
}

std::shared_ptr<EnemyConfig> EnemyConfig::Load(const std::string& path) {
    std::string source;
    auto data = ReadConfigFile(path, "EnemyConfig", "zombieData", source);
    if (!data) return nullptr;
    auto config = std::make_shared<EnemyConfig>();
    config->zombieData = std::make_shared<ZombieModel>();
    // The table is a temporary that lives until the end of this statement, which is long enough
    // because the filled model keeps no link to it. It needs `source` twice: once for the gun
    // errors and once for the enemy's own fields.
    MakeZombieFields(source).Read(*data, *config->zombieData, source, "zombieData");
    return config;
}

// The weapon table is shared between loads, so only the path and the new model differ from one
// call to the next.
std::shared_ptr<WeaponConfig> WeaponConfig::Load(const std::string& path) {
    std::string source;
    auto data = ReadConfigFile(path, "WeaponConfig", "weaponData", source);
    if (!data) return nullptr;
    auto config = std::make_shared<WeaponConfig>();
    config->weaponData = std::make_shared<WeaponModel>();
    WeaponFields().Read(*data, *config->weaponData, source, "weaponData");
    return config;
}

std::shared_ptr<PerkConfig> PerkConfig::Load(const std::string& path) {
    std::string source;
    auto data = ReadConfigFile(path, "PerkConfig", "perkData", source);
    if (!data) return nullptr;
    auto config = std::make_shared<PerkConfig>();
    config->perkData = std::make_shared<PerkModel>();
    // ReadConfigFile must have run before this, because it sets the `source` that the stat readers
    // copy.
    MakePerkFields(source).Read(*data, *config->perkData, source, "perkData");
    return config;
}
