// The JSON text of the records kept in columns, in both null modes, and their constructor values.
#include <gtest/gtest.h>

#include "data/JsonRecord.h"
#include "data/OfferData.h"
#include "data/tables/DBErrorCode.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBMail.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/DBTutorial.h"
#include "data/ItemRewardData.h"

namespace {

// Unreadable text fails the test but still returns a record with its constructor values. EXPECT is
// used because the ASSERT macros need a function that returns void.
template <typename R>
R Parse(const std::string& text, JsonNullMode mode = JsonNullMode::Keep) {
    R record;
    auto j = ParseJsonText(text);
    EXPECT_TRUE(j) << text;
    if (j) record.ParseData(*j, mode);
    return record;
}

template <typename R>
std::string Text(const R& record, JsonNullMode mode = JsonNullMode::Keep) {
    return DumpJson(record.ConvertToJSON(mode));
}

// Writing, parsing and writing again gives the same text.
template <typename R>
void ExpectRoundTrip(const R& record, JsonNullMode mode) {
    // Comparing texts spares the records an equality operator. A field missing from both texts
    // would go unnoticed, which is why other tests compare exact text.
    std::string first = Text(record, mode);
    EXPECT_EQ(Text(Parse<R>(first, mode), mode), first);
}

}  // namespace

// The texts are compared whole, so field order and number format count too: a float zero is
// written 0.0 and an int zero 0. Skip leaves out the key of a null field, not just its value.
TEST(RecordsJsonTest, StaminaAndWorldRateTextsAreExact) {
    EXPECT_EQ(Text(DBStamina{}), R"({"type":1,"value":0,"time_remain":0})");
    EXPECT_EQ(Text(WorldRateModel{}), R"({"worldId":8,"rate":0})");
    EXPECT_EQ(Text(DBTutorialActionData{}), R"({"time_wait":0.0,"position":null,"show_text":0,"btn_con":0})");
    EXPECT_EQ(Text(DBTutorialActionData{}, JsonNullMode::Skip),
              R"({"time_wait":0.0,"show_text":0,"btn_con":0})");
    EXPECT_EQ(Text(TutorialData{}), "{}");
}

TEST(RecordsJsonTest, UserPropertyKeepsFieldOrderFloatsAndNulls) {
    DBUserProperty p;
    // As a double this float is about 1.10000002, so the writer has to use the shortest text that
    // still reads back as the same float.
    p.usd_spent = 1.1f;
    p.element = std::map<std::string, int>{{"element_2", 5}};
    p.chest_time =
        std::map<std::string, engine::DateTime>{{"SilverChest", engine::DateTime(2026, 3, 7, 8, 9, 10)}};
    std::string text = Text(p);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks the beginning of the text.
    EXPECT_EQ(
        text.rfind(R"({"ad_watched":0,"inter_watched":0,"gold_spent":0,"ruby_spent":0,"usd_spent":1.1,)", 0),
        0u)
        << text;
    EXPECT_NE(text.find(R"("world_start":null,"user_property":null,"custom":null,"material":{})"),
              std::string::npos);
    EXPECT_NE(text.find(R"("element":{"element_2":5})"), std::string::npos);
    EXPECT_NE(text.find(R"("chest_time":{"SilverChest":"2026-03-07T08:09:10"})"), std::string::npos);
    EXPECT_NE(text.find(R"("init_time":"0001-01-01T00:00:00")"), std::string::npos);  // never given a time
    EXPECT_NE(text.find(R"("bp_boost":{},"daily_gift":null,"season_event_data":null,"world_rate_remain":[])"),
              std::string::npos);
    // The expected ending is 14 characters long. It pins bl_tester as the last field.
    EXPECT_EQ(text.substr(text.size() - 14), R"("bl_tester":0})");

    std::string skipped = Text(p, JsonNullMode::Skip);
    EXPECT_EQ(skipped.find("null"), std::string::npos);
    ExpectRoundTrip(p, JsonNullMode::Keep);
    ExpectRoundTrip(p, JsonNullMode::Skip);
}

TEST(RecordsJsonTest, AbsentAndNullMapsReadDifferently) {
    // A missing key leaves the constructor's empty map in place. An explicit null in Keep mode
    // removes the map, so readers of the field must tell "no map" from "empty map".
    auto absent = Parse<DBUserProperty>(R"({"gold_spent":3})");
    ASSERT_TRUE(absent.material);
    EXPECT_TRUE(absent.material->empty());
    EXPECT_EQ(absent.gold_spent, 3);

    auto null = Parse<DBUserProperty>(R"({"material":null})");
    EXPECT_FALSE(null.material);
    // In Skip mode the null counts as a missing key, and the empty map stays.
    auto serverNull = Parse<DBUserProperty>(R"({"material":null})", JsonNullMode::Skip);
    EXPECT_TRUE(serverNull.material);  // a server reply's null is skipped
}

TEST(RecordsJsonTest, LocalTimeKeepsItsOffset) {
    engine::DateTime local = engine::DateTime(2026, 3, 7, 8, 9, 10, engine::DateTimeKind::Utc).ToLocalTime();
    DBUserProperty p;
    p.offer_time = std::map<std::string, engine::DateTime>{{"o", local}};
    auto back = Parse<DBUserProperty>(Text(p));
    // Both the kind and the moment must survive. The moments are compared in universal time, so
    // the result does not depend on the time zone of the machine.
    const engine::DateTime& t = back.offer_time->at("o");
    EXPECT_EQ(t.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(t.ToUniversalTime().Ticks(), local.ToUniversalTime().Ticks());
}

TEST(RecordsJsonTest, NestedRecordsRoundTrip) {
    DBUserProperty p;
    p.daily_gift = std::make_shared<DailyGiftData>();
    // JSON object keys are strings, so the int key 3 is written as "3" and turned back into a
    // number on reading.
    p.daily_gift->check = std::map<int, int>{{3, 1}};
    p.season_event_data = std::make_shared<SeasonEventData>();
    p.season_event_data->bl_event_code = "Halloween";
    // The values are worldId 2 and rate 50, in the order of the fields.
    p.world_rate_remain = std::vector<WorldRateModel>{{2, 50}};
    p.bp_daily_tasks = std::vector<std::string>{"kill", "run"};
    std::string text = Text(p);
    EXPECT_NE(text.find(R"("daily_gift":{"check":{"3":1},"first_day":"0001-01-01T00:00:00")"),
              std::string::npos);
    auto back = Parse<DBUserProperty>(text);
    ASSERT_TRUE(back.daily_gift && back.season_event_data);
    EXPECT_EQ(back.daily_gift->check->at(3), 1);
    EXPECT_EQ(*back.season_event_data->bl_event_code, "Halloween");
    EXPECT_EQ(back.world_rate_remain->at(0).rate, 50);
    ExpectRoundTrip(p, JsonNullMode::Keep);
    ExpectRoundTrip(p, JsonNullMode::Skip);
}

// Parsing starts from a constructed record and changes just the keys it finds. Changing a
// constructor value therefore changes how older, shorter texts are read.
TEST(RecordsJsonTest, ConstructorValuesStandForAbsentKeys) {
    auto season = Parse<SeasonEventData>("{}");
    EXPECT_EQ(season.last_spin_day, -1);
    EXPECT_EQ(season.free_spin_exist, 1);
    EXPECT_EQ(season.previous_activate_day, "");
    EXPECT_FALSE(season.bl_event_code);
    EXPECT_EQ(Parse<WorldRateModel>("{}").worldId, 8);
    EXPECT_EQ(Parse<EquipmentItem>("{}").rarity, -1);
    // One key is given and the other keeps its constructor value: type stays 1 although value is
    // read.
    EXPECT_EQ(Parse<DBStamina>(R"({"value":4})").type, 1);
    // A key the record does not know is ignored and does not make parsing fail.
    auto mail = Parse<MailData>(R"({"action_type":"url","unknown":1})");
    EXPECT_EQ(*mail.action_type, "url");
    EXPECT_FALSE(mail.platform);
}

TEST(RecordsJsonTest, OfferDataTextAndIntKeyedElements) {
    OfferData o;
    o.gold = 5;
    o.element[4] = 2;
    o.bp_boost["energy"] = 0.5f;
    auto item = std::make_shared<EquipmentItem>();
    item->e_name_code = "Pistol";
    o.equipments.push_back(item);
    // Zero amounts and empty maps are written as well, and the int key of element becomes the text
    // "4". The item shows its constructor values beside the one name that was set.
    std::string text = o.ToString();
    EXPECT_EQ(
        text,
        R"({"exp":0,"gold":5,"ruby":0,"revive":0,"stamina":0,"trophy":0,"healthKit":0,"medal":0,"bp_token":0,)"
        R"("skin_button":0,"event_item":0,"spin":0,"keys":{},"skins":{},"bp_boost":{"energy":0.5},"shards":{},)"
        R"("equipments":[{"e_name_code":"Pistol","level":0,"rarity":-1,"key":null,"flevel":null}],)"
        R"("material":{},"element":{"4":2}})");
    auto back = OfferData::FromString(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->element.at(4), 2);
    EXPECT_EQ(*back->equipments.at(0)->e_name_code, "Pistol");
    // Broken text gives null and no exception, so callers check the pointer.
    EXPECT_EQ(OfferData::FromString("{not json"), nullptr);
    ExpectRoundTrip(o, JsonNullMode::Skip);
}

TEST(RecordsJsonTest, RowJsonForTheServerUsesMemberNames) {
    DBGameData row;
    row.uid = "u";
    row.stamina = std::make_shared<DBStamina>();
    // The JSON uses the member name stamina, while db_stamina does not appear as a key.
    OrderedJson j = DBGameData::Table().ToJson(row);
    EXPECT_FALSE(j.contains("db_stamina"));
    EXPECT_EQ(j["stamina"]["type"], 1);
    EXPECT_TRUE(j["data"].is_null());
    EXPECT_FALSE(DBGameData::Table().ToJson(row, JsonNullMode::Skip).contains("data"));

    DBPlayerEquipment slots;
    EXPECT_DOUBLE_EQ(DBPlayerEquipment::Table().ToJson(slots)["lucky_stat"].get<double>(),
                     1.0);  // not stored, sent

    DBGameData parsed;
    // The row is read back from the same JSON, so writing and reading have to agree on these
    // names.
    DBGameData::Table().FromJson(j, parsed);
    ASSERT_TRUE(parsed.stamina);
    EXPECT_EQ(parsed.uid, "u");
}

TEST(RecordsJsonTest, MailTextsPickTheLanguage) {
    DBMail mail;
    EXPECT_FALSE(mail.getTitle("en"));
    mail.title = std::map<std::string, std::string>{{"en", "Hello"}};
    // An empty language selects the "en" text, while a named language must have its own entry.
    EXPECT_EQ(*mail.getTitle(""), "Hello");
    EXPECT_FALSE(mail.getTitle("vi"));  // no fall-back to "en" for a selected language
    // A record with no equipment answers with empty text.
    EXPECT_EQ(DBPlayerEquipment{}.GetItem(7), "");
}
