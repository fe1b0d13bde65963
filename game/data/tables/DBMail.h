#pragma once
// One mail of the player's mail box, as sent by the server; stored by insert or replace on `id`.
// Cache key: id as decimal text.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/DBTable.h"
#include "data/OfferData.h"

// What a mail's button does and who may see the mail.
struct MailData {
    std::optional<std::string> action_type;  // "reward", "url" or "go_to"
    std::optional<std::string> action;
    std::optional<std::string> action_name;
    std::optional<std::string> action_color;
    int config_min = 0;
    int config_first = 0;
    int config_max = 0;
    int level_min = 0;
    int level_max = 0;
    std::optional<std::string> platform;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<MailData>& Fields();
};

class DBMail : public CachableObject {
public:
    using TextMap = std::map<std::string, std::string>;

    int id = 0;
    int mail_type = 0;
    std::string sender;
    std::string gacha;
    engine::DateTime time_expired;
    int receiver_type = 0;
    std::string receiver_id;
    std::optional<TextMap> title;
    std::optional<TextMap> content;
    std::shared_ptr<OfferData> rewards;
    std::shared_ptr<MailData> data;

    // The entry for the language code ("en" when it is empty); nullopt when the map or the entry is missing.
    std::optional<std::string> getTitle(const std::string& languageCode) const;
    std::optional<std::string> getContent(const std::string& languageCode) const;
    // In the selected language.
    std::optional<std::string> getTitle() const;
    std::optional<std::string> getContent() const;

    std::string getId() const override { return std::to_string(id); }
    static const DBTable<DBMail>& Table();
};
