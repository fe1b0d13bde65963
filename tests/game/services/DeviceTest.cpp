// Device helpers: local notifications by id, the push id's one send, the game-time frames and the
// screenshot share saved as PNG.
#include "ServicesTestEnv.h"
#include "app/GamePlayerPrefs.h"
#include "data/tables/DBGameData.h"
#include "engine/platform/Files.h"
#include "services/device/GameTime.h"
#include "services/device/Notifications.h"
#include "services/device/ScreenCapture.h"

namespace {

// Exercises the device services end to end on the fixture's temporary folder and fixed clock. Each
// test drives a service through its public calls, then reads the result back from the service's
// own list, a stored preference, a file or a captured callback. Since the clock stands still, fire
// times and time frames can be compared exactly. The base set-up has to come first, because it
// creates the folder and fixes the clock; the scheduled notifications are then reset and the
// channel is registered before a test sends anything.
class DeviceTest : public ServicesTestEnv {
protected:
    void SetUp() override {
        ServicesTestEnv::SetUp();
        LocalNotificationService::ResetForTests();
        LocalNotificationMgr::getInstance().RegisterChannel();
    }
};

TEST_F(DeviceTest, FirstSessionNotificationsKeepTheirIds) {
    LocalNotificationMgr::SendFirstSessionNotifications();
    // The second send separates the two kinds of notification: the welcome message is added again,
    // while the reminders with fixed ids replace themselves. That gives 2 welcomes + 6 reminders =
    // 8 entries.
    LocalNotificationMgr::SendFirstSessionNotifications();
    auto all = LocalNotificationService::All();
    int welcome = 0;
    for (const auto& n : all) welcome += n.notification.title == "Thank you for playing the game!" ? 1 : 0;
    EXPECT_EQ(welcome, 2);  // sent again, under a new service id
    for (int id = 1002; id <= 1007; ++id)
        EXPECT_EQ(LocalNotificationService::CheckScheduledNotificationStatus(id), 1);
    EXPECT_EQ(all.size(), 8u);  // the six reminders were updated in place
    auto day3 = LocalNotificationService::Find(1003);
    EXPECT_EQ(day3->notification.title, "Oops! You have an unclaimed daily reward!");
    // 2880 minutes are 48 hours, so the reminder for day 3 counts the current day as day 1.
    EXPECT_EQ(day3->notification.fireTime, engine::DateTime::Now().Add(engine::TimeSpan::FromMinutes(2880)));
    EXPECT_EQ(day3->customLayout, 1003);
    EXPECT_EQ(LocalNotificationService::Channels().front().description,
              "Notification Channel " + LocalNotificationService::Channels().front().name);
}

TEST_F(DeviceTest, EventChestAndGateNotifications) {
    struct Case {
        std::function<void()> send;
        int id;
        const char* title;
        int minutes;
    };
    LocalNotificationMgr& mgr = LocalNotificationMgr::getInstance();
    // For events the first argument picks the id and title and the second picks the delay: Day3
    // gives 2880 minutes, Default gives 0. A chest type outside the two chests, such as Day2,
    // keeps its own id 1002 but takes the Silver Chest title.
    const Case cases[] = {
        {[&] { mgr.SendNoti_Event(NotiType::EventMetal, NotiType::Day3); }, 1012,
         "Metal dungeons are available!", 2880},
        {[&] { mgr.SendNoti_Event(NotiType::EventToxic, NotiType::Default); }, 1013,
         "Toxic dungeons are available!", 0},
        {[&] { mgr.SendNoti_Chest(NotiType::SilverChest, 30); }, 1010,
         "You have an unclaimed Silver Chest available!", 30},
        {[&] { mgr.SendNoti_Chest(NotiType::Day2, 5); }, 1002,
         "You have an unclaimed Silver Chest available!", 5},
        {[&] { mgr.SendNoti_Chest(NotiType::GoldenChest, 60); }, 1011,
         "Bling Bling! A new Gold Chest is unlockable!", 60},
        {[&] { mgr.SendNoti_SummonGate(15); }, 1009, "New heroes have arrived!", 15},
        {[&] { mgr.SendNoti_DailyReward(NotiType::EventBoss); }, 1016,
         "Open the game to claim your daily rewards!", 0},
    };
    for (const Case& c : cases) {
        c.send();
        auto n = LocalNotificationService::Find(c.id);
        // Stops the test when the id was not scheduled, because the next lines dereference the
        // result.
        ASSERT_TRUE(n) << c.id;
        EXPECT_EQ(n->notification.title, c.title) << c.id;
        EXPECT_EQ(n->notification.fireTime,
                  engine::DateTime::Now().Add(engine::TimeSpan::FromMinutes(c.minutes)))
            << c.id;
    }
    // Id 1009 was scheduled by the summon gate row above, so the status goes from present to 0
    // through this cancel alone.
    LocalNotificationService::CancelNotification(1009);
    EXPECT_EQ(LocalNotificationService::CheckScheduledNotificationStatus(1009), 0);
    EXPECT_NE(ReadFile((m_Dir / "notifications.jsonl").string()).find("\"cancelled\""), std::string::npos);
}

TEST_F(DeviceTest, PushIdIsSentOnceUntilSaved) {
    std::vector<std::string> sent;
    bool succeed = false;
    OneSignalManager::PlayerDataUpdater() = [&](const std::map<std::string, std::string>& map, std::function<void(bool)> done) {
        // Using at makes a missing key throw, so an update without the push id cannot pass
        // unnoticed.
        sent.push_back(map.at("one_signal_key"));
        done(succeed);
    };
    OneSignalManager& push = OneSignalManager::getInstance();
    push.ReSendIdToServer();
    EXPECT_TRUE(sent.empty());  // no stored id
    GamePlayerPrefs::SaveOneSignalId("push-1");
    push.ReSendIdToServer();
    EXPECT_FALSE(GamePlayerPrefs::IsSaveOneSignalId());  // a failed send leaves the flag at 0
    succeed = true;
    push.ReSendIdToServer();
    push.ReSendIdToServer();
    // Three calls follow the stored id but two sends are expected: the failed one, the successful
    // retry, and nothing after the flag was set.
    EXPECT_EQ(sent, (std::vector<std::string>{"push-1", "push-1"}));
    EXPECT_TRUE(GamePlayerPrefs::IsSaveOneSignalId());
    OneSignalManager::PlayerDataUpdater() = nullptr;
}

TEST_F(DeviceTest, GameTimeFramesCountFromTheFirstStart) {
    OpenDb();
    DBHelper::SavePlayerId("p");
    auto data = std::make_shared<DBGameData>();
    data->playerUid = "p";
    data->data = std::make_shared<DBUserProperty>();
    // The first start lies 90 minutes back, which is 5400 seconds. Frames are whole divisions of
    // that age: 90 / 60 gives 1, 90 / 45 gives 2 and 5400 / 1000 gives 5. A frame length of 0
    // returns the age in seconds.
    data->data->init_time = m_Now.Add(-engine::TimeSpan::FromMinutes(90));
    DBHelper::ReplaceGameData(data);
    EXPECT_EQ(GameTime::GetTimeFrameNowString(60), "game_time_1");
    EXPECT_EQ(GameTime::GetTimeFrameNowMin(0), 5400);  // seconds, not minutes
    EXPECT_EQ(GameTime::GetTimeFrameNowMin(45), 2);
    EXPECT_EQ(GameTime::GetTimeFrameNowSec(0), 5400);
    EXPECT_EQ(GameTime::GetTimeFrameNowSec(1000), 5);
    EXPECT_EQ(GetBuildNum::GetIOSBuildNum(), "");
}

TEST_F(DeviceTest, ShareSavesTheCaptureAsPngAndRemovesTheLayout) {
    auto texture = std::make_shared<CapturedTexture>();
    texture->width = 4;
    texture->height = 2;
    // Four columns by two rows at four bytes per pixel make 32 bytes, matching the width and
    // height set above.
    texture->rgba.assign(4 * 2 * 4, 200);
    std::string shared;
    LayoutShareImage::SetShareHandler([&](const std::string& path) { shared = path; });
    int onShare = 0;
    LayoutShareImage* layout = LayoutShareImage::showLayoutShare(
        texture, [&] { ++onShare; }, nullptr);
    ASSERT_NE(layout, nullptr);
    // The handle outlives the object and reads as null once it is destroyed, which the last check
    // relies on. The layout pointer must not be used after that.
    engine::Handle<engine::GameObject> object(layout->GetGameObject());
    layout->OnClickShare();
    EXPECT_EQ(onShare, 1);
    EXPECT_EQ(shared, (m_Dir / "CachedImages" / "ScreenShot.png").string());
    EXPECT_TRUE(engine::FileExists(shared));
    EXPECT_FALSE(object.Get()->activeSelf());  // hidden now, destroyed 3 s later
    // 35 frames of 0.1 s make 3.5 s, enough to pass the 3 s delay.
    Frames(35);
    EXPECT_FALSE(object.Get());

    CapturedTexture broken;  // no pixels: refused with a logged error, no file
    EXPECT_EQ(SaveTextureToFile(broken, "x.png"), "");
    // The handler refers to the local string, so it is removed before that string goes out of
    // scope.
    LayoutShareImage::SetShareHandler(nullptr);
}

TEST_F(DeviceTest, CaptureWithoutAFrameAnswersNothing) {
    bool called = false;
    // Starts non-null, so that a null afterwards proves the callback delivered it.
    std::shared_ptr<CapturedTexture> got = std::make_shared<CapturedTexture>();
    ScreenCapture::getInstance().CaptureScreen([&](std::shared_ptr<CapturedTexture> t) {
        called = true;
        got = t;
    });
    EXPECT_FALSE(called);  // at the end of the frame
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);  // headless: no device, no frame
}

}  // namespace
