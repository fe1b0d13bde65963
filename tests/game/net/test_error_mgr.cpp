// ErrorMgr's decisions: which popup, which text, which buttons and what OK, exit and retry do.
#include "NetTestEnv.h"
#include "net/ErrorCode.h"

using namespace DataServices::API::Response;

namespace {

// Records what would be shown; buttons are kept so a test can press them.
class FakePopups : public ErrorPopups {
public:
    // One entry per popup call, in order. Tests compare the whole list to prove that nothing else
    // was shown, or only its last entry after a button press.
    std::vector<std::string> events;
    // These hold the values of the latest popup that set them. Buy-more and splash leave them
    // alone, so a test has to check the events too before it trusts the text.
    std::string text, title, label, left, right;
    std::function<void()> onOk, onLeft, onRight, onUpdate;

    void ShowMessage(const std::string& t, const std::string& ti, const std::string& l,
                     std::function<void()> click) override {
        events.push_back("message");
        text = t;
        title = ti;
        label = l;
        onOk = std::move(click);
    }
    void ShowMessageWith2Btns(const std::string& t, const std::string& lbLeft,
                              std::function<void()> clickLeft, const std::string& lbRight,
                              std::function<void()> clickRight) override {
        events.push_back("two buttons");
        text = t;
        left = lbLeft;
        right = lbRight;
        onLeft = std::move(clickLeft);
        onRight = std::move(clickRight);
    }
    // The two-button popup has no title parameter; its title arrives through this separate call.
    void SetMessageTitle(const std::string& t) override { title = t; }
    void ShowUpdate(const std::string& t, const std::string& ti, const std::string& l,
                    std::function<void()> click) override {
        events.push_back("update");
        text = t;
        title = ti;
        label = l;
        onUpdate = std::move(click);
    }
    void ShowBuyMore() override { events.push_back("buy more"); }
    void HideHeaderAndGoToSplash() override { events.push_back("splash"); }
    void OpenUpdatePage() override { events.push_back("store page"); }
    // Keys other than "notice" come back with an "L:" prefix, so "exit" becomes "L:exit" and a
    // test can tell a localized label from a literal such as "OK".
    std::string LocalizeShort(const std::string& key) override {
        return key == "notice" ? "Notice" : "L:" + key;
    }
};

// Adds an open database for the error texts and a fresh popup recorder to the network fixture.
class ErrorMgrTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        OpenDb();
        // The base set-up clears the popups, so the recorder can only be installed after it.
        m_Popups = std::make_shared<FakePopups>();
        ErrorMgr::SetPopups(m_Popups);
    }
    void TearDown() override {
        // The base TearDown still runs queued work, so the recorder is taken out first.
        ErrorMgr::SetPopups(nullptr);
        NetTestEnv::TearDown();
    }
    // Stores one row of the error text table: a code and its texts by language.
    void AddText(int code, std::map<std::string, std::string> texts) {
        auto row = std::make_shared<DBErrorCode>();
        row->id = code;
        row->error_code = code;
        row->languages = std::move(texts);
        DBHelper::AddNewItem<DBErrorCode>(row);
    }
    // An absent msg and an empty one are different cases: for a code without a table text, the
    // first gives the general sync message and the second an empty line before the code.
    static BaseResponse Refusal(int code, std::optional<std::string> msg = std::nullopt) {
        BaseResponse r;
        r.error_code = code;
        r.msg = std::move(msg);
        return r;
    }
    std::shared_ptr<FakePopups> m_Popups;
};

TEST_F(ErrorMgrTest, CodeSets) {
    struct Case {
        int code;
        bool logout, update, gold, ruby;
    };
    // The neighbours matter as much as the members: 2 does not log out although 1, 3, 4 and 5 do,
    // and -1 and 1400 belong to none of the sets.
    const Case cases[] = {
        {1, true, false, false, false},    {2, false, false, false, false},
        {3, true, false, false, false},    {4, true, false, false, false},
        {5, true, false, false, false},    {13, true, false, false, false},
        {131, true, false, false, false},  {132, true, false, false, false},
        {14, false, true, false, false},   {7, false, false, true, false},
        {32, false, false, true, false},   {508, false, false, true, false},
        {3000, false, false, true, false}, {26, false, false, false, true},
        {2002, false, false, false, true}, {1205, false, false, false, true},
        {-1, false, false, false, false},  {1400, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ErrorMgr::ShouldLogout(c.code), c.logout);
        EXPECT_EQ(ErrorMgr::ShouldForceUpdate(c.code), c.update);
        EXPECT_EQ(ErrorMgr::ShouldBuyGold(c.code), c.gold);
        EXPECT_EQ(ErrorMgr::ShouldBuyRuby(c.code), c.ruby);
    }
    // Both names stand for one number, so code that tests for either of them also catches the
    // other.
    EXPECT_EQ(ErrorCode::SHOP_NOT_ENOUGH_KEY, ErrorCode::MERCHANT_NOT_ENOUGH_GOLD);
}

TEST_F(ErrorMgrTest, TextLookup) {
    // The rows cover three shapes: both languages filled, an empty Vietnamese text, and no English
    // text at all.
    AddText(27, {{"en", "Name taken"}, {"vi", "Ten da dung"}});
    AddText(28, {{"en", "Room limit"}, {"vi", ""}});
    AddText(29, {{"vi", "only vi"}});
    GamePlayerPrefs::SaveLocalize("vi");
    EXPECT_EQ(ErrorMgr::getErrorCodeString(27).value_or("<none>"), "Ten da dung");
    // An empty translation counts as missing, so the English text is used.
    EXPECT_EQ(ErrorMgr::getErrorCodeString(28).value_or("<none>"), "Room limit");
    GamePlayerPrefs::SaveLocalize("fr");
    // The row has neither French nor English, and the lookup does not fall back to some other
    // language that happens to be there.
    EXPECT_FALSE(ErrorMgr::getErrorCodeString(29).has_value());
    // Code -1 has a built-in text and needs no row in the table.
    EXPECT_EQ(ErrorMgr::getErrorCodeString(-1).value_or(""), "Can't sync data with server.\nCode: -1");
    EXPECT_EQ(ErrorMgr::SavedErrorCode(), -1);
}

TEST_F(ErrorMgrTest, ShowErrorChoosesThePopup) {
    AddText(7, {{"en", "Need gold"}});
    AddText(26, {{"en", "Need ruby"}});
    AddText(27, {{"en", "Name taken"}});
    // Codes 30 and 3 have a row but only a French text, so the lookup finds nothing for them and
    // the fallback texts are used.
    AddText(30, {{"fr", "rien"}});
    AddText(3, {{"fr", "rien"}});
    struct Case {
        const char* name;
        std::optional<BaseResponse> response;
        std::vector<std::string> events;
        std::string text;
    };
    // With a table text the suffix is "Code:27" and without one "Error 30". A logout code without
    // a table text ignores msg and asks for a new login. Long messages are cut at 300 bytes: 299
    // letters followed by a two-byte character would end in the middle of it, so that character is
    // dropped whole and 299 letters remain before the dots.
    const Case cases[] = {
        {"gold opens buy-more", Refusal(7), {"buy more"}, ""},
        {"ruby shows nothing", Refusal(26), {}, ""},
        {"msg replaces the text", Refusal(27, "busy"), {"message"}, "busy\nCode:27"},
        {"empty msg: table text", Refusal(27, ""), {"message"}, "Name taken"},
        {"no table text, msg", Refusal(30, "server says"), {"message"}, "server says\nError 30"},
        {"no table text, empty msg", Refusal(30, ""), {"message"}, "\nError 30"},
        {"no table text, no msg", Refusal(30), {"message"}, "Can't sync data with server.\nError 30"},
        {"no table text, logout code",
         Refusal(3, "x"),
         {"message"},
         "Your data is out of date. You need to log in again to update the latest data.\nError 3"},
        {"no response", std::nullopt, {"message"}, "Can't sync data with server.\nCode: -1"},
        // A server's long text is cut to what a popup can lay out at once.
        {"long msg is cut", Refusal(27, std::string(1 << 20, 'm')), {"message"},
         std::string(300, 'm') + "...\nCode:27"},
        {"long msg, no table text, cut", Refusal(30, std::string(5000, 'w')), {"message"},
         std::string(300, 'w') + "...\nError 30"},
        {"cut never splits a character", Refusal(27, std::string(299, 'a') + "\xc3\xa9" + std::string(50, 'b')),
         {"message"}, std::string(299, 'a') + "...\nCode:27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *m_Popups = FakePopups{};
        // A case without a response passes null, which is treated as code -1.
        ErrorMgr::ShowError(c.response ? &*c.response : nullptr);
        EXPECT_EQ(m_Popups->events, c.events);
        // An empty expected text marks the cases that show no message popup, so there is no title
        // or label to check.
        if (!c.text.empty()) {
            EXPECT_EQ(m_Popups->text, c.text);
            EXPECT_EQ(m_Popups->title, "NOTICE");
            EXPECT_EQ(m_Popups->label, "OK");
        }
    }
}

TEST_F(ErrorMgrTest, OkRunsTheCallbackUnlessTheCodeLogsOut) {
    AddText(27, {{"en", "Name taken"}});
    AddText(3, {{"en", "Other device"}});
    int ran = 0;
    BaseResponse name = Refusal(27);
    // Showing the popup only stores the callback; it runs when OK is pressed.
    ErrorMgr::ShowError(&name, [&] { ++ran; });
    m_Popups->onOk();
    EXPECT_EQ(ran, 1);

    // For a logout code, OK leads to the splash screen and the caller's callback is dropped, so
    // the count stays at 1.
    BaseResponse logout = Refusal(3);
    ErrorMgr::ShowError(&logout, [&] { ++ran; });
    m_Popups->onOk();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(m_Popups->events.back(), "splash");

    // This popup is never pressed; it leaves a waiting callback that the next popup has to clear.
    ErrorMgr::ShowError(&name, [&] { ++ran; });
    ErrorMgr::ShowErrorCode(27);  // replaces the popup: no leftover action
    EXPECT_FALSE(ErrorMgr::HasCallbackAction());
    m_Popups->onOk();
    EXPECT_EQ(ran, 1);
}

TEST_F(ErrorMgrTest, ShowErrorCodeIgnoresMsgAndHonoursBuySets) {
    AddText(131, {{"en", "Load failed"}});
    AddText(7, {{"en", "Need gold"}});
    ErrorMgr::ShowErrorCode(7);
    EXPECT_EQ(m_Popups->events, (std::vector<std::string>{"buy more"}));
    // Code 26 shows nothing, so the list still holds only the buy-more entry from code 7.
    ErrorMgr::ShowErrorCode(26);
    EXPECT_EQ(m_Popups->events.size(), 1u);
    ErrorMgr::ShowErrorCode(131);
    EXPECT_EQ(m_Popups->text, "Load failed");
    m_Popups->onOk();
    EXPECT_EQ(m_Popups->events.back(), "splash");
}

TEST_F(ErrorMgrTest, RetryPopupDecisions) {
    AddText(1400, {{"en", "Bad gift code"}});
    AddText(3, {{"en", "Other device"}});
    int retried = 0, oked = 0;
    auto retry = [&] { ++retried; };
    auto ok = [&] { ++oked; };

    // The table text wins over the server's message here, whereas ShowError would have shown the
    // message.
    BaseResponse gift = Refusal(1400, "server text");
    ErrorMgr::ShowWithRetry(&gift, retry, ok);
    EXPECT_EQ(m_Popups->events, (std::vector<std::string>{"two buttons"}));
    EXPECT_EQ(m_Popups->text, "Bad gift code");
    EXPECT_EQ(m_Popups->left, "L:exit");
    EXPECT_EQ(m_Popups->right, "L:retry");
    EXPECT_EQ(m_Popups->title, "Notice");
    m_Popups->onRight();
    EXPECT_EQ(retried, 1);
    // Exit goes to the splash screen and also runs the OK callback, which is why that count
    // becomes 1 while retry stays as it was.
    m_Popups->onLeft();
    EXPECT_EQ(m_Popups->events.back(), "splash");
    EXPECT_EQ(oked, 1);

    // Code 14 has no row in this test, so the text shown is the server's own message.
    BaseResponse update = Refusal(14, "Please update");
    ErrorMgr::ShowWithRetry(&update, retry, ok);
    EXPECT_EQ(m_Popups->events.back(), "update");
    EXPECT_EQ(m_Popups->text, "Please update");
    EXPECT_EQ(m_Popups->title, "Update Game Version");
    EXPECT_EQ(m_Popups->label, "Update");
    m_Popups->onUpdate();
    EXPECT_EQ(m_Popups->events.back(), "store page");

    // A logout code offers no retry: the popup has a single button, and pressing it does not run
    // the OK callback, so the count stays at 1.
    BaseResponse logout = Refusal(3);
    ErrorMgr::ShowWithRetry(&logout, retry, ok);
    EXPECT_EQ(m_Popups->events.back(), "message");
    m_Popups->onOk();
    EXPECT_EQ(m_Popups->events.back(), "splash");
    EXPECT_EQ(oked, 1);

    // A null response means that no usable answer came, so the retry popup appears with the text
    // for -1.
    ErrorMgr::ShowWithRetry(nullptr, retry, ok);
    EXPECT_EQ(m_Popups->events.back(), "two buttons");
    EXPECT_EQ(m_Popups->text, "Can't sync data with server.\nCode: -1");
}

TEST_F(ErrorMgrTest, WithoutPopupsNothingCrashes) {
    // Undoes the recorder from SetUp, so the calls below run with no popups at all.
    ErrorMgr::SetPopups(nullptr);
    BaseResponse r = Refusal(27, "m");
    ErrorMgr::ShowError(&r);
    // The callbacks may be null as well.
    ErrorMgr::ShowWithRetry(&r, nullptr, nullptr);
    ErrorMgr::ClickOk();
    // Without popups the error is still written to the log.
    EXPECT_NE(LogText().find("error popup"), std::string::npos);
}

}  // namespace
