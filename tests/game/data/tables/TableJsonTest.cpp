// The configuration rows through the real database: every column and every JSON column comes back as it
// was written, JSON texts are compact and keep their field order, and absent or null JSON keeps the
// constructor's values.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "TableTestDir.h"
#include "data/AllTables.h"
#include "data/tables/NoticeTables.h"

namespace {

// The configuration tables whose row classes live here.
const std::set<std::string>& ConfigTables() {
    // Built once, on the first call, and shared afterwards. The round-trip test skips a table that
    // is not named here and compares its count with the size of this set, so a new configuration
    // table needs its name added, and a name that no table carries makes the test fail.
    static const std::set<std::string> names{"DBWeaponConfig",
                                             "DBHeroConfig",
                                             "DBHeroSkill",
                                             "DBMissionConfig",
                                             "DBEnemy",
                                             "DBChestConfig",
                                             "DBWatchAdReward",
                                             "DBStaminaConfig",
                                             "DBWorldConfig",
                                             "DBRoom",
                                             "DBGachaBox",
                                             "DBAchievement",
                                             "DBAdBoost",
                                             "DBEnemyWeapon",
                                             "DBPerk",
                                             "DBEquipment",
                                             "DBEquipmentStat",
                                             "DBEquipmentUpgrade",
                                             "DBUpgrade",
                                             "DBUpgradePrice",
                                             "DBHeroPromo",
                                             "DBHeroUpgrade",
                                             "DBShopItem",
                                             "DBShopCategory",
                                             "DBMerchantShop",
                                             "DBMerchantPrice",
                                             "DBPlayerLevel",
                                             "DBPerkChance",
                                             "DBBattlePassSeason",
                                             "DBBattlePassTask",
                                             "DBBattlePassReward",
                                             "DBEvent",
                                             "DBTower",
                                             "DBLeagueCycle",
                                             "DBTreasure",
                                             "DBSkin",
                                             "DbPurchaseReward",
                                             "DBDailyGift",
                                             "DBSeasonEventConfig",
                                             "DBSeasonEventReward",
                                             "DBSeasonShopItem",
                                             "DBSeasonSpinItem",
                                             "DBSeasonSpinPrice"};
    return names;
}

// The JSON members of each table, with values other than the constructor's in every field.
const std::map<std::string, std::string>& JsonMembers() {
    // Keyed by table name; a value is an object whose keys are the row's JSON members, laid over
    // the filled row. The fractions, such as 0.25 and 1.5, are ones that a float holds exactly.
    // IsSubset compares without tolerance, so a value like 0.1 would come back from a float
    // slightly changed and fail. Line breaks and spaces inside the raw strings mean nothing to the
    // parser.
    static const std::map<std::string, std::string> cases{
        {"DBWeaponConfig",
         R"({"skill_data":{"dam_aoe":true,"split_at_impact":true,"sub_range":2.5,"sub_dam_ratio":0.25,
             "sub_accurency":3.0,"bullet_sub":2,"reflect_ground":1,"boom_at_shoot":true,"boom_at_impact":true,
             "pierce_auto_lock":1,"count_special_bullet":4}})"},
        {"DBHeroConfig",
         R"({"data":{"price_unit":"ruby","price":9.5,"perk":"life_steal","passive":0.5,"unlock_shard":30,
             "evolve_shard":[1,2,3,4,5],"star_base_hp":[10,11,12,13,14,15],"star_base_dmg":[20,21,22,23,24,25],
             "star_dmg_gain":[1,1,2,2,3,3],"star_hp_gain":[5,5,6,6,7,7],"special":1}})"},
        {"DBHeroSkill", R"({"data":{"dmg":1.5,"time":2.0,"cd_pvp_min":3.0}})"},
        {"DBMissionConfig", R"({"data":{"drop_gold":12}})"},
        {"DBEnemy",
         R"({"data":{"skills":{"Slam":{"name":"Slam","name_code":"Slam","dmg":1.5},
             "Laser":{"name":"Laser","name_code":"Laser","dmg":2.0}},"bullet":{"speed":3.0,"range":4.5},
             "weapon2":"e_gun_2","spawn_die":"beholder,fly_3_0_3","spawn_die_count":2,"spawn_attack":"beholder",
             "spawn_attack_count":1}})"},
        {"DBChestConfig",
         R"({"data":{"exp":1,"gold":2,"ruby":3,"ads_time":4,"ads_time_wait":5,"free_time":6,"free_time_wait":7,
             "ads_desc":"ad","gold_func":"level*2","level_min_func":"1","level_max_func":"3",
             "gear_rate":[0.5,0.25],"rarity_rate":[1.0]}})"},
        {"DBWatchAdReward",
         R"({"data":{"gold_percent":0.5,"ruby_percent":0.25,"shard_num":1,"min_gold":100,"min_require":50,
             "max_time":5,"cycle":2,"arena_token_percent":0.75}})"},
        {"DBRoom",
         R"({"data":{"core_xp_min":1,"core_xp_max":2,"player_xp_min":3,"player_xp_max":4,"gold_min":5,
             "gold_max":6,"reach":7},"gachabox":["RoomDrop","AdBoostBox"]})"},
        {"DBGachaBox", R"({"data":{"note":"first","b":"second"}})"},
        {"DBAdBoost", R"({"e_worlds":[5,10,15]})"},
        {"DBEnemyWeapon",
         R"({"data":{"gun_type":"Rifle","fire_type":"AimShot","batch_count":2,"batch_delay":0.5,
             "bullet_per_shot":3,"bullet_delta_time":0.25,"bullet_delta_angle":10.0,"bullet_angle_accuracy":2.5,
             "bullet_image":"img","warning_aim":true,"phase1":1.0,"phase2":2.0,"phase3":3.0,"knock_back":0.5,
             "bullet_speed":9.0,"bullet_accelerate":1.5,"bullet_gravity_scale":0.5,"angle_velocity":30.0,
             "boom_at_impact":true,"ground_reflect":true,"homing":true,"piercing":true,"reflect_count":2,
             "bullet_color":3,"bullet_size":2,"be_laser":true}})"},
        {"DBPerk",
         R"({"data":{"angel":1,"ads":1,"level_up":1,"trackid":"t","perk_exclude":"back_shot"},
             "stats":{"side_bullet_count":1.0,"attack_damage":-0.5}})"},
        {"DBEquipment",
         R"({"stats":[{"type":"hp","value":10.0,"op":"add"},{"type":"dodge","value":0.5,"op":"percent"}]})"},
        {"DBEquipmentStat", R"({"values":[1,2,3]})"},
        {"DBUpgrade", R"({"stat":{"type":"hp","value":0.25,"op":"percent"}})"},
        {"DBHeroPromo", R"({"stat":{"type":"atk_dmg","value":5.0,"op":"add"}})"},
        {"DBShopItem",
         R"({"data":{"price_unit":"ruby","price":1.5,"iap_id":"pack","icon":"i","alt_price_unit":"ad",
             "alt_price":0.5,"sale_time":30,"pity_count":10,"pity_box":"Pity","first_box":"First","max_buy":3,
             "key_type":"gold","key_need":2,"bg_color":"ff0000","multiple":2,"start_time":"2024-01-02T03:04:05",
             "repeat":"7d","duration":"2d","mmp":1,"smm":1,"ao":"x","menu_icon":"ic","strike_price":99}})"},
        {"DBPerkChance", R"({"data":{"1":7,"0":5}})"},
        {"DBBattlePassSeason", R"({"data":{"gold":100,"ruby":5,"keys":{"gold":1}}})"},
        {"DBEvent",
         R"({"data":{"ehpi":[0.5,1.0],"edmgi":[0.25],"rehpi":1,"maxshe":3,"maxshr":2,"redmgi":1,"enemy_v":2,
             "v_effect":0.5,"prewards":["Gold,Ruby"],"sh_gacha":"ShardBox","gacha_diff":["a"]}})"},
        {"DBTower", R"({"data":{"enemy_v":1,"v_effect":0.5,"ehpi":1.5,"edmgi":2.5}})"},
        {"DBLeagueCycle", R"({"data":{}})"},
        {"DBTreasure", R"({"worlds":[0,3,6]})"},
        {"DBSeasonEventConfig", R"({"data":{"currency1":"candy:1.5","bl_public":1}})"},
        {"DBSeasonEventReward", R"({"data":{"color":"red","size":"big"}})"},
        {"DBSeasonShopItem", R"({"data":{"color":"blue","limit":3}})"},
        {"DBSeasonSpinItem", R"({"data":{"drop_after":2,"color":"g","size":"s","id":4}})"},
        {"DBSeasonSpinPrice", R"({"data":{"note":"first"}})"},
        {"DBHomeNotice",
         R"({"title":{"en":"Hello","vi":"Xin chao"},"desc":{"en":"Text"},
             "data":{"level_min":1,"level_max":9,"segment":"all","show_time":3,"img":"i","action_name":"go",
             "note":"n","check":true,"platform":"all","custom_bg":1}})"},
    };
    return cases;
}

// Text that does not parse is reported together with the text itself, and the test goes on with an
// empty object, so one broken case does not stop the others by reading an empty optional.
OrderedJson Parse(const std::string& text) {
    auto parsed = ParseJsonText(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(OrderedJson::object());
}

// Every value of `given` is in `actual` (numbers compared by value, whole and fractional alike).
bool IsSubset(const OrderedJson& given, const OrderedJson& actual) {
    // Objects are compared one way: each given key must be there with a matching value, while
    // extra keys in the actual object are allowed. {"a":1} is in {"a":1,"b":0}, but not the other
    // way round.
    if (given.is_object()) {
        if (!actual.is_object()) return false;
        for (auto it = given.begin(); it != given.end(); ++it)
            if (!actual.contains(it.key()) || !IsSubset(*it, actual[it.key()])) return false;
        return true;
    }
    if (given.is_array()) {
        // Arrays get no such freedom: length and order count, so [1,2] is not in [1,2,3]. The
        // length check also keeps the loop below within the actual array.
        if (!actual.is_array() || actual.size() != given.size()) return false;
        for (size_t i = 0; i < given.size(); ++i)
            if (!IsSubset(given[i], actual[i])) return false;
        return true;
    }
    return given == actual;
}

// A row with a distinct value in every scalar column and the table's JSON members from the case list.
template <typename T>
OrderedJson FilledRow(const std::string& members) {
    // Starts from the JSON of a default row, which lists the columns of the table and shows by the
    // type of its values what each one can take. New columns are therefore covered without a
    // change here.
    OrderedJson j = T::Table().ToJson(T{});
    int n = 1;
    // The number moves on for each column, filled or not, so it is the column's position: a third
    // column gets 3, 3.5 or "text_3" depending on its type. Two columns of one type that were
    // swapped would then show, except for booleans and dates, which share one value.
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        OrderedJson& v = it.value();
        // The date check has to come before the plain string check, since a date is a string in
        // JSON as well and would otherwise be filled with text that is no date. A column is known
        // as a date by its default value parsing as one. A null matches no branch and stays null
        // until the members below are laid over it.
        if (v.is_boolean())
            v = true;
        else if (v.is_number_integer())
            v = n;
        else if (v.is_number_float())
            v = n + 0.5;
        else if (v.is_string() && engine::DateTime::Parse(v.get<std::string>()))
            v = "2024-05-06T07:08:09";
        else if (v.is_string())
            v = "text_" + std::to_string(n);
    }
    OrderedJson given = Parse(members);
    // The members go in last, so they replace the nulls. A misspelled member name would be added
    // as a new key, which the row does not write back, so the subset check fails on it.
    for (auto it = given.begin(); it != given.end(); ++it) j[it.key()] = it.value();
    return j;
}

// Adds to the database fixture one check that runs for any table class; the database is reached
// through Db().
class TableJsonTest : public TableTestDir {
protected:
    // Takes a filled row from JSON into a T, and then through the database into a second T, with a
    // comparison after each step. A failure in the first points at the JSON mapping, one in the
    // second at the column mapping.
    template <typename T>
    void ExpectRoundTrip() {
        const DBTable<T>& table = T::Table();
        // One test runs through all the tables, so the table name is added to every failure
        // message below; without it a failure would not tell which table it came from.
        SCOPED_TRACE(table.Name());
        OrderedJson defaults = table.ToJson(T{});
        auto members = JsonMembers().find(table.Name());
        // A null in the default JSON is a structured member with no value. Without an entry in the
        // case list it would stay null and the round trip would prove nothing about it, so this
        // asks for a case. It reports and goes on, which lists all such members in one run.
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (it->is_null() && members == JsonMembers().end())
                ADD_FAILURE() << "no JSON case for " << table.Name() << "." << it.key();
        OrderedJson given = FilledRow<T>(members == JsonMembers().end() ? "{}" : members->second);

        auto row = std::make_shared<T>();
        table.FromJson(given, *row);
        // The check runs from the given values to the result because a nested record may write
        // fields that its case leaves out; those may not fail the test.
        EXPECT_TRUE(IsSubset(given, table.ToJson(*row))) << DumpJson(given) << "\n"
                                                         << DumpJson(table.ToJson(*row));

        // Makes sure the table exists before rows are written; the notice table is not among those
        // created beforehand.
        Db().EnsureTable<T>();
        RowList<T> rows{row};
        Db().ReplaceItems<T>(&rows);
        RowList<T> back = Db().GetList<T>();
        // ASSERT returns from this function alone, which therefore has to return void. The loop
        // over the tables goes on with the next one, and back[0] is not read from an empty list.
        ASSERT_EQ(back.size(), 1u);
        // Compares whole texts, so it is stricter than the subset check: extra fields, missing
        // fields and their order all count. Both sides come from ToJson, so they differ only if
        // the database changed a value.
        EXPECT_EQ(DumpJson(table.ToJson(*back[0])), DumpJson(table.ToJson(*row)));
    }
};

TEST_F(TableJsonTest, EveryConfigurationRowComesBackFromTheDatabaseAsWritten) {
    int tested = 0;
    // The lambda is called once for each table type and gets it as a template argument. The return
    // for an unlisted table leaves that one call and not the whole loop.
    ForEachTable([&]<typename T>() {
        if (!ConfigTables().count(T::Table().Name())) return;
        ExpectRoundTrip<T>();
        ++tested;
    });
    // Guards against the filter hiding everything: if a listed name matched no table, for example
    // after a rename, fewer tables would be tested than the set holds.
    EXPECT_EQ(tested, static_cast<int>(ConfigTables().size()));
    ExpectRoundTrip<DBHomeNotice>();  // not among the created tables, but read when the shipped file has it
}

// The text of a JSON column is compact, with the record's fields in declaration order and nulls kept.
TEST_F(TableJsonTest, JsonColumnTextIsCompactInFieldOrder) {
    // Runs the column's own conversion without going through a database, so the exact text can be
    // compared. A value that is not a string gives "NULL" and an unknown name gives "no column",
    // so a mistake in a test shows up as readable text and not as a crash.
    auto storedText = [](const auto& table, const auto& row, const std::string& column) {
        for (const auto& c : table.Columns())
            if (c.name == column) {
                DbValue v = c.toDb(row);
                return std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                              : std::string("NULL");
            }
        return std::string("no column");
    };
    DBRoom room;
    room.data = std::make_shared<RoomData>();
    // One field alone is set, yet the text has all seven: fields at zero are written too and not
    // left out.
    room.data->gold_max = 6;
    room.gachabox = std::vector<std::string>{"a", "b"};
    EXPECT_EQ(
        storedText(DBRoom::Table(), room, "db_data"),
        R"({"core_xp_min":0,"core_xp_max":0,"player_xp_min":0,"player_xp_max":0,"gold_min":0,"gold_max":6,"reach":0})");
    EXPECT_EQ(storedText(DBRoom::Table(), room, "db_gachabox"), R"(["a","b"])");

    DBPerk perk;
    // The keys are given as b, then a. A map that sorted its keys would write "a" first, so this
    // shows that insertion order is kept. The whole number 2.0f has to stay "2.0" and not become
    // "2".
    perk.stats = OrderedMap<float>{{"b", 1.5f}, {"a", 2.0f}};
    EXPECT_EQ(storedText(DBPerk::Table(), perk, "db_stats"), R"({"b":1.5,"a":2.0})");
    // A row without the record stores a database NULL, not an empty object and not the text
    // "null".
    EXPECT_EQ(storedText(DBPerk::Table(), perk, "db_data"), "NULL");

    DBHeroConfig hero;
    // Here the record exists but its lists are unset. The column then holds text, with null for
    // each missing list, unlike the perk above whose whole column is NULL.
    hero.data = std::make_shared<DBHeroData>();
    EXPECT_EQ(
        storedText(DBHeroConfig::Table(), hero, "db_data"),
        R"({"price_unit":"","price":0.0,"perk":"","passive":0.0,"unlock_shard":0,"evolve_shard":null,)"
        R"("star_base_hp":null,"star_base_dmg":null,"star_dmg_gain":null,"star_hp_gain":null,"special":0})");
}

TEST_F(TableJsonTest, NullJsonColumnsReadBackAsTheConstructorLeftThem) {
    // The structured members of both rows are left unset, so their columns are written as NULL.
    // The ids are given just to tell the rows apart from default ones.
    auto hero = std::make_shared<DBHeroConfig>();
    hero->id = 1;
    auto room = std::make_shared<DBRoom>();
    room->id = 2;
    RowList<DBHeroConfig> heroes{hero};
    RowList<DBRoom> rooms{room};
    Db().ReplaceItems<DBHeroConfig>(&heroes);
    Db().ReplaceItems<DBRoom>(&rooms);

    RowList<DBHeroConfig> heroBack = Db().GetList<DBHeroConfig>();
    RowList<DBRoom> roomBack = Db().GetList<DBRoom>();
    ASSERT_EQ(heroBack.size(), 1u);
    ASSERT_EQ(roomBack.size(), 1u);
    // Reading NULL must not create an empty record. The pointer stays null and the optional stays
    // empty, so code that uses these members has to check them first.
    EXPECT_EQ(heroBack[0]->data, nullptr);
    EXPECT_FALSE(roomBack[0]->gachabox.has_value());
    EXPECT_EQ(roomBack[0]->data, nullptr);
}

TEST(TableRecordDefaults, AbsentKeysKeepTheConstructorValues) {
    struct Case {
        const char* json;
        float subDamRatio;
    };
    // The middle case is the telling one: a given 0.0 has to win over the default 0.5. The parser
    // must therefore ask whether the key is there and may not treat zero as missing.
    const Case cases[] = {
        {"{}", 0.5f},  // split bullets at half damage unless the row says otherwise
        {R"({"sub_dam_ratio":0.0})", 0.0f},
        {R"({"sub_dam_ratio":0.75})", 0.75f},
    };
    for (const Case& c : cases) {
        // A new record for each case, since a key that is absent leaves the field alone and a
        // value from the case before would remain.
        WeaponSkillData data;
        data.ParseData(Parse(c.json));
        EXPECT_FLOAT_EQ(data.sub_dam_ratio, c.subDamRatio) << c.json;
    }
    // A record without fields is written as an empty object, which keeps it apart from a missing
    // record.
    EXPECT_EQ(DumpJson(LeagueData{}.ConvertToJSON()), "{}");
}

// Rows from the server carry their structured values nested; the stored text under its column name is read
// only by the spin-price table.
TEST(TableServerJson, OnlyTheSpinPriceTableReadsTheStoredText) {
    // The value of db_data is JSON packed in a string, hence the escaped quotes. The first parse
    // yields the text {"note":"from text"}, and the table has to parse that text again to fill
    // data.
    OrderedJson spin = Parse(R"({"id":1,"db_data":"{\"note\":\"from text\"}"})");
    DBSeasonSpinPrice price;
    DBSeasonSpinPrice::Table().FromJson(spin, price);
    // Stops here on a null pointer, because the next line follows it.
    ASSERT_NE(price.data, nullptr);
    EXPECT_EQ(price.data->note, "from text");

    // The row has both forms, and the stored text is no JSON. The failed second parse has to leave
    // the nested value in place: data is neither cleared nor replaced by an empty record.
    OrderedJson broken = Parse(R"({"id":1,"data":{"note":"nested"},"db_data":"not json"})");
    DBSeasonSpinPrice kept;
    DBSeasonSpinPrice::Table().FromJson(broken, kept);
    ASSERT_NE(kept.data, nullptr);
    EXPECT_EQ(kept.data->note, "nested");

    // The same shape as the first spin row, but for a room. The text is well formed and gold_min
    // exists in the room's record, so data stays null because the column name is not read from
    // JSON, not because of bad input.
    OrderedJson roomJson = Parse(R"({"id":1,"db_data":"{\"gold_min\":5}"})");
    DBRoom room;
    DBRoom::Table().FromJson(roomJson, room);
    EXPECT_EQ(room.data, nullptr);
}

}  // namespace
