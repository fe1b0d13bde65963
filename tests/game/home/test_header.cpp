// The header's counters and experience bar, and the client-side stamina regeneration.
#include "game/home/HomeTestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "home/StaminaUtils.h"
#include "home/UIHeader.h"

namespace {

// Drives the header component directly: a test sets the fixture's game data, builds a header on a
// bare object, then calls its methods and reads back the texts or the stamina. Regeneration is
// split in two, with the test lowering m_StaminaTimeRemain by one for each second and
// CheckGainStamina deciding whether that tick pays. One test runs real engine frames instead, to
// cover the header's own ticking. The stamina row in m_Game is shared, so a header sees whatever
// SetStamina wrote last.
class HeaderTest : public HomeTestEnv {
protected:
    // A header with isShow false gains no stamina, so the helper switches it on. Text and icon
    // fields stay unset, and a test that reads one must attach it first.
    UIHeader* MakeHeader() {
        engine::GameObject* object = engine::GameObject::Create("UIHeader");
        UIHeader* header = object->AddComponent<UIHeader>();
        header->isShow = true;
        return header;
    }
    // Type 1 is the limited kind, which has a maximum and regenerates. Type 2 is the unlimited
    // kind, where the value is neither shown nor raised.
    void SetStamina(int value, int type = 1) {
        m_Game->stamina->type = type;
        m_Game->stamina->value = value;
    }
};

struct ExpCase {
    const char* name;
    int level;
    int64_t exp;
    int need;
    bool full;
    float fill;
};

TEST_F(HeaderTest, ExperienceBarAtFirstMiddleAndTopLevel) {
    AddPlayerLevels(50);
    // The needed experience in these rows follows 490 + 10 * level, for example 490 + 250 = 740 at
    // level 25, and goes on past the table's end. What changes there is the bar: level 51 has 40
    // of 1000, yet it must read full with a fill of 1, not 0.04.
    const ExpCase cases[] = {
        {"level 1", 1, 250, 500, false, 0.5f},
        {"middle level", 25, 0, 740, false, 0.0f},
        {"last level with a row", 50, 740, 990, false, 740.0f / 990.0f},
        {"top level without a row", 51, 40, 1000, true, 1.0f},
        {"far past the table", 80, 0, 1290, true, 1.0f},
    };
    for (const ExpCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpBarState bar = UIHeader::GetExpBar(c.level, c.exp);
        EXPECT_EQ(bar.need, c.need);
        EXPECT_EQ(bar.full, c.full);
        EXPECT_FLOAT_EQ(bar.fill, c.fill);
        // The progress value has to stay within 0 and 1 for each row and agree with the full flag,
        // so a level past the table gives exactly 1.
        float progress = UIHeader::GetXpProgress(c.level, c.exp);
        EXPECT_GE(progress, 0.0f);
        EXPECT_LE(progress, 1.0f);
        if (c.full) {
            EXPECT_FLOAT_EQ(progress, 1.0f);
        }
    }
}

TEST_F(HeaderTest, CountersShowTheGameData) {
    AddPlayerLevels(5);
    m_Game->gold = 12500;
    m_Game->ruby = 30;
    m_Game->level = 3;
    SetStamina(20);
    UIHeader* header = MakeHeader();
    auto makeText = [](const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    };
    header->m_LbGold = makeText("gold");
    header->m_LbDiamond = makeText("ruby");
    header->m_LbLevel = makeText("level");
    engine::GameObject* icon = engine::GameObject::Create("icon");
    // The icon and its text are wired by hand because UpdateUI writes the stamina through
    // iconStamina->txtValue. With no row for the maximum, the limit shown is 45.
    header->iconStamina = icon->AddComponent<IconStamina>();
    header->iconStamina->txtValue = makeText("stamina");
    header->UpdateUI();
    EXPECT_EQ(header->m_LbGold->GetText(), AbbrevationUtils::AbbreviateNumber(12500.0));
    EXPECT_EQ(header->m_LbDiamond->GetText(), "30");
    EXPECT_EQ(header->m_LbLevel->GetText(), "3");
    EXPECT_EQ(header->iconStamina->txtValue->GetText(), "20/45");
    // A value of 0 with type 2 must give the unlimited label, not "0/45", so the type decides
    // before the value does.
    SetStamina(0, 2);
    header->UpdateUI();
    EXPECT_EQ(header->iconStamina->txtValue->GetText(), IconStamina::kUnlimited);
}

struct GainCase {
    const char* name;
    const char* gainRow;  // nullptr: no "stamina_gain_value" row
    int start;
    int type;
    int expected;
};

TEST_F(HeaderTest, OneRegenerationStep) {
    // The case without a row runs first; the row is added once and then changed in place.
    const GainCase cases[] = {
        {"no gain row adds the default", nullptr, 10, 1, 10 + StaminaUtils::kDefaultGainValue},
        {"configured gain", "3", 10, 1, 13},
        {"a negative row never removes stamina", "-1", 10, 1, 10},
        {"a gain never passes the maximum", "5", 43, 1, 45},
        {"at the maximum nothing is gained", "1", 45, 1, 45},
        {"above the maximum nothing is lost", "1", 60, 1, 60},
        {"unlimited stamina never gains", "1", 10, 2, 10},
    };
    // The row is kept outside the loop because the same object stays registered in the table.
    // Changing its value in place is enough for the next case to see it, for example "3" and then
    // "-1", without adding a second row of the same name.
    std::shared_ptr<DBGameConfig> row;
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A null gainRow leaves the table without the row, which works only while no earlier case
        // has added it. A new case without a row therefore has to stand before the configured
        // ones.
        if (c.gainRow) {
            if (!row) {
                row = std::make_shared<DBGameConfig>();
                row->id = 100;
                row->name = "stamina_gain_value";
                DBHelper::AddNewItem(row);
            }
            row->value = c.gainRow;
        }
        SetStamina(c.start, c.type);
        UIHeader* header = MakeHeader();
        // One second left minus one gives zero, the point at which a step is due. With 43 stamina
        // and a gain of 5 the sum 48 is cut to 45, while a start of 60 stays 60 because the cap
        // limits gains and does not lower a stock already above it.
        header->m_StaminaTimeRemain = 1;
        header->m_StaminaTimeRemain -= 1;  // the tick that reaches zero
        header->CheckGainStamina();
        EXPECT_EQ(m_Game->stamina->value, c.expected);
        // Each case builds its own header, so the old one is removed before the next case starts.
        engine::Destroy(header->GetGameObject());
    }
}

TEST_F(HeaderTest, RegenerationAcrossADayGainsOncePerPeriod) {
    // The maximum is raised to 500 so that the cap cannot end the day early and hide a wrong
    // count.
    Config("stamina_max", "500");
    Config("stamina_gain_time", "540");
    Config("stamina_gain_value", "1");
    SetStamina(0);
    UIHeader* header = MakeHeader();
    int highest = 0;
    for (int second = 0; second < 86400; ++second) {
        header->m_StaminaTimeRemain -= 1;
        header->CheckGainStamina();
        // The highest value is kept beside the final one, so a stamina that overshot and was later
        // lowered would still fail.
        highest = std::max(highest, m_Game->stamina->value);
    }
    // Gains on the first tick, then every 540 s.
    EXPECT_EQ(m_Game->stamina->value, 160);
    EXPECT_EQ(highest, 160);
}

TEST_F(HeaderTest, RegenerationStopsAtTheCapAndHidesTheCountdown) {
    Config("stamina_gain_time", "540");
    SetStamina(40);
    UIHeader* header = MakeHeader();
    engine::GameObject* countdown = engine::GameObject::Create("countdown");
    header->txtStaminaCountdown = countdown->AddComponent<engine::Text>();
    header->m_StaminaTimeRemain = 0;
    for (int second = 0; second < 86400; ++second) {
        // Starting from 0, the first tick is already due. Going from 40 to 45 takes five gains, at
        // seconds 0, 540, 1080, 1620 and 2160, and the rest of the day must add nothing.
        header->m_StaminaTimeRemain -= 1;
        header->CheckGainStamina();
        ASSERT_LE(m_Game->stamina->value, 45);
    }
    EXPECT_EQ(m_Game->stamina->value, 45);
    EXPECT_FALSE(countdown->activeSelf());
    SetStamina(44);
    // Below the cap the countdown object comes back: 540 - 1 = 539 seconds, which is 8 * 60 + 59
    // and so prints as 8m59s.
    header->m_StaminaTimeRemain = 540;
    header->m_StaminaTimeRemain -= 1;
    header->CheckGainStamina();
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_EQ(header->txtStaminaCountdown->GetText(), "+1 in 8m59s");
}

TEST_F(HeaderTest, TickFollowsRealSecondsNotTheDeviceClock) {
    SetStamina(10);
    UIHeader* header = MakeHeader();
    header->m_StaminaTimeRemain = 3;
    // The device clock set back a day changes nothing: the countdown runs on real time since start.
    engine::DateTime::SetClockOverride([] { return engine::DateTime(2026, 3, 9, 12, 0, 0, engine::DateTimeKind::Utc); });
    // The next tick is placed one whole second after the current real time, so each frame of 1.0
    // second causes one tick. Two frames take the countdown from 3 to 1, and the third reaches
    // zero and pays.
    header->nextUpdate = static_cast<int>(engine::Time::realtimeSinceStartup()) + 1;
    for (int frame = 0; frame < 2; ++frame) engine::Engine::Instance().Frame(1.0f);
    EXPECT_EQ(header->m_StaminaTimeRemain, 1);
    EXPECT_EQ(m_Game->stamina->value, 10);
    engine::Engine::Instance().Frame(1.0f);
    EXPECT_EQ(m_Game->stamina->value, 11);
    // The override is global to DateTime, so it is taken off again before other tests run.
    engine::DateTime::SetClockOverride(nullptr);
}

TEST_F(HeaderTest, HiddenHeaderKeepsCountingAndGainsOnceShownAgain) {
    SetStamina(10);
    UIHeader* header = MakeHeader();
    header->isShow = false;
    header->m_StaminaTimeRemain = 10;
    // Twenty ticks from 10 leave the countdown at -10, and no gain is paid while the header is
    // hidden.
    for (int second = 0; second < 20; ++second) {
        header->m_StaminaTimeRemain -= 1;
        header->CheckGainStamina();
    }
    EXPECT_EQ(m_Game->stamina->value, 10);
    header->isShow = true;
    header->m_StaminaTimeRemain -= 1;
    header->CheckGainStamina();
    EXPECT_EQ(m_Game->stamina->value, 11);
    // The overdue seconds are dropped, not carried over: at -11 the header pays a single gain and
    // starts a full period of 540.
    EXPECT_EQ(header->m_StaminaTimeRemain, 540);
}

TEST_F(HeaderTest, BackButtonWalksTheTitleStack) {
    UIHeader* header = MakeHeader();
    std::vector<std::string> pressed;
    // Titles stack up, and a press on back removes the newest one and runs its callback. The
    // callbacks hold pressed by reference, so the vector must outlive both presses.
    header->ShowTitle(HeaderTitleModel("first", [&] { pressed.push_back("first"); }));
    header->ShowTitle(HeaderTitleModel("second", [&] { pressed.push_back("second"); }));
    header->OnClickBack();
    ASSERT_EQ(pressed, std::vector<std::string>{"second"});
    ASSERT_EQ(header->m_ListTitle.size(), 1u);
    header->OnClickBack();
    EXPECT_EQ(pressed, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(header->m_ListTitle.empty());
}

}  // namespace
