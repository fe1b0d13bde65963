/*
 * Holds the parts of the field codecs that need no template, and the table of component types. The
 * codecs hand their JSON to CheckVector and ReadColor and their paths to ResolvePath; the two JSON
 * helpers describe a failure in an error string. Register fills one info per name, which lookups
 * by name and by type then share.
 */
#include "engine/core/ComponentRegistry.h"

#include <cstdio>

namespace engine {

namespace detail {

// Stops at the first item that is not a number and writes `error` only on failure. With limits 2
// and 3, [1, 2] passes, while [1] fails with "expected a list of 2 to 3 numbers".
bool CheckVector(const nlohmann::json& j, int minSize, int maxSize, std::string& error) {
    bool ok = j.is_array() && static_cast<int>(j.size()) >= minSize && static_cast<int>(j.size()) <= maxSize;
    for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
    if (!ok) {
        error = minSize == maxSize ? "expected a list of " + std::to_string(minSize) + " numbers"
                                   : "expected a list of " + std::to_string(minSize) + " to " +
                                         std::to_string(maxSize) + " numbers";
    }
    return ok;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" of hex digits only, the way every colour of the content is written; other
// text of that length goes on to sscanf, which also takes signs, spaces and "0x" inside a channel.
bool ReadHexChannels(const std::string& s, unsigned& r, unsigned& g, unsigned& b, unsigned& a) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts as the caller's value, so six digits leave it as it was.
    unsigned channels[4] = {0, 0, 0, a};
    // Each turn takes the two digits after i: for 7 characters i is 0, 2, 4, and the last pair
    // sits at 5 and 6. "#FF8000" gives 255, 128, 0.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int high = HexDigit(s[i + 1]), low = HexDigit(s[i + 2]);
        // The outputs are still untouched here, so the caller's defaults survive a failed read.
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<unsigned>(high * 16 + low);
    }
    r = channels[0];
    g = channels[1];
    b = channels[2];
    a = channels[3];
    return true;
}

}  // namespace

// Writes `out` only on success. A list of three leaves alpha at 1; a list of another length falls
// through to the general error at the end.
bool ReadColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                error = "expected colour channels as numbers 0..1";
                return false;
            }
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = ReadHexChannels(s, r, g, b, a);
        if (!ok && s.size() == 7 && s[0] == '#')
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        if (!ok && s.size() == 9 && s[0] == '#')
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (ok) {
            out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
    }
    error = "expected a colour: [r, g, b(, a)] or \"#RRGGBB(AA)\"";
    return false;
}

GameObject* ResolvePath(const FieldReadContext& ctx, const std::string& path) {
    if (!ctx.root) return nullptr;
    Transform* t = ctx.root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

}  // namespace detail

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentTypeInfo& ComponentRegistry::Register(std::string name, std::type_index type,
                                               std::function<std::unique_ptr<Component>()> factory) {
    auto& slot = m_ByName[name];
    if (!slot) slot = std::make_unique<ComponentTypeInfo>();
    // A name registered again for another class drops its old type entry, but only if that entry
    // still leads here. If Door went in as "A" and then as "B", giving "A" to another class must
    // leave Door's entry, which now points to "B".
    if (slot->type != type) {
        auto old = m_ByType.find(slot->type);
        if (old != m_ByType.end() && old->second == slot.get()) m_ByType.erase(old);
    }
    slot->name = std::move(name);
    slot->type = type;
    slot->factory = std::move(factory);
    // The builder only appends, so fields kept from an earlier registration would be found first
    // by FindField and would shadow the new ones.
    slot->fields.clear();
    m_ByType[type] = slot.get();
    return *slot;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_ByName.find(std::string(name));
    return it == m_ByName.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

}  // namespace engine
