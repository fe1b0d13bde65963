/*
 * Gives the code that creates queue rows and the code that runs them one spelling for each status,
 * type and task name. TaskCreator passes a task name and a type to UpdateTaskMgr::CreateTask, and
 * the meaning of the row's data depends on the name.
 */
#pragma once
// The vocabulary of the update-task queue: row statuses, row types and task names.
namespace TaskConstant {

inline constexpr int TASK_STATUS_PENDING = 0;
inline constexpr int TASK_STATUS_COMPLETE = 1;
// A row that can never be sent (no runner) or that ran out of retries; kept for inspection, never selected.
inline constexpr int TASK_STATUS_FAILED = 2;

// TaskCreator::Queue gives this type to the rows it creates, such as shop items, stamina and
// purchase rewards.
inline constexpr const char* TYPE_INCREMENT = "increment";
inline constexpr const char* TYPE_OVERRIDE = "override";

inline constexpr const char* TASK_CREATE_PLAYER = "task_create_player";
inline constexpr const char* TASK_UPDATE_PLAYER_DATA = "task_update_player_data";
inline constexpr const char* TASK_UPDATE_GAME_DATA = "task_update_game_data";
inline constexpr const char* TASK_UPDATE_CHEST = "task_update_chest";
inline constexpr const char* TASK_UPDATE_HERO_ID = "task_update_hero_id";
inline constexpr const char* TASK_ADD_SHOP_ITEM = "task_add_shop_item";
inline constexpr const char* TASK_ADD_OFFER_ITEM = "task_add_offer_item";
// The data of this row is empty: its runner reads the worn set when it sends.
inline constexpr const char* TASK_UPDATE_PLAYER_EQUIPMENT = "task_update_player_equipment";
// The data is the bare upgrade name, not JSON; the runner looks the current row up by it.
inline constexpr const char* TASK_UPDATE_PLAYER_UPGRADE = "task_update_player_upgrade";
inline constexpr const char* TASK_ADD_PLAYER_EQUIPMENT_ITEM = "task_add_player_equipment_item";
inline constexpr const char* TASK_SCRAP_PLAYER_EQUIPMENT_ITEM = "task_scrap_player_equipment_item";
inline constexpr const char* TASK_FUSE_PLAYER_EQUIPMENT_ITEM = "task_fuse_player_equipment_item";
inline constexpr const char* TASK_UPGRADE_PLAYER_EQUIPMENT_ITEM = "task_upgrade_player_equipment_item";
inline constexpr const char* TASK_UPDATE_PLAYER_GIFT_CODE = "task_update_player_gift_code";
inline constexpr const char* TASK_UPDATE_STAMINA = "task_update_stamina";
inline constexpr const char* TASK_UPDATE_ENDLESS_SCORE = "task_update_endless_score";
inline constexpr const char* TASK_UPDATE_PURCHASE_REWARD = "task_update_purchase_reward";
inline constexpr const char* TASK_UPDATE_DAILY_GIFT = "task_update_daily_gift";

}  // namespace TaskConstant
