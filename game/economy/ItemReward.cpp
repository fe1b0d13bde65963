/*
 * Draws one reward cell and derives the texts that describe its line. SetData copies the line into
 * the cell and calls UpdateUI, which first resets shared pieces of the cell and then switches on
 * what the line's kind needs. Texts take a separate path: TitleKey or InfoKey builds a
 * localisation key from the line, Localized looks it up, and a boost's value is put into the
 * result. LoadIcon and IconName need no cell, so other code can get a line's picture without
 * drawing one.
 */
#include "economy/ItemReward.h"

#include <algorithm>
#include <cctype>

#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "economy/ChestAnimation.h"
#include "content/GameUtils.h"
#include "home/HubUi.h"

namespace {
// Declared ahead because UpdateUI uses it before the definition further down. Unnamed namespace
// blocks in one source file are the same namespace, so the two match.
std::string Lower(std::string text);
}  // namespace
#include "engine/core/GameObject.h"

// The name doubles as the file name under kIconPath, so it must match the image there. Types
// without a case, such as equipment or shard, share "item".
std::string ItemReward::IconName(int rewardType) {
    switch (static_cast<RewardType>(rewardType)) {
        case RewardType::gold: return "gold";
        case RewardType::exp: return "exp";
        case RewardType::ruby: return "ruby";
        case RewardType::stamina: return "stamina";
        case RewardType::bp_token: return "bp_token";
        case RewardType::medal: return "medal";
        case RewardType::revive: return "revive";
        case RewardType::element: return "element";
        case RewardType::key: return "key";
        case RewardType::chest: return "chest";
        default: return "item";
    }
}

std::shared_ptr<const engine::Sprite> ItemReward::LoadIcon(const ItemRewardData& line) {
    // Equipment with no code, or whose own picture cannot be loaded, drops through to the type
    // icon. IconName has no equipment case, so that is "Images/Icon/Reward/item".
    if (line.type == static_cast<int>(RewardType::equipment) && line.e_name_code && !line.e_name_code->empty())
        if (auto picture = GameUtils::LoadEquipmentImage(*line.e_name_code)) return picture;
    const std::string name = IconName(line.type);
    return GameUtils::LoadImage(name, kIconPath + name);
}

void ItemReward::SetData(const ItemRewardData& line, bool hideText) {
    data = line;
    // Either side can hide the count, but hideText=false cannot reveal one the line hides. This
    // must be set before UpdateUI, which reads it.
    data.hide_count = line.hide_count || hideText;
    UpdateUI(false);
    if (txtName) {
        txtName->GetGameObject()->SetActive(false);
        // The display name wins over its code; with neither, the label is emptied so that no text
        // from an earlier line remains.
        txtName->SetText(line.display_name.value_or(line.display_name_code.value_or("")));
    }
}

// Puts the cell on its normal background and clears the battle pass flag. UpdateUI switches both
// backgrounds off first, so a kind that wants the normal one has to call this or show normalBg
// itself.
void ItemReward::ShowBPBG() {
    m_BeBPReward = false;
    hub::SetShown(normalBg, true);
    hub::SetShown(battlePassBG, false);
}

void ItemReward::UpdateUI(bool showAnim) {
    (void)showAnim;
    // Written before the switch so that the stamina case can replace it.
    hub::SetLabel(txtCount, AbbrevationUtils::AbbreviateNumber(data.count));
    // A cell can be drawn again for another line. Without this reset, an earlier line's icon_gold,
    // for example, would stay visible beside the new picture.
    for (auto* object : {&icon_gold, &icon_ruby, &icon_stamina, &icon_shard, &normalBg, &battlePassBG})
        hub::SetShown(*object, false);
    hub::SetShown(chestAnim, false);
    // The image is on by default; kinds with a fixed icon and chests switch it off again in their
    // case.
    hub::SetShown(imgIcon, true);
    auto picture = [this](const std::string& name, const std::string& path) {
        if (imgIcon) imgIcon->SetSprite(std::const_pointer_cast<engine::Sprite>(GameUtils::LoadImage(name, path)));
    };
    // For kinds whose icon is a ready-made object in the cell: shows that object in place of
    // imgIcon, so no image is loaded.
    auto fixedIcon = [this](const engine::Handle<engine::GameObject>& icon) {
        hub::SetShown(icon, true);
        hub::SetShown(imgIcon, false);
        ShowBPBG();
    };
    auto countBg = [this](bool shown) { hub::SetShown(bgTextCount, shown); };
    const std::string code = data.e_name_code.value_or("");
    const std::string token = data.tokenName.value_or("");
    switch (static_cast<RewardType>(data.type)) {
        case RewardType::gold: fixedIcon(icon_gold); break;
        case RewardType::ruby: fixedIcon(icon_ruby); break;
        case RewardType::event_item: fixedIcon(icon_EventItem); break;
        case RewardType::spin: fixedIcon(icon_Spin); break;
        case RewardType::exp:
            picture("icon_exp", "Images/UI/icon_exp");
            hub::SetShown(normalBg, true);
            break;
        // The hero's code is lowercased for the file name: "Ava" gives "Images/Shop/shard_ava".
        // The icon_shard marker tells a shard from other pictures.
        case RewardType::shard:
            picture("shard_" + Lower(data.hero_name_code.value_or("")), "Images/Shop/shard_" + Lower(data.hero_name_code.value_or("")));
            hub::SetShown(icon_shard, true);
            countBg(!data.hide_count);
            break;
        case RewardType::equipment:
            // A known item shows its own picture without a count background. A line with no code
            // stands for a random item and shows a picture by rarity: rarity 3 gives
            // "Images/Equipment/equipment_3".
            if (!code.empty()) {
                if (auto sprite = GameUtils::LoadEquipmentImage(code)) hub::SetSprite(imgIcon, sprite);
                countBg(false);
            } else {
                std::string name = "equipment_" + std::to_string(data.rarity);
                picture(name, "Images/Equipment/" + name);
            }
            hub::SetShown(normalBg, true);
            break;
        case RewardType::chest:
            hub::SetShown(imgIcon, false);
            // The animated chest takes the place of the still image; a line that names no chest
            // type plays "ChestWood".
            if (chestAnim) chestAnim->ShowAnim(data.chestType.value_or("ChestWood"));
            hub::SetShown(normalBg, true);
            countBg(false);
            break;
        // Materials go through the equipment picture loader with their own code, and share the
        // icon_shard marker with hero shards.
        case RewardType::material:
            if (itemBg) hub::SetSprite(itemBg, GameUtils::LoadImage("bg_equipment_material", "Images/Kestrun/Common/bg_equipment_material"));
            if (auto sprite = GameUtils::LoadEquipmentImage(code)) hub::SetSprite(imgIcon, sprite);
            hub::SetShown(icon_shard, true);
            break;
        case RewardType::element:
        case RewardType::medal:
            if (itemBg) hub::SetSprite(itemBg, GameUtils::LoadImage("bg_equipment_material", "Images/Kestrun/Common/bg_equipment_material"));
            // Uses the same name and path as LoadIcon, so both places show the same picture for
            // these two kinds.
            picture(IconName(data.type), kIconPath + IconName(data.type));
            countBg(!data.hide_count);
            break;
        case RewardType::token:
            // Token names are lowercased here, while the key case below uses the name as written.
            // Image files for keys must therefore match the letter case of the data.
            picture("token_" + Lower(token), "Images/Event/token_" + Lower(token));
            ShowBPBG();
            break;
        case RewardType::revive: picture("revive_token", "Images/UI/revive_token"); ShowBPBG(); countBg(true); break;
        case RewardType::stamina:
            fixedIcon(icon_stamina);
            // The bytes are the UTF-8 infinity sign. Type 2 is unlimited stamina, so the
            // abbreviated count set above is overwritten.
            if (data.stamina_type == 2) hub::SetLabel(txtCount, "\xE2\x88\x9E");
            countBg(true);
            break;
        case RewardType::trophy: picture("trophy", "Images/Arena/trophy"); ShowBPBG(); countBg(true); break;
        case RewardType::arena_token: picture("arena_token", "Images/Arena/arena_token"); ShowBPBG(); countBg(true); break;
        case RewardType::arena_ticket: picture("arena_ticket", "Images/Arena/arena_ticket"); ShowBPBG(); countBg(true); break;
        case RewardType::shop_token: picture("shop_token", "Images/Shop/shop_token"); ShowBPBG(); countBg(true); break;
        case RewardType::health_kit: picture("health_kit", "Images/UI/health_kit"); ShowBPBG(); countBg(true); break;
        case RewardType::bp_token: picture("ic_bp_token", "Images/BattlePass/ic_bp_token"); countBg(true); break;
        case RewardType::key: picture("key_" + token, "Images/Kestrun/Common/key_" + token); countBg(true); break;
        // The item code is the file name as it stands, in its original case. No count background
        // is shown.
        case RewardType::bp_boost: picture(code, "Images/Kestrun/Boost/" + code); countBg(false); break;
        case RewardType::skin: picture(Lower(code), "Images/Kestrun/Skin/" + code); countBg(true); break;
        case RewardType::skin_button: picture("skin_button", "Images/Kestrun/Skin/skin_button"); ShowBPBG(); break;
        default: break;
    }
    // Has to follow the switch: kinds such as trophy or revive turn the count background on
    // without looking at hide_count, and this gives the flag the last word.
    if (data.hide_count) countBg(false);
}

// Hands over the cell itself, so the handler can read its `data`. With no handler set, a click
// does nothing.
void ItemReward::OnClick() {
    if (onClick) onClick(this);
}

namespace {
std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Covers kinds whose text key depends on the type alone. A null result tells TitleKey and InfoKey
// to build the key from the line's other fields.
const char* KindName(int type) {
    switch (static_cast<RewardType>(type)) {
        case RewardType::gold: return "gold";
        case RewardType::exp: return "exp";
        case RewardType::ruby: return "ruby";
        case RewardType::shard: return "shard";
        case RewardType::chest: return "chest";
        case RewardType::token: return "token";
        case RewardType::revive: return "revive";
        case RewardType::stamina: return "stamina";
        case RewardType::trophy: return "trophy";
        case RewardType::health_kit: return "health_kit";
        case RewardType::medal: return "medal";
        case RewardType::bp_token: return "bp_token";
        case RewardType::event_item: return "event_item";
        case RewardType::spin: return "spin";
        default: return nullptr;
    }
}

// The key is its own fallback text. An empty key skips the lookup, so kinds without a text stay
// empty.
std::string Localized(const std::string& key) { return key.empty() ? key : LanguageUtils::GetLocalizeString(key, key); }
}  // namespace

// Fixed kinds return their plain name; the rest are built from the line. Equipment of rarity 3
// without a code gives "equipment_random_3", and material "Iron" gives "m_iron". Unlisted kinds
// give an empty key.
std::string ItemReward::TitleKey(const ItemRewardData& line) {
    if (const char* kind = KindName(line.type)) return kind;
    std::string code = line.e_name_code.value_or("");
    switch (static_cast<RewardType>(line.type)) {
        case RewardType::equipment: return code.empty() ? "equipment_random_" + std::to_string(line.rarity) : Lower(code);
        case RewardType::material: return Lower("m_" + code);
        case RewardType::element: return "element_" + std::to_string(line.itemId);
        case RewardType::key: return Lower("key_" + line.tokenName.value_or(""));
        case RewardType::bp_boost: return "info_" + code;
        case RewardType::skin: return Lower(code);
        default: return {};
    }
}

// Mirrors TitleKey with an "info_" prefix, or "skin_" for skins. Letter case differs in places:
// material "Iron" becomes "info_m_Iron" here, so the localisation keys must be spelled
// accordingly.
std::string ItemReward::InfoKey(const ItemRewardData& line) {
    if (const char* kind = KindName(line.type)) return std::string("info_") + kind;
    std::string code = line.e_name_code.value_or("");
    switch (static_cast<RewardType>(line.type)) {
        case RewardType::equipment:
            return code.empty() ? "info_equipment_random_" + std::to_string(line.rarity) : "info_" + Lower(code);
        case RewardType::material: return "info_m_" + code;
        case RewardType::element: return "info_element_" + std::to_string(line.itemId);
        case RewardType::key: return "info_key_" + line.tokenName.value_or("");
        case RewardType::bp_boost: return "info_" + code;
        case RewardType::skin: return "skin_" + code;
        default: return {};
    }
}

std::string ItemReward::GetNameTitle() const {
    std::string text = Localized(TitleKey(data));
    // Only boost texts take a number; the value is passed in as a whole number.
    if (data.type == static_cast<int>(RewardType::bp_boost)) text = hub::FormatOne(text, std::to_string(static_cast<int>(data.value)));
    return text;
}

// For a boost both key methods return "info_" plus the code, so its title and information are the
// same text.
std::string ItemReward::GetInfo() const {
    std::string text = Localized(InfoKey(data));
    if (data.type == static_cast<int>(RewardType::bp_boost)) text = hub::FormatOne(text, std::to_string(static_cast<int>(data.value)));
    return text;
}
