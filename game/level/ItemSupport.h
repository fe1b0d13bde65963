#pragma once
// A support item placed in a room (an angel, an advert chest, a black-market stall, a hidden chest): the
// record kept in the room data and the base of the item objects. An item reports its finish once; the
// room counts the finishes of its items to clear.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

enum class ItemSupportType : int32_t { Angel = 0, ChestAd = 1, BlackMarket = 2, HiddenChest = 3 };

// The type's name ("Angel", ...); empty for a value outside the enumeration.
std::string ItemSupportTypeName(ItemSupportType type);

class ItemSupportModel {
public:
    ItemSupportType m_Type = ItemSupportType::Angel;
    float m_Pos_x = 0;
    float m_Pos_y = 0;
    std::string m_Data;

    // Keeps the text and reads "x", "y" and "type" from it; a text that does not read leaves the values
    // (and one warning). False when the type is outside the enumeration.
    bool ParseData(const std::string& text);
    std::shared_ptr<ItemSupportModel> Clone() const { return std::make_shared<ItemSupportModel>(*this); }
};

class ItemSupportBase : public engine::Component {
public:
    std::shared_ptr<ItemSupportModel> m_ItemData;
    std::vector<std::function<void(ItemSupportBase*)>> m_OnFinish;
    bool IS_FINISH = false;

    virtual void ApplyData();
    virtual void DoAppear();
    virtual void UpdateData();
    // Marks the item finished once and tells the finish callbacks.
    void DoFinish();
};
