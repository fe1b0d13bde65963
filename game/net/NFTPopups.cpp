/*
 * Runs the partner sign-in and the popups around it. A login goes from ShowLogin through
 * OnClickLogin to DoLoginAsync, which asks the hub first and then passes the hub's access token to
 * the game server; success runs the stored handler, failure brings the popup back. Registration
 * joins the same road: an accepted account is filled into the login popup and its login is
 * pressed. The login popup's Show writes the saved user name into the field, so any other text
 * must be set after Show.
 */
#include "net/NFTPopups.h"

#include <cctype>

#include "app/CallFuncDelay.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "content/RemoteImage.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "net/NFTsAPIHelper.h"
#include "engine/platform/Platform.h"
#include "net/ErrorMgr.h"
#include "net/NFTGameConfig.h"
#include "net/ShownText.h"
#include "rules/TaskCreator.h"
#include "services/MVGameLog.h"

namespace {
// The LoginToServer result that makes DoLoginAsync adopt the hub identity instead of showing an
// error code.
constexpr int kNoPlayerForAccount = 8;

// Text of nothing but whitespace comes back empty, as begin runs up to end. The casts matter:
// isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

void ShowNotice(const std::string& text) {
    PopupMessage::Show(text, "", "OK", nullptr);
}

bool IsUserNameChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '@' || c == '_';
}

// Character counts of UTF-8 text (continuation bytes are not counted).
size_t Length(const std::string& text) {
    size_t count = 0;
    // A continuation byte has the top bits 10, so it adds 0: "é" is C3 A9, and A9 & C0 gives 80,
    // which makes one character from two bytes.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}
}  // namespace

// --- hub login ---------------------------------------------------------------------------------------

void NFTPopupLogin::ShowLogin(std::function<void(bool)> onLoginSuccess) {
    NFTPopupLogin* popup = getInstance();
    if (!popup) {
        // The handler is dropped here without being called, so a caller waiting on it gets no
        // answer.
        engine::LogError("hub login popup missing: the sign-in cannot be shown");
        return;
    }
    popup->m_OnLoginSuccess = std::move(onLoginSuccess);
    popup->Show();
}

void NFTPopupLogin::Show() {
    SingletonPopup::Show();
    m_StrUserName = GamePlayerPrefs::GetString(PREF_USERNAME, "");
    if (m_EdtUserName) m_EdtUserName->SetText(m_StrUserName);
    if (m_LbForgetPassword) {
        std::string text = m_LbForgetPassword->GetText();
        const std::string key = "URL_REGISTER_ACC";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            text.replace(at, key.size(), NFTGameConfig::CF_URL_REGISTER_ACCOUNT);
            // Steps past the inserted address; searching it again would loop forever if it
            // contained the key.
            at += NFTGameConfig::CF_URL_REGISTER_ACCOUNT.size();
        }
        m_LbForgetPassword->SetText(text);
        m_LbForgetPassword->GetGameObject()->SetActive(false);
    }
    if (s_Scripted && s_Scripted->answersLeft > 0) {
        CallFuncDelay::CallFunc(0.1f, true, [] {
            // The popup may have closed during the delay. After a successful registration, Show
            // queues an answer but OnClickLogin hides the popup at once, and this test keeps the
            // queued answer from signing in a second time.
            if (instance && instance->GetGameObject()->activeSelf()) instance->AnswerScripted();
        });
    }
}

// Uses up one answer for each run. With the default 3 and a refused registration, the first
// registers, the next two log in, and a further Show finds 0 left and waits for a player.
void NFTPopupLogin::AnswerScripted() {
    ScriptedAnswer& answer = *s_Scripted;
    --answer.answersLeft;
    if (answer.registerFirst) {
        answer.registerFirst = false;
        engine::LogInfo("scripted sign-in: registering the account first");
        OnClickRegister();
        BLPopupRegister* reg = BLPopupRegister::getInstance();
        if (!reg) return;
        // The display name is the part before the '@', or the whole text when there is none. It is
        // fitted to the 2 to 20 characters that Validate accepts: "a" becomes "Player".
        std::string name = answer.email.substr(0, answer.email.find('@'));
        if (Length(name) < 2) name = "Player";
        if (Length(name) > 20) name = name.substr(0, 20);
        reg->SetFields(name, answer.email, answer.password, answer.password);
        // Must be set before OnClickCreate, whose reply handler runs it. It closes the refusal
        // notice and returns to the login popup, whose Show queues the next scripted answer.
        BLPopupRegister::s_OnRefused = [] {
            PopupMessage::HidePopup();
            if (BLPopupRegister::instance) BLPopupRegister::instance->OnClickBack();
        };
        reg->OnClickCreate();
        return;
    }
    engine::LogInfo("scripted sign-in: logging in");
    SetFields(answer.email, answer.password);
    OnClickLogin();
}

// Fills both the strings and the input fields, because OnClickLogin reads a field where there is
// one and falls back to the string otherwise.
void NFTPopupLogin::SetFields(const std::string& user, const std::string& pass) {
    m_StrUserName = user;
    m_StrPassword = pass;
    if (m_EdtUserName) m_EdtUserName->SetText(user);
    if (m_EdtPassword) m_EdtPassword->SetText(pass);
}

std::string NFTPopupLogin::FieldText(const engine::Handle<engine::InputField>& field,
                                     const std::string& fallback) const {
    return field ? field->GetText() : fallback;
}

// The e-mail typed in one of the two sign-in popups goes with the player to the other.
static void CarryUserName(const std::string& typed, const engine::Handle<engine::InputField>& to) {
    // Empty text is not carried, so the saved name that Show has just put in the login field
    // survives.
    if (!typed.empty() && to) to->SetText(typed);
}

void NFTPopupLogin::OnClickRegister() {
    std::string typed = FieldText(m_EdtUserName, "");
    Hide();
    if (BLPopupRegister* reg = BLPopupRegister::getInstance()) {
        reg->Show();
        CarryUserName(typed, reg->m_EdtUserName);
    }
}

void NFTPopupLogin::OnClickLogin() {
    m_StrUserName = FieldText(m_EdtUserName, m_StrUserName);
    m_StrPassword = FieldText(m_EdtPassword, m_StrPassword);
    // A first name is kept even if the login then fails. An existing one is replaced only by
    // OnLoginSuccess, so a mistyped name does not displace it here.
    if (GamePlayerPrefs::GetString(PREF_USERNAME, "").empty()) {
        GamePlayerPrefs::SetString(PREF_USERNAME, m_StrUserName);
    }
    Hide();
    PopupLoading::Show("Loading");
    // Looks the popup up again through instance when the delay ends, since it may have been
    // removed by then.
    CallFuncDelay::CallFunc(2.0f, true, [] {
        if (instance) instance->DoLoginAsync();
    });
}

// Picks the notice in order: no reply, no connection, the hub's reason, and last the number. A
// reply with code 403 and no message gives "The sign-in was refused (error 403). Please try
// again."
std::string NFTPopupLogin::RefusalText(const Quillon::API::QuillonLoginResponse* reply) {
    if (!reply) return kNoReply;
    if (reply->error_code == NFTsAPIHelper::kNoConnectionStatus) return kNoConnection;
    // The hub words its refusals as sentences ("Invalid username or password."); a bare status number
    // means nothing to a player, so it is only named when the hub gave no reason.
    const std::string reason = net_text::Shown(reply->msg.value_or(""));
    if (reason.empty()) return fmt::format("The sign-in was refused (error {}). Please try again.", reply->error_code);
    return reason;
}

engine::Task<void> NFTPopupLogin::DoLoginAsync() {
    // The popup can be destroyed while a request is pending, so self is tested after each co_await
    // before any member is touched.
    engine::Handle<NFTPopupLogin> self = this;
    PopupLoading::Show("Loading");
    auto reply = co_await LoginManager::DoLoginQuillonHub(m_StrUserName, m_StrPassword);
    if (!self) co_return;
    if (!reply || !reply->user) {
        PopupLoading::Hide();
        // Show comes before the notice so that the player finds the form open again behind it.
        Show();
        ShowNotice(RefusalText(reply.get()));
        co_return;
    }
    LoginRequest record;
    record.update_type = 0;
    record.username = reply->user->fullName;
    record.email = reply->user->email;
    record.access_token = reply->accessToken;
    PopupLoading::Show("");
    LoginFirebaseResult result = co_await LoginManager::LoginToServer(record);
    if (!self) co_return;
    if (result.success) {
        // Kept device data (no reload) hands control back to the boot road as a reload does; the
        // loading popup is then ended by the next step of the road.
        OnLoginSuccess();
        RemovePopup();
        co_return;
    }
    PopupLoading::Hide();
    // The hub accepted the account but the server login did not succeed. The identity is saved
    // locally and the popup returns, so the success handler does not run on this path.
    if (result.error_code == kNoPlayerForAccount) {
        AdoptHubIdentity(record);
        Hide();
    } else {
        ErrorMgr::ShowErrorCode(result.error_code);
    }
    Show();
}

void NFTPopupLogin::AdoptHubIdentity(const LoginRequest& record) {
    std::map<std::string, std::string> changes;
    // Writes a value to the local player and to the change list together, so both hold the same
    // fields. The record from DoLoginAsync has no user id or avatar, so at most username and email
    // pass.
    auto put = [&changes](const char* key, const std::string& value, std::string& field) {
        if (value.empty()) return;
        field = value;
        changes[key] = value;
    };
    std::shared_ptr<DBPlayer> player = DBHelper::GetPlayer();
    if (!player) player = std::make_shared<DBPlayer>();
    put("auth_id", record.f_user_id, player->auth_id);
    put("username", record.username, player->username);
    put("email", record.email, player->email);
    put("avatar", record.avatar_url, player->avatar);
    DBHelper::SavePlayer(player);
    // The player is saved even when nothing changed, but an update task is queued only for real
    // changes.
    if (!changes.empty()) TaskCreator::AddTaskUpdatePlayerData(changes);
}

void NFTPopupLogin::OnLoginSuccess() {
    GamePlayerPrefs::SetString(PREF_USERNAME, m_StrUserName);
    // The copy keeps the function alive while it runs, even if the handler assigns
    // m_OnLoginSuccess anew.
    auto handler = m_OnLoginSuccess;
    if (handler) handler(true);
    Hide();
}

// --- registration ------------------------------------------------------------------------------------

void BLPopupRegister::Show() {
    SingletonPopup::Show();
    if (m_LbInfo) m_LbInfo->SetText(kInfo);
}

void BLPopupRegister::OnClickBack() {
    // Read before the popup is hidden, and carried over only after the login popup's Show, which
    // would otherwise overwrite it with the saved name.
    std::string typed = m_EdtUserName ? m_EdtUserName->GetText() : std::string();
    Hide();
    if (NFTPopupLogin* login = NFTPopupLogin::getInstance()) {
        login->Show();
        CarryUserName(typed, login->m_EdtUserName);
    }
}

// Returns the first rule broken, or nullopt when the input is acceptable. Lengths count
// characters, not bytes, and both ends are allowed: a user name of 3 or 32 passes, 2 or 33 does
// not.
std::optional<std::string> BLPopupRegister::Validate(const std::string& name, const std::string& user,
                                                     const std::string& pass, const std::string& confirm) {
    if (Length(name) < 2 || Length(name) > 20) return "Name needs 2 to 20 characters.";
    if (Length(user) < 3 || Length(user) > 32) return "User name needs 3 to 32 characters.";
    for (unsigned char c : user) {
        if (!IsUserNameChar(c)) return "User name: use only letters, numbers and . _ - @";
    }
    if (Length(pass) < 4) return "Password needs 4+ characters.";
    if (pass != confirm) return "The passwords do not match.";
    return std::nullopt;
}

void BLPopupRegister::SetFields(const std::string& name, const std::string& user, const std::string& pass,
                                const std::string& confirm) {
    m_Name = name;
    m_User = user;
    m_Pass = pass;
    m_Confirm = confirm;
    if (m_EdtName) m_EdtName->SetText(name);
    if (m_EdtUserName) m_EdtUserName->SetText(user);
    if (m_EdtPassword) m_EdtPassword->SetText(pass);
    if (m_EdtConfirm) m_EdtConfirm->SetText(confirm);
}

// Names are trimmed, but passwords go through untouched, since a space can be part of one. The
// SetFields strings count only where the template lacks the field.
void BLPopupRegister::OnClickCreate() {
    auto text = [](const engine::Handle<engine::InputField>& field, const std::string& fallback) {
        return field ? field->GetText() : fallback;
    };
    Create(Trim(text(m_EdtName, m_Name)), Trim(text(m_EdtUserName, m_User)), text(m_EdtPassword, m_Pass),
           text(m_EdtConfirm, m_Confirm));
}

void BLPopupRegister::Create(const std::string& name, const std::string& user, const std::string& pass,
                             const std::string& confirm) {
    if (auto message = Validate(name, user, pass, confirm)) {
        ShowNotice(*message);
        return;
    }
    PopupLoading::Show("Loading");
    // The reply may arrive after Create has returned and the popup is gone. The handle detects
    // that, and user and pass are captured by value because the references would no longer be
    // valid.
    engine::Handle<BLPopupRegister> self = this;
    NFTsAPIHelper::DoRegisterQuillonHub(
        user, pass, name, [self, user, pass](Quillon::API::QuillonRegisterResult r) {
            PopupLoading::Hide();
            if (r.status == 200) {
                if (self) self->Hide();
                GamePlayerPrefs::SetString(NFTPopupLogin::PREF_USERNAME, user);
                NFTPopupLogin* login = NFTPopupLogin::getInstance();
                if (!login) return;
                // Show must precede SetFields, as it resets the user name field, and OnClickLogin
                // must come last, as it reads the fields.
                login->Show();
                login->SetFields(user, pass);
                login->OnClickLogin();
                return;
            }
            std::string message =
                r.status == 0 ? kNoConnection : (r.message.empty() ? kCouldNotCreate : r.message);
            engine::LogWarning("hub registration refused (status {}): {}", r.status, message);
            ShowNotice(message);
            // Runs after the notice is up, because the scripted handler closes that notice. Input
            // stopped by Validate does not get here.
            if (s_OnRefused) s_OnRefused();
        });
}

// --- register guide ----------------------------------------------------------------------------------

void NFTPopupRegister::Show() {
    SingletonPopup::Show();
    UpdateUI();
}

void NFTPopupRegister::UpdateUI() {
    if (m_LbGuide_1) {
        m_LbGuide_1->SetText(
            fmt::format("Step 1: Go to {} in Metamask browser on mobile or Chrome browser on desktop",
                        NFTGameConfig::CF_URL_REGISTER_ACCOUNT));
    }
    bool product = NFTGameConfig::PRODUCT_TYPE == ProductType::Product;
    if (m_PanelGuideProduct) m_PanelGuideProduct->SetActive(product);
    if (m_PanelGuideAlphaTest) m_PanelGuideAlphaTest->SetActive(!product);
}

// Closing the guide leads back to the login popup, so the player is not left without a way to sign
// in.
void NFTPopupRegister::Hide() {
    SingletonPopup::Hide();
    if (NFTPopupLogin* login = NFTPopupLogin::getInstance()) login->Show();
}

void NFTPopupRegister::OnClickCopy() {
    engine::SetClipboardText(NFTGameConfig::CF_URL_REGISTER_ACCOUNT);
}

// --- chest offer -------------------------------------------------------------------------------------

void NFTPopupOfferChest::Start() {
    if (!m_ToggleDontShowAgain) return;
    m_ToggleDontShowAgain->onValueChanged.AddListener(
        [](bool on) { GamePlayerPrefs::SetInt(PREF_DONT_SHOW, on ? 1 : 0); });
}

// The toggle holds the offer back for the interval, not for good. With 1440 minutes the limit is
// 86400 seconds: 50000 seconds after the last show a set toggle hides the offer, at 90000 it
// appears again. With the toggle off it appears at every check.
void NFTPopupOfferChest::CheckShow() {
    double now = MyUtils::GetCurrentTimeInSeconds();
    double last = 0;
    try {
        last = std::stod(GamePlayerPrefs::GetString(PREF_LAST_SHOW, "0"));
    } catch (const std::exception&) {
        // stod throws on text that is no number, the empty string included; last stays 0 and the
        // elapsed time is counted from there.
        engine::LogWarning("{} is not a number; the offer interval starts again", PREF_LAST_SHOW);
    }
    if (GamePlayerPrefs::GetInt(PREF_DONT_SHOW, 0) >= 1 &&
        now - last < NFTGameConfig::CF_TIME_SHOW_OFFER_CHEST * 60.0) {
        Hide();
        return;
    }
    // Stored only when the offer is shown, so checks that hold it back do not lengthen the wait.
    GamePlayerPrefs::SetString(PREF_LAST_SHOW, fmt::format("{:.0f}", now));
    Show();
}

void NFTPopupOfferChest::Show() {
    SingletonPopup::Show();
    UpdateUI();
    MVGameLog::LogEvent("PopupOfferChest_Show", nullptr);
}

// Restores the toggle without notifying, so the listener from Start does not write the preference
// back.
void NFTPopupOfferChest::UpdateUI() {
    if (m_ToggleDontShowAgain)
        m_ToggleDontShowAgain->SetIsOnWithoutNotify(GamePlayerPrefs::GetInt(PREF_DONT_SHOW, 0) > 0);
    LoadImage();
}

void NFTPopupOfferChest::LoadImage() {
    if (m_RemoteImage) m_RemoteImage->LoadImageFromURL(NFTGameConfig::CF_URL_OFFER_CHEST_IMAGE, 0, nullptr);
}

void NFTOpenMarketChest::OnClickOfferChest() {
    engine::OpenUrl(NFTGameConfig::CreateDeeplinkDApp(NFTGameConfig::CF_URL_OFFER_CHEST));
    MVGameLog::LogEvent("click_chest", LogData{{"place", LogValue(m_Place)}});
    // The place is also logged as part of the event name: "shop" gives click_chest_shop.
    MVGameLog::LogEvent("click_chest_" + m_Place, nullptr);
}

// Blanks the label, taking the Text on its own object when none was assigned.
void ProductTypeLabel::Start() {
    if (!m_LbProductType) m_LbProductType = GetGameObject()->GetComponent<engine::Text>();
    if (m_LbProductType) m_LbProductType->SetText("");
}
