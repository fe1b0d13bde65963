/*
 * Turns skeleton JSON into shared SkeletonData and keeps loaded resources in a cache. LoadResource
 * passes a file's text through ReadFile to Parse, which builds a JSON tree and has a Reader walk
 * it. The Reader fills one SkeletonData section by section, and names in later sections are
 * resolved to indices in earlier ones, so the reading order matters. The first broken rule throws,
 * and Parse turns that into a log line, an optional error text and a null result. No half-read
 * skeleton is handed out.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/JsonQuickParse.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace engine::anim {

namespace {

using Json = nlohmann::json;

// A broken rule of the skeleton format. Its text already starts with the source name, so Parse
// passes it on unchanged, while errors of the JSON library get the name put in front.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the document keeping the path of the member being read, so every error names its field. The
// paths are only wanted when something is wrong, so a reader can be made without them: it reads a good
// document to the same data, and a document it refuses is read again by one that names the fields.
class Reader {
public:
    enum class Paths { Named, Skipped };
    explicit Reader(std::string source, Paths paths = Paths::Named)
        : m_Source(std::move(source)), m_NamePaths(paths == Paths::Named) {}

    // Starts a new SkeletonData on each call and returns it once every section has passed. Throws
    // FormatError on a broken rule, and lets exceptions of the JSON library through.
    std::shared_ptr<SkeletonData> Read(const Json& root);

private:
    // Never returns, so the checks need no else branch and the code after them can rely on what
    // was checked. A message reads like "hero: bones[2].length: must not be negative".
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw FormatError(m_Source + ": " + field + ": " + problem);
    }

    // "bones[2]" and "name" give "bones[2].name"; members of the root have an empty parent path
    // and stand alone. Without named paths the result is empty and nothing is joined.
    std::string Member(const std::string& path, const std::string& name) const {
        if (!m_NamePaths) return {};
        return path.empty() ? name : path + "." + name;
    }
    // "bones" and 2 give "bones[2]".
    std::string Item(const std::string& path, size_t index) const {
        std::string item;
        SetItem(item, path, index);
        return item;
    }
    // Item(path, index) in `out`, keeping its buffer: a timeline has many keys, and the path of one is
    // only read when that key is wrong.
    void SetItem(std::string& out, const std::string& path, size_t index) const {
        // `out` is left as it was here; the key loops pass a string that starts empty, so it stays
        // empty throughout.
        if (!m_NamePaths) return;
        out.assign(path);
        out += '[';
        out += std::to_string(index);
        out += ']';
    }

    void RequireObject(const Json& value, const std::string& path) const;
    void RequireArray(const Json& value, const std::string& path) const;
    void CheckMembers(const Json& object, const std::string& path,
                      std::initializer_list<std::string_view> allowed) const;
    // The result follows the order of `allowed`, not that of the document, so callers that unpack
    // it must list their variables in that same order. The pointers lead into `object` and last
    // only as long as it does.
    template <size_t N>
    std::array<const Json*, N> KnownMembers(const Json& object, const std::string& path,
                                            const std::array<std::string_view, N>& allowed) const;
    static const Json* Find(const Json& object, const char* name);
    float Number(const Json& object, const std::string& path, const char* name, float fallback) const;
    float NumberOf(const Json* value, const std::string& path, const char* name, float fallback) const;
    std::string StringOf(const Json* value, const std::string& path, const char* name,
                         const std::string& fallback) const;
    Color ColorOf(const Json* value, const std::string& path, const char* name, Color fallback) const;
    CurveType CurveOf(const Json* curve, const std::string& path) const;
    float KeyTimeOf(const Json* time, const std::string& path, float previous) const;
    std::string String(const Json& object, const std::string& path, const char* name,
                       const std::string& fallback) const;
    std::string RequiredName(const Json& object, const std::string& path) const;
    Color ColorValue(const Json& object, const std::string& path, const char* name, Color fallback) const;
    int BoneIndex(const std::string& name, const std::string& field) const;
    int SlotIndex(const std::string& name, const std::string& field) const;
    bool IsBelow(int bone, int ancestor) const;

    void ReadBones(const Json& bones);
    void ReadSlots(const Json& slots);
    void ReadIk(const Json& ik);
    void ReadSkins(const Json& skins);
    AttachmentPtr ReadAttachment(const std::string& name, const Json& value, const std::string& path) const;
    void ReadEvents(const Json& events);
    void ReadAnimations(const Json& animations);
    Animation ReadAnimation(const std::string& name, const Json& value, const std::string& path) const;
    void ReadBoneTimelines(const Json& bones, const std::string& path, Animation& animation,
                           float& last) const;
    BoneTimeline ReadBoneTimeline(int bone, BoneProperty property, const Json& keys, const std::string& path,
                                  float& last) const;
    void ReadSlotTimelines(const Json& slots, const std::string& path, Animation& animation,
                           float& last) const;
    const Json& RequireKeys(const Json& keys, const std::string& path) const;
    AttachmentTimeline ReadAttachmentTimeline(int slot, const Json& keys, const std::string& path,
                                              float& last) const;
    ColorTimeline ReadColorTimeline(int slot, const Json& keys, const std::string& path, float& last) const;
    void ReadEventKeys(const Json& events, const std::string& path, Animation& animation, float& last) const;
    float KeyTime(const Json& key, const std::string& path, float previous) const;

    // Goes in front of every error and serves as the skeleton's name when the document gives none.
    std::string m_Source;
    bool m_NamePaths;
    // The skeleton under construction. The readers also search it to resolve names, so it holds
    // only what has been read so far.
    std::shared_ptr<SkeletonData> m_Data;
};

void Reader::RequireObject(const Json& value, const std::string& path) const {
    if (!value.is_object()) Fail(path, "expected an object");
}

void Reader::RequireArray(const Json& value, const std::string& path) const {
    if (!value.is_array()) Fail(path, "expected an array");
}

// Refusing unknown members catches misspelled ones: "rotaton" would otherwise be ignored and the
// bone would quietly keep rotation 0.
void Reader::CheckMembers(const Json& object, const std::string& path,
                          std::initializer_list<std::string_view> allowed) const {
    for (const auto& [key, value] : object.items()) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](std::string_view a) { return key == a; });
        if (!known) Fail(Member(path, key), "unknown member");
    }
}

// CheckMembers that also hands back where each allowed member is (null when absent), so the many keys
// of a timeline are each walked once rather than searched again for every field.
template <size_t N>
std::array<const Json*, N> Reader::KnownMembers(const Json& object, const std::string& path,
                                                const std::array<std::string_view, N>& allowed) const {
    // The braces set every entry to null, which is how an absent member is told from a present
    // one. A member written as JSON null still gets a pointer.
    std::array<const Json*, N> found{};
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        const auto at = std::find(allowed.begin(), allowed.end(), key);
        if (at == allowed.end()) Fail(Member(path, key), "unknown member");
        // The position in `allowed` is the position in the result: with {"time", "angle",
        // "curve"}, a key holding only "angle" gives {null, pointer, null}.
        found[static_cast<size_t>(at - allowed.begin())] = &*it;
    }
    return found;
}

const Json* Reader::Find(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

float Reader::Number(const Json& object, const std::string& path, const char* name, float fallback) const {
    return NumberOf(Find(object, name), path, name, fallback);
}

// Only an absent member takes the fallback. One that is there must be a number, whole or
// fractional, so null or "5" in quotes is an error.
float Reader::NumberOf(const Json* value, const std::string& path, const char* name, float fallback) const {
    if (!value) return fallback;
    if (!value->is_number()) Fail(Member(path, name), "expected a number");
    return value->get<float>();
}

std::string Reader::String(const Json& object, const std::string& path, const char* name,
                           const std::string& fallback) const {
    return StringOf(Find(object, name), path, name, fallback);
}

// The same rule as for numbers: null is not a string and is refused. Callers that accept null test
// for it before they come here.
std::string Reader::StringOf(const Json* value, const std::string& path, const char* name,
                             const std::string& fallback) const {
    if (!value) return fallback;
    if (!value->is_string()) Fail(Member(path, name), "expected a string");
    return value->get<std::string>();
}

// Other sections refer to these items by name, and an empty attachment name already means "none",
// so an empty name is refused like a missing one.
std::string Reader::RequiredName(const Json& object, const std::string& path) const {
    if (!object.contains("name")) Fail(Member(path, "name"), "missing");
    std::string name = String(object, path, "name", "");
    if (name.empty()) Fail(Member(path, "name"), "must not be empty");
    return name;
}

Color Reader::ColorValue(const Json& object, const std::string& path, const char* name,
                         Color fallback) const {
    return ColorOf(Find(object, name), path, name, fallback);
}

Color Reader::ColorOf(const Json* value, const std::string& path, const char* name, Color fallback) const {
    if (!value) return fallback;
    if (!value->is_string()) Fail(Member(path, name), "expected a colour string \"rrggbb\" or \"rrggbbaa\"");
    // A reference into the document, so no string is copied for each colour key.
    const std::string& text = value->get_ref<const std::string&>();
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const bool hex = std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
    // Length and digits must both be right before the pairs are read, since `channel` indexes the
    // text without checks of its own.
    if ((text.size() != 6 && text.size() != 8) || !hex) Fail(Member(path, name), "bad colour '" + text + "'");
    // Colour keys are many; the digits are known to be hex, so each pair is read in place.
    auto digit = [](char c) { return std::isdigit(uint8_t(c)) ? c - '0' : std::tolower(uint8_t(c)) - 'a' + 10; };
    // Pair i starts at character 2i: in "ff8000" channel 1 reads '8' and '0', 8 * 16 + 0 = 128,
    // and 128 / 255 is about 0.5.
    auto channel = [&](size_t i) {
        return static_cast<float>(digit(text[i * 2]) * 16 + digit(text[i * 2 + 1])) / 255.0f;
    };
    // Six digits leave out alpha, which is then fully opaque.
    return {channel(0), channel(1), channel(2), text.size() == 8 ? channel(3) : 1.0f};
}

// Names are matched exactly, case included. The function may end on Fail because that call does
// not return.
CurveType Reader::CurveOf(const Json* curve, const std::string& path) const {
    if (!curve) return CurveType::Linear;
    if (!curve->is_string()) Fail(Member(path, "curve"), "expected a string");
    const std::string& name = curve->get_ref<const std::string&>();
    if (name == "linear") return CurveType::Linear;
    if (name == "stepped") return CurveType::Stepped;
    Fail(Member(path, "curve"), "expected \"linear\" or \"stepped\", got '" + name + "'");
}

// Turns a name from the document into an index, or fails at `field`, so callers get a valid index
// without a test of their own.
int Reader::BoneIndex(const std::string& name, const std::string& field) const {
    const int index = m_Data->FindBoneIndex(name);
    if (index < 0) Fail(field, "unknown bone '" + name + "'");
    return index;
}

int Reader::SlotIndex(const std::string& name, const std::string& field) const {
    const int index = m_Data->FindSlotIndex(name);
    if (index < 0) Fail(field, "unknown slot '" + name + "'");
    return index;
}

// Climbs from `bone` to its root and counts the bone itself as below. With root 0, arm 1 and hand
// 2 in a chain, IsBelow(2, 1) visits 2 and 1 and is true, while IsBelow(0, 1) visits 0 and ends at
// -1. The walk ends because a parent's index is lower than its child's.
bool Reader::IsBelow(int bone, int ancestor) const {
    for (int b = bone; b >= 0; b = m_Data->Bones()[b].parentIndex) {
        if (b == ancestor) return true;
    }
    return false;
}

std::shared_ptr<SkeletonData> Reader::Read(const Json& root) {
    // Set before any section is read, because the section readers add to it and search it.
    m_Data = std::make_shared<SkeletonData>();
    RequireObject(root, "(document)");
    CheckMembers(root, "", {"name", "bones", "slots", "ik", "skins", "events", "animations"});
    m_Data->SetName(String(root, "", "name", m_Source));
    // Bones are the one section that must be there. The test also guards the access below: on a
    // const document, operator[] must not be used with a missing key.
    if (!root.contains("bones")) Fail("bones", "missing");
    ReadBones(root["bones"]);
    // Slots name bones, constraints name bones, skins name slots, and animations name bones, slots
    // and events. Moving a section ahead of one it names would turn good names into unknown ones.
    if (root.contains("slots")) ReadSlots(root["slots"]);
    if (root.contains("ik")) ReadIk(root["ik"]);
    if (root.contains("skins")) ReadSkins(root["skins"]);
    if (root.contains("events")) ReadEvents(root["events"]);
    if (root.contains("animations")) ReadAnimations(root["animations"]);
    return m_Data;
}

// Adds the bones in document order, so the place in the array becomes the index that slots,
// constraints and timelines store.
void Reader::ReadBones(const Json& bones) {
    RequireArray(bones, "bones");
    if (bones.empty()) Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        const std::string path = Item("bones", i);
        const Json& item = bones[i];
        RequireObject(item, path);
        CheckMembers(item, path, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"});
        BoneData bone;
        bone.name = RequiredName(item, path);
        // Lookups return the first match, so a second bone of the same name could never be
        // reached.
        if (m_Data->FindBoneIndex(bone.name) >= 0)
            Fail(Member(path, "name"), "duplicate bone '" + bone.name + "'");
        if (item.contains("parent")) {
            const std::string parent = String(item, path, "parent", "");
            // The bone itself is not added yet, so only earlier bones can be found. That refuses a
            // bone as its own parent, rules out cycles and keeps each parent's index lower than
            // its child's. Without "parent" the index stays -1, and more than one such root is
            // accepted.
            bone.parentIndex = m_Data->FindBoneIndex(parent);
            if (bone.parentIndex < 0)
                Fail(Member(path, "parent"), "unknown bone '" + parent + "' (parents come first)");
        }
        bone.length = Number(item, path, "length", 0);
        // Length alone has a limit here; position, rotation and scale may be negative.
        if (bone.length < 0) Fail(Member(path, "length"), "must not be negative");
        bone.x = Number(item, path, "x", 0);
        bone.y = Number(item, path, "y", 0);
        bone.rotation = Number(item, path, "rotation", 0);
        bone.scaleX = Number(item, path, "scaleX", 1);
        bone.scaleY = Number(item, path, "scaleY", 1);
        m_Data->AddBone(std::move(bone));
    }
}

// The array order gives the slots their indices and with them the setup draw order: the first slot
// is drawn first.
void Reader::ReadSlots(const Json& slots) {
    RequireArray(slots, "slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string path = Item("slots", i);
        const Json& item = slots[i];
        RequireObject(item, path);
        CheckMembers(item, path, {"name", "bone", "attachment", "color"});
        SlotData slot;
        slot.name = RequiredName(item, path);
        if (m_Data->FindSlotIndex(slot.name) >= 0)
            Fail(Member(path, "name"), "duplicate slot '" + slot.name + "'");
        if (!item.contains("bone")) Fail(Member(path, "bone"), "missing");
        slot.boneIndex = BoneIndex(String(item, path, "bone", ""), Member(path, "bone"));
        // A null attachment counts as absent and leaves the name empty, so the slot shows nothing
        // in the setup pose. A given name is taken as it is, since the skins that hold attachments
        // are read later.
        if (item.contains("attachment") && !item["attachment"].is_null()) {
            slot.attachmentName = String(item, path, "attachment", "");
        }
        slot.color = ColorValue(item, path, "color", Color::White());
        m_Data->AddSlot(std::move(slot));
    }
}

// Reads constraints in document order. Everything a constraint refers to is a bone, so only the
// bones must have been read.
void Reader::ReadIk(const Json& ik) {
    RequireArray(ik, "ik");
    for (size_t i = 0; i < ik.size(); ++i) {
        const std::string path = Item("ik", i);
        const Json& item = ik[i];
        RequireObject(item, path);
        CheckMembers(item, path, {"name", "bones", "target", "mix", "bend"});
        IkConstraintData data;
        data.name = RequiredName(item, path);
        if (m_Data->FindIkConstraintIndex(data.name) >= 0) Fail(Member(path, "name"), "duplicate constraint");
        const std::string bonesPath = Member(path, "bones");
        if (!item.contains("bones")) Fail(bonesPath, "missing");
        RequireArray(item["bones"], bonesPath);
        const Json& names = item["bones"];
        if (names.empty() || names.size() > 2) Fail(bonesPath, "expected one or two bones");
        for (size_t b = 0; b < names.size(); ++b) {
            if (!names[b].is_string()) Fail(Item(bonesPath, b), "expected a bone name");
            // The order of the names is kept: the first is the bone to turn or the parent, the
            // second its child.
            data.boneIndices.push_back(BoneIndex(names[b].get<std::string>(), Item(bonesPath, b)));
        }
        // The child must hang directly from the first bone. In a chain 0, 1, 2 the pair {0, 1}
        // passes, but {0, 2} fails because the parent of 2 is 1.
        if (data.boneIndices.size() == 2 &&
            m_Data->Bones()[data.boneIndices[1]].parentIndex != data.boneIndices[0]) {
            Fail(Item(bonesPath, 1), "the second bone must be a child of the first");
        }
        if (!item.contains("target")) Fail(Member(path, "target"), "missing");
        data.targetIndex = BoneIndex(String(item, path, "target", ""), Member(path, "target"));
        // Testing against the first bone covers both, since the second is its child. A target
        // below a constrained bone would move along whenever the constraint turns that bone.
        if (IsBelow(data.targetIndex, data.boneIndices.front())) {
            Fail(Member(path, "target"), "the target must not be a constrained bone or below one");
        }
        data.mix = Number(item, path, "mix", 1);
        if (data.mix < 0 || data.mix > 1) Fail(Member(path, "mix"), "must be between 0 and 1");
        const float bend = Number(item, path, "bend", 1);
        // Compared before the cast, which would cut 1.5 down to 1 and let it pass.
        if (bend != 1 && bend != -1) Fail(Member(path, "bend"), "must be 1 or -1");
        data.bendDirection = static_cast<int>(bend);
        m_Data->AddIkConstraint(std::move(data));
    }
}

// Three levels of objects: skin, slot, attachment name. The JSON library keeps object members
// sorted by key, so skins are added in name order rather than in the order of the file.
void Reader::ReadSkins(const Json& skins) {
    RequireObject(skins, "skins");
    for (const auto& [skinName, slots] : skins.items()) {
        const std::string skinPath = Member("skins", skinName);
        RequireObject(slots, skinPath);
        auto skin = std::make_shared<Skin>(skinName);
        for (const auto& [slotName, attachments] : slots.items()) {
            const std::string slotPath = Member(skinPath, slotName);
            // Skins store attachments by slot index, so the slot must be declared. The slot name
            // is itself the member's key, hence its own path is the field reported.
            const int slot = SlotIndex(slotName, slotPath);
            RequireObject(attachments, slotPath);
            for (const auto& [attachmentName, value] : attachments.items()) {
                const std::string path = Member(slotPath, attachmentName);
                skin->SetAttachment(slot, attachmentName, ReadAttachment(attachmentName, value, path));
            }
        }
        m_Data->AddSkin(std::move(skin));
    }
}

// Reads one attachment, which needs a width and a height; everything else has a default. The
// result is complete before it is handed to the skin.
AttachmentPtr Reader::ReadAttachment(const std::string& name, const Json& value,
                                     const std::string& path) const {
    RequireObject(value, path);
    static constexpr std::array<std::string_view, 10> kMembers{
        "path", "x", "y", "rotation", "width", "height", "scaleX", "scaleY", "color", "region"};
    // These names must stay in the order of kMembers. Swapping two of them would still compile and
    // would silently exchange, for example, x and y.
    const auto [image, x, y, rotation, width, height, scaleX, scaleY, color, regionValue] =
        KnownMembers(value, path, kMembers);
    auto attachment = std::make_shared<Attachment>(name);
    // Without "path" the attachment's own name is used as its path.
    attachment->SetPath(StringOf(image, path, "path", name));
    attachment->SetOffset({NumberOf(x, path, "x", 0), NumberOf(y, path, "y", 0)});
    attachment->SetRotation(NumberOf(rotation, path, "rotation", 0));
    // Tested apart from the value, so that a forgotten width is reported as missing and not as a
    // width of 0.
    if (!width) Fail(Member(path, "width"), "missing");
    const float w = NumberOf(width, path, "width", 0);
    if (!height) Fail(Member(path, "height"), "missing");
    const Vec2 size{w, NumberOf(height, path, "height", 0)};
    // Zero is refused as well as negative sizes; mirroring is left to the scale, which has no sign
    // check.
    if (size.x <= 0) Fail(Member(path, "width"), "must be above 0");
    if (size.y <= 0) Fail(Member(path, "height"), "must be above 0");
    attachment->SetSize(size);
    attachment->SetScale({NumberOf(scaleX, path, "scaleX", 1), NumberOf(scaleY, path, "scaleY", 1)});
    attachment->SetTint(ColorOf(color, path, "color", Color::White()));
    if (regionValue) {
        const Json& region = *regionValue;
        const std::string regionPath = Member(path, "region");
        // The order of the tests matters: the elements are looked at only in an array of four, and
        // each is known to be a number before get, which throws on other types. Zero is accepted,
        // so [0, 0, 64, 32] and [0, 0, 0, 0] both pass.
        const bool valid = region.is_array() && region.size() == 4 &&
                           std::all_of(region.begin(), region.end(),
                                       [](const Json& v) { return v.is_number() && v.get<float>() >= 0; });
        if (!valid) Fail(regionPath, "expected [x, y, width, height] in pixels, none negative");
        // Reached only when "region" is given; otherwise the attachment keeps the region it was
        // made with.
        attachment->SetRegion(
            {region[0].get<float>(), region[1].get<float>(), region[2].get<float>(), region[3].get<float>()});
    }
    return attachment;
}

// Declares the events that animations may fire. The values given here are defaults that each event
// key can override.
void Reader::ReadEvents(const Json& events) {
    RequireObject(events, "events");
    for (const auto& [name, value] : events.items()) {
        const std::string path = Member("events", name);
        RequireObject(value, path);
        CheckMembers(value, path, {"int", "float", "string"});
        EventData event;
        event.name = name;
        // Tested first because value() below would convert 1.5 to 1 without complaint. Whole
        // numbers of either sign pass.
        if (value.contains("int") && !value["int"].is_number_integer())
            Fail(Member(path, "int"), "expected an integer");
        event.intValue = value.value("int", 0);
        event.floatValue = Number(value, path, "float", 0);
        event.stringValue = String(value, path, "string", "");
        m_Data->AddEvent(std::move(event));
    }
}

// Adds animations in name order, as the JSON library sorts the members. By now every bone, slot
// and event they can name has been read.
void Reader::ReadAnimations(const Json& animations) {
    RequireObject(animations, "animations");
    for (const auto& [name, value] : animations.items()) {
        m_Data->AddAnimation(ReadAnimation(name, value, Member("animations", name)));
    }
}

// Each timeline reader raises `last` to its latest key time, so after all three sections it holds
// the time of the last key in the whole animation.
Animation Reader::ReadAnimation(const std::string& name, const Json& value, const std::string& path) const {
    RequireObject(value, path);
    CheckMembers(value, path, {"duration", "bones", "slots", "events"});
    // The length is not known before the keys are read, so it starts at 0 and is set at the end.
    Animation animation(name, 0);
    float last = 0;
    if (value.contains("bones")) ReadBoneTimelines(value["bones"], Member(path, "bones"), animation, last);
    if (value.contains("slots")) ReadSlotTimelines(value["slots"], Member(path, "slots"), animation, last);
    if (value.contains("events")) ReadEventKeys(value["events"], Member(path, "events"), animation, last);
    // With the last key at 0.8, no "duration" gives 0.8, a duration of 1.2 is kept and leaves 0.4
    // after the last key, and 0.5 is refused because it would cut keys off. An animation without
    // keys or duration lasts 0.
    float duration = last;
    if (value.contains("duration")) {
        duration = Number(value, path, "duration", 0);
        if (duration < 0) Fail(Member(path, "duration"), "must not be negative");
        if (duration < last) Fail(Member(path, "duration"), "is shorter than the animation's last key");
    }
    animation.SetDuration(duration);
    return animation;
}

// For keys that were checked with CheckMembers and so have no member pointers at hand.
float Reader::KeyTime(const Json& key, const std::string& path, float previous) const {
    return KeyTimeOf(Find(key, "time"), path, previous);
}

// `previous` is the time of the key before, or 0 for the first. Equal times are allowed: 0, 0.5,
// 0.5 passes, while 0.3 after 0.5 fails.
float Reader::KeyTimeOf(const Json* value, const std::string& path, float previous) const {
    if (!value) Fail(Member(path, "time"), "missing");
    const float time = NumberOf(value, path, "time", 0);
    // Comes before the order test so that a negative first key gets this message and not the one
    // about ascending time.
    if (time < 0) Fail(Member(path, "time"), "must not be negative");
    if (time < previous) Fail(Member(path, "time"), "keys must be in ascending time");
    return time;
}

// Reads the timelines of each named bone. A bone may have up to one of each kind, and an unknown
// bone or kind is an error.
void Reader::ReadBoneTimelines(const Json& bones, const std::string& path, Animation& animation,
                               float& last) const {
    RequireObject(bones, path);
    for (const auto& [boneName, timelines] : bones.items()) {
        const std::string bonePath = Member(path, boneName);
        const int bone = BoneIndex(boneName, bonePath);
        RequireObject(timelines, bonePath);
        static constexpr std::array<std::string_view, 3> kKinds{"rotate", "translate", "scale"};
        // Runs parallel to kKinds: entry k of both belongs to the same kind, so a new kind must be
        // added to both at the same place.
        static constexpr BoneProperty kProperties[] = {BoneProperty::Rotate, BoneProperty::Translate,
                                                       BoneProperty::Scale};
        const auto found = KnownMembers(timelines, bonePath, kKinds);
        for (size_t k = 0; k < found.size(); ++k) {
            // Skips kinds that are absent. One given as null has a pointer, goes on to RequireKeys
            // and is refused there as no array.
            if (!found[k]) continue;
            animation.AddBoneTimeline(ReadBoneTimeline(bone, kProperties[k], *found[k],
                                                       Member(bonePath, std::string(kKinds[k])), last));
        }
    }
}

// Reads the keys of one bone property. Rotation keys have an "angle", the other two kinds "x" and
// "y"; a member of the wrong kind, such as "x" in a rotation key, is reported as unknown.
BoneTimeline Reader::ReadBoneTimeline(int bone, BoneProperty property, const Json& keys,
                                      const std::string& path, float& last) const {
    RequireKeys(keys, path);
    BoneTimeline timeline{bone, property, {}};
    // The value of an axis the key leaves out: a key with only "x": 2 becomes (2, 1) for scale and
    // (2, 0) for translation.
    const float fallback = property == BoneProperty::Scale ? 1.0f : 0.0f;
    float previous = 0;
    timeline.keys.reserve(keys.size());
    // Declared outside the loop so that its buffer is reused from key to key.
    std::string keyPath;
    for (size_t i = 0; i < keys.size(); ++i) {
        SetItem(keyPath, path, i);
        const Json& key = keys[i];
        RequireObject(key, keyPath);
        BoneKey boneKey;
        const Json* time = nullptr;
        const Json* curve = nullptr;
        if (property == BoneProperty::Rotate) {
            static constexpr std::array<std::string_view, 3> kMembers{"time", "angle", "curve"};
            const auto [t, angle, c] = KnownMembers(key, keyPath, kMembers);
            // The angle travels in the first component of the value; the second is unused for
            // rotation and set to 0.
            boneKey.value = {NumberOf(angle, keyPath, "angle", 0), 0};
            time = t;
            curve = c;
        } else {
            static constexpr std::array<std::string_view, 4> kMembers{"time", "x", "y", "curve"};
            const auto [t, x, y, c] = KnownMembers(key, keyPath, kMembers);
            boneKey.value = {NumberOf(x, keyPath, "x", fallback), NumberOf(y, keyPath, "y", fallback)};
            time = t;
            curve = c;
        }
        // Also moves `previous` on, so that the next key is held against this one.
        boneKey.time = previous = KeyTimeOf(time, keyPath, previous);
        boneKey.curve = CurveOf(curve, keyPath);
        timeline.keys.push_back(boneKey);
    }
    // Keys ascend, so `previous` is now the time of this timeline's latest key. The maximum keeps
    // a longer timeline read earlier from being forgotten.
    last = std::max(last, previous);
    return timeline;
}

// Reads attachment and colour timelines, either of which may be left out. An empty object for a
// slot is accepted and adds nothing.
void Reader::ReadSlotTimelines(const Json& slots, const std::string& path, Animation& animation,
                               float& last) const {
    RequireObject(slots, path);
    for (const auto& [slotName, timelines] : slots.items()) {
        const std::string slotPath = Member(path, slotName);
        const int slot = SlotIndex(slotName, slotPath);
        RequireObject(timelines, slotPath);
        static constexpr std::array<std::string_view, 2> kKinds{"attachment", "color"};
        const auto [attachment, color] = KnownMembers(timelines, slotPath, kKinds);
        if (attachment) {
            animation.AddAttachmentTimeline(
                ReadAttachmentTimeline(slot, *attachment, Member(slotPath, "attachment"), last));
        }
        if (color) animation.AddColorTimeline(ReadColorTimeline(slot, *color, Member(slotPath, "color"), last));
    }
}

// Every timeline read here thus has a first and a last key. The array is returned so that the
// check can stand inside a loop condition.
const Json& Reader::RequireKeys(const Json& keys, const std::string& path) const {
    RequireArray(keys, path);
    if (keys.empty()) Fail(path, "a timeline needs at least one key");
    return keys;
}

AttachmentTimeline Reader::ReadAttachmentTimeline(int slot, const Json& keys, const std::string& path,
                                                  float& last) const {
    AttachmentTimeline timeline{slot, {}};
    float previous = 0;
    std::string keyPath;
    // The condition runs before the first pass, so an empty or wrong-typed value fails here
    // instead of skipping the loop and giving a timeline without keys.
    for (size_t i = 0; i < RequireKeys(keys, path).size(); ++i) {
        SetItem(keyPath, path, i);
        RequireObject(keys[i], keyPath);
        static constexpr std::array<std::string_view, 2> kMembers{"time", "name"};
        const auto [time, name] = KnownMembers(keys[i], keyPath, kMembers);
        AttachmentKey key;
        key.time = previous = KeyTimeOf(time, keyPath, previous);
        // A missing name and a null one both leave the key's name empty; any other value must be a
        // string.
        if (name && !name->is_null()) key.name = StringOf(name, keyPath, "name", "");
        timeline.keys.push_back(std::move(key));
    }
    last = std::max(last, previous);
    return timeline;
}

// Like the attachment keys, but each key also has a curve and must name its colour.
ColorTimeline Reader::ReadColorTimeline(int slot, const Json& keys, const std::string& path,
                                        float& last) const {
    ColorTimeline timeline{slot, {}};
    float previous = 0;
    std::string keyPath;
    for (size_t i = 0; i < RequireKeys(keys, path).size(); ++i) {
        SetItem(keyPath, path, i);
        RequireObject(keys[i], keyPath);
        static constexpr std::array<std::string_view, 3> kMembers{"time", "color", "curve"};
        const auto [time, color, curve] = KnownMembers(keys[i], keyPath, kMembers);
        // Without this test ColorOf would fall back to white, and a forgotten colour would turn
        // into a visible change.
        if (!color) Fail(Member(keyPath, "color"), "missing");
        ColorKey key;
        key.time = previous = KeyTimeOf(time, keyPath, previous);
        key.color = ColorOf(color, keyPath, "color", Color::White());
        key.curve = CurveOf(curve, keyPath);
        timeline.keys.push_back(key);
    }
    last = std::max(last, previous);
    return timeline;
}

// Reads the event keys, which form one list for the whole animation. Unlike a timeline the array
// may be empty, and then `last` stays as it is.
void Reader::ReadEventKeys(const Json& events, const std::string& path, Animation& animation,
                           float& last) const {
    RequireArray(events, path);
    float previous = 0;
    std::string keyPath;
    for (size_t i = 0; i < events.size(); ++i) {
        SetItem(keyPath, path, i);
        const Json& item = events[i];
        RequireObject(item, keyPath);
        CheckMembers(item, keyPath, {"time", "name", "int", "float", "string"});
        const std::string name = RequiredName(item, keyPath);
        // Keys store the index of the declaration, not its name, so an event must be declared
        // before it can be used.
        const int index = m_Data->FindEventIndex(name);
        if (index < 0)
            Fail(Member(keyPath, "name"), "undeclared event '" + name + "' (declare it under \"events\")");
        // The reference stays good because no event is added while animations are read.
        const EventData& declared = m_Data->Events()[index];
        EventKey key;
        key.time = previous = KeyTime(item, keyPath, previous);
        key.eventIndex = index;
        if (item.contains("int") && !item["int"].is_number_integer())
            Fail(Member(keyPath, "int"), "expected an integer");
        // The key's own value wins over the declared one: with 3 declared, a key without "int"
        // gets 3 and one with 5 gets 5. The float and the string work the same way, each on its
        // own.
        key.intValue = item.value("int", declared.intValue);
        key.floatValue = Number(item, keyPath, "float", declared.floatValue);
        key.stringValue = String(item, keyPath, "string", declared.stringValue);
        animation.AddEvent(std::move(key));
    }
    last = std::max(last, previous);
}

// Created on first use, so it exists even if something asks for a skeleton during static
// initialisation. A null entry records a load that failed.
std::map<std::string, SkeletonDataPtr>& Cache() {
    static std::map<std::string, SkeletonDataPtr> cache;
    return cache;
}

// The common way out for failures: logs the message, copies it to `error` when the caller gave
// one, and returns the null that callers pass on. After a success `error` is left untouched.
SkeletonDataPtr Failed(const std::string& message, std::string* error) {
    LogError("Skeleton load failed: {}", message);
    if (error) *error = message;
    return nullptr;
}

}  // namespace

// Tries the quick parser first and falls back on the full one, which also supplies the syntax
// error message. The finished tree is then read up to twice.
SkeletonDataPtr SkeletonJson::Parse(const std::string& jsonText, const std::string& sourceName,
                                    std::string* error) {
    Json root;
    if (auto quick = json::QuickParse(jsonText)) {
        root = std::move(*quick);
    } else {
        // Measured on the text itself, so a document nested too deeply is refused before the full
        // parser builds a tree from it.
        if (json::NestingDepth(jsonText) > json::kMaxNestingDepth)
            return Failed(sourceName + ": nested deeper than " + std::to_string(json::kMaxNestingDepth) + " levels",
                          error);
        try {
            root = Json::parse(jsonText);
        } catch (const Json::exception& e) {  // a syntax error, or a number too large for any type
            return Failed(sourceName + ": not valid JSON (" + e.what() + ")", error);
        }
    }
    // A good document is done after this pass, without the cost of building paths. Both kinds of
    // exception are swallowed on purpose: the second pass meets the same problem and reports it,
    // so logging here would report it twice.
    try {
        return Reader(sourceName, Reader::Paths::Skipped).Read(root);
    } catch (const FormatError&) {
        // Read again below, naming the field at fault.
    } catch (const Json::exception&) {
    }
    try {
        // The first pass took the tree as const, so this one sees the same document. It uses a new
        // Reader with its own data, and nothing half-built is carried over.
        return Reader(sourceName).Read(root);
    } catch (const FormatError& e) {
        return Failed(e.what(), error);
    } catch (const Json::exception& e) {
        return Failed(sourceName + ": " + e.what(), error);
    }
}

// Uses the path as the source name, so errors point at the file and a skeleton without "name" is
// called after it. Nothing is cached here: each call reads the file again.
SkeletonDataPtr SkeletonJson::ReadFile(const std::string& filePath, std::string* error) {
    std::string text;
    if (!Resources::ReadFile(filePath, text)) return Failed(filePath + ": cannot open the file", error);
    return Parse(text, filePath, error);
}

// Takes a path below the assets folder without its extension: "Anim/DemoHumanoid" reads
// "Anim/DemoHumanoid.json". Every later call with the same path returns the same shared data.
SkeletonDataPtr SkeletonJson::LoadResource(const std::string& resourcePath) {
    auto& cache = Cache();
    // A null found here is a remembered failure. The file is not tried again and the error is not
    // logged again until ClearCache.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    if (!Resources::IsSafePath(resourcePath)) {
        // Resource paths come from content; one that climbs out of the assets folder is refused.
        cache[resourcePath] = nullptr;
        return Failed(resourcePath + ": not a valid resource path", nullptr);
    }
    SkeletonDataPtr data = ReadFile(JoinPath(AssetsPath(), resourcePath + ".json"));
    // Stored whether or not the load worked, which is what makes a failure stick.
    cache[resourcePath] = data;
    return data;
}

// Skeletons that share a cached entry keep it alive through their own pointers. The next
// LoadResource reads the file again and makes a separate object, so old and new data can exist
// side by side.
void SkeletonJson::ClearCache() {
    Cache().clear();
}

}  // namespace engine::anim
