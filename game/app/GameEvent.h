/*
 * Holds the names that senders and observers of the event bus must agree on, as plain C string
 * constants with no code that runs. GameEvent covers the interface and NotificationKey covers a
 * run, and no text occurs in both, so a name alone tells one event from another. kHomeSceneEvents
 * repeats fourteen of the GameEvent texts as literals of its own, so nothing ties the two at
 * compile time: a text changed in the struct has to be changed in the array and in the handler's
 * method name too.
 */
#pragma once
// Notification names of the event bus. The text of each name is also the name of the handler method
// an observer defines for it.

namespace GameConstants {

// Screens, popups and currencies.
struct GameEvent {
    static constexpr const char* EVENT_LOCALIZE_CHANGE = "OnLocalizeChange";
    // The text turns the words of the constant around, and the text is what counts: the handler is
    // OnOfferUpdate, not OnUpdateOffer. The home scene's array lists OnCloseOffer but not this
    // name.
    static constexpr const char* EVENT_UPDATE_OFFER = "OnOfferUpdate";
    static constexpr const char* EVENT_CLOSE_OFFER = "OnCloseOffer";
    static constexpr const char* EVENT_CLOSE_NOTICE = "OnCloseNotice";
    // This text has no "On" in front, and neither have UpdateChallengeTab and UpdateArenaTicket
    // below. Adding one for uniformity would change the event name itself.
    static constexpr const char* EVENT_UPDATE_EVENT_TOKEN = "UpdateEventToken";
    static constexpr const char* EVENT_CLOSE_START_CHEST = "OnCloseStartChest";
    static constexpr const char* EVENT_CLOSE_ENDLESS_REWARD = "OnCloseEndlessReward";
    static constexpr const char* EVENT_CLOSE_COMEBACK_GIFT = "OnCloseComebackGift";
    static constexpr const char* EVENT_MAIL_CLOSE = "OnMailClose";
    static constexpr const char* EVENT_CHEST_CLOSE = "OnChestClose";
    static constexpr const char* EVENT_SHOP_CLOSE = "OnShopClose";
    static constexpr const char* EVENT_RELOAD_EQUIPMENT = "OnReloadEquipment";
    static constexpr const char* EVENT_RELOAD_MATERIAL = "OnReloadMaterial";
    // Begins with the whole text of EVENT_RELOAD_EQUIPMENT, so the two are told apart only by
    // comparing complete names, not by a prefix.
    static constexpr const char* EVENT_RELOAD_EQUIPMENT_ID = "OnReloadEquipmentId";
    static constexpr const char* EVENT_POPUP_DETAIL_CLOSE = "OnPopupDetailClose";
    static constexpr const char* EVENT_RELOAD_HERO = "OnReloadHero";
    static constexpr const char* EVENT_GRIDVIEW_INIT = "OnGridViewInit";
    static constexpr const char* EVENT_UPDATE_CHALLENGE_TAB = "UpdateChallengeTab";
    static constexpr const char* EVENT_UPDATE_ARENA_TICKET = "UpdateArenaTicket";
    static constexpr const char* EVENT_ARENA_SHOP_CLOSE = "OnArenaShopClose";
    static constexpr const char* EVENT_UPDATE_RUBY_ADS_BTN = "OnRubyAdsUpdate";
    static constexpr const char* EVENT_BUY_MORE_GOLD = "OnBuyMoreGold";
    static constexpr const char* EVENT_CLICK_SHOP_MORE_GOLD = "OnClickShopMoreGold";
    // The odd spelling is in the identifiers of this pair only; the texts read "OnTutorialStart"
    // and "OnTutorialEnd", and handlers follow the texts.
    static constexpr const char* EVENT_TURORIAL_START = "OnTutorialStart";
    static constexpr const char* EVENT_TURORIAL_END = "OnTutorialEnd";
    static constexpr const char* EVENT_BUY_RUBY = "OnEventBuyRuby";
    static constexpr const char* EVENT_SHOP_BUY_ITEM = "OnShopBuyItem";
    static constexpr const char* EVENT_SHOP_UPDATE_ITEM = "OnShopUpdateItem";
    static constexpr const char* UPDATE_BP_TOKEN = "OnUpdateBPToken";
    static constexpr const char* SHOW_BP_REWARD = "OnShowBPReward";
    static constexpr const char* UPDATE_MONEY = "OnUpdateMoney";
    static constexpr const char* ITEM_REWARD_HIDE_INFO = "OnRewardHideInfo";
    static constexpr const char* BP_UPDATE_NOTI = "OnBPUpdateNoti";
    // A separate event from EVENT_MAIL_CLOSE, whose text is "OnMailClose". Only that one is in the
    // home scene's array, so an observer working from the array does not hear this one.
    static constexpr const char* MAIL_HIDE = "OnHideMail";
    static constexpr const char* MAIL_RELOAD = "OnReloadMail";
    static constexpr const char* CLOSE_POPUP_NEW_WORLD = "OnClosePopupNewWorld";
    static constexpr const char* CLOSE_POPUP_ENDLESS_TOWER = "OnClosePopupEndlessTower";
    static constexpr const char* SKIN_UPDATE = "OnSkinUpdate";
    static constexpr const char* UPDATE_STAMINA = "OnUpdateStamina";
    static constexpr const char* EVENT_CLOSE_WEEKLY_GIFT = "OnCloseWeeklyGift";
};

}  // namespace GameConstants

// Events of a run.
struct NotificationKey {
    // In this struct each identifier equals its text, so renaming one means changing both to keep
    // the pattern. None of these names is in kHomeSceneEvents.
    static constexpr const char* OnHeroRevive = "OnHeroRevive";
    static constexpr const char* OnHeroRespawn = "OnHeroRespawn";
    static constexpr const char* OnHeroRespawnFinish = "OnHeroRespawnFinish";
    static constexpr const char* OnHeroDie = "OnHeroDie";
    static constexpr const char* OnBulletKillEnemy = "OnBulletKillEnemy";
    static constexpr const char* OnEnemyDie = "OnEnemyDie";
    static constexpr const char* OnBulletHitEnemy = "OnBulletHitEnemy";
    static constexpr const char* OnBossAppear = "OnBossAppear";
    static constexpr const char* OnBossAppearFinish = "OnBossAppearFinish";
    static constexpr const char* OnMissionStart = "OnMissionStart";
    static constexpr const char* OnMissionComplete = "OnMissionComplete";
    static constexpr const char* OnMissionFail = "OnMissionFail";
};

// The names the home scene observes while it is enabled, in registration order.
inline constexpr const char* kHomeSceneEvents[] = {
    "OnCloseOffer",
    "OnCloseStartChest",
    "OnCloseNotice",
    "OnMailClose",
    "OnChestClose",
    "OnShopClose",
    "OnRubyAdsUpdate",
    "OnBPUpdateNoti",
    "OnShopUpdateItem",
    "OnCloseEndlessReward",
    "OnClosePopupNewWorld",
    "OnClosePopupEndlessTower",
    "OnCloseComebackGift",
    "OnCloseWeeklyGift",
};
