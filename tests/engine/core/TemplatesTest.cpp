/*
 * Checks how objects are built from JSON templates and how the assets behind them are found,
 * cached and refused. Setup registers component fields by name and writes template files that use
 * those names; loading reads a file into a shared template, and instantiating turns it into live
 * objects. References inside a template are written as paths and become handles to objects in the
 * new copy, before Awake runs. Errors are checked through the log, cleared where a test needs an
 * exact count. The last tests turn to the asset cache and to reading colours on their own.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// Templates give the number, so 1 in the file has to arrive as B.
enum class Team { A = 0, B = 1 };

class Gun : public Component {
public:
    int m_Ammo = 0;
};

// Has one member for each kind of value a template can set in these tests, from plain numbers to
// references and shared assets.
class Fields : public Component {
public:
    int m_Int = 0;
    float m_Float = 0;
    bool m_Bool = false;
    std::string m_Text;
    Vec2 m_Vec2;
    Vec3 m_Vec3;
    Color m_Color;
    Team m_Team = Team::A;
    std::vector<int> m_Ints;
    std::vector<Vec2> m_Points;
    // Handles are filled from a path that starts at the object carrying this component:
    // "Body/Muzzle" is its grandchild.
    Handle<GameObject> m_Muzzle;
    Handle<Gun> m_Gun;
    Handle<Fields> m_Self;
    // Assets are given by path without an extension and loaded along with the template.
    std::shared_ptr<TextAsset> m_Notes;
    std::shared_ptr<ObjectTemplate> m_BulletTemplate;
    // Seen in Awake, which runs after the fields are set.
    int m_AmmoSeenInAwake = -1;
    void Awake() override { m_AmmoSeenInAwake = m_Gun ? m_Gun->m_Ammo : -2; }
};

class TemplatesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RegisterComponent<Gun>("Gun").Field("m_Ammo", &Gun::m_Ammo);
        // The names given here are the keys a template may use; a key that is not registered is
        // reported as an unknown field.
        RegisterComponent<Fields>("Fields")
            .Field("m_Int", &Fields::m_Int)
            .Field("m_Float", &Fields::m_Float)
            .Field("m_Bool", &Fields::m_Bool)
            .Field("m_Text", &Fields::m_Text)
            .Field("m_Vec2", &Fields::m_Vec2)
            .Field("m_Vec3", &Fields::m_Vec3)
            .Field("m_Color", &Fields::m_Color)
            .Field("m_Team", &Fields::m_Team)
            .Field("m_Ints", &Fields::m_Ints)
            .Field("m_Points", &Fields::m_Points)
            .Field("m_Muzzle", &Fields::m_Muzzle)
            .Field("m_Gun", &Fields::m_Gun)
            .Field("m_Self", &Fields::m_Self)
            .Field("m_Notes", &Fields::m_Notes)
            .Field("m_BulletTemplate", &Fields::m_BulletTemplate);
        WriteAsset("Texts/Notes.txt", "hello notes");
        WriteAsset("Prefabs/Bullet.json", R"({"name": "Bullet"})");
        // Sets each registered field of the component once. The gun sits on a child, so its
        // reference can only be resolved once the whole hierarchy exists.
        WriteAsset("Prefabs/Hero.json", R"({
            "name": "Hero", "tag": "Player", "layer": 8, "position": [1, 2], "rotation": 45,
            "scale": [-1, 1, 1],
            "components": [{"type": "Fields", "fields": {
                "m_Int": 7, "m_Float": 2.5, "m_Bool": true, "m_Text": "hi",
                "m_Vec2": [1, 2], "m_Vec3": [1, 2, 3], "m_Color": "#FF000080", "m_Team": 1,
                "m_Ints": [1, 2, 3], "m_Points": [[0, 1], [2, 3]],
                "m_Muzzle": "Body/Muzzle", "m_Gun": "Body", "m_Self": "",
                "m_Notes": "Texts/Notes", "m_BulletTemplate": "Prefabs/Bullet"}}],
            "children": [{"name": "Body", "components": [{"type": "Gun", "fields": {"m_Ammo": 30}}],
                          "children": [{"name": "Muzzle", "position": [0.5, 0]}]}]
        })");
    }
};

TEST_F(TemplatesTest, EveryFieldKindIsReadFromTheTemplate) {
    GameObject* hero = Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Hero"));
    ASSERT_NE(hero, nullptr);
    auto* f = hero->GetComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(hero->GetName(), "Hero");
    EXPECT_EQ(hero->GetTag(), "Player");
    EXPECT_EQ(hero->GetLayer(), 8);
    // The file gives two numbers for the position; the missing z becomes 0.
    EXPECT_EQ(hero->GetTransform()->GetLocalPosition(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(hero->GetTransform()->GetLocalRotationZ(), 45);
    EXPECT_EQ(hero->GetTransform()->GetLocalScale(), Vec3(-1, 1, 1));
    EXPECT_EQ(f->m_Int, 7);
    EXPECT_FLOAT_EQ(f->m_Float, 2.5f);
    EXPECT_TRUE(f->m_Bool);
    EXPECT_EQ(f->m_Text, "hi");
    EXPECT_EQ(f->m_Vec2, Vec2(1, 2));
    EXPECT_EQ(f->m_Vec3, Vec3(1, 2, 3));
    EXPECT_NEAR(f->m_Color.r, 1, 1e-6);
    // The last two digits of the colour are alpha: hex 80 is 128, out of 255.
    EXPECT_NEAR(f->m_Color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(f->m_Team, Team::B);
    EXPECT_EQ(f->m_Ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f->m_Points.size(), 2u);
    EXPECT_EQ(f->m_Muzzle.Get(), hero->GetTransform()->Find("Body/Muzzle")->GetGameObject());
    // The path names only the object; the handle's type decides which component on it is taken.
    EXPECT_EQ(f->m_Gun.Get(), hero->GetTransform()->Find("Body")->GetGameObject()->GetComponent<Gun>());
    EXPECT_EQ(f->m_Self.Get(), f);
    ASSERT_NE(f->m_Notes, nullptr);
    EXPECT_EQ(f->m_Notes->text, "hello notes");
    ASSERT_NE(f->m_BulletTemplate, nullptr);
    EXPECT_EQ(f->m_BulletTemplate->GetName(), "Bullet");
    // The gun is on a child, so the child's fields must also be set before the parent's Awake.
    EXPECT_EQ(f->m_AmmoSeenInAwake, 30);
    EXPECT_EQ(f->GetTypeName(), "Fields");
}

TEST_F(TemplatesTest, InstancesAreIndependentAndPlacedAsAsked) {
    auto source = Resources::Load<ObjectTemplate>("Prefabs/Hero");
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    GameObject* underParent = Instantiate(source, parent->GetTransform());
    GameObject* atPosition = Instantiate(source, Vec3(5, 5, 0));
    // The position in the template is local: (1, 2, 0) under a parent at (10, 0, 0) gives (11, 2,
    // 0).
    EXPECT_EQ(underParent->GetTransform()->GetPosition(), Vec3(11, 2, 0));
    // A position passed in replaces the template's own instead of being added to it.
    EXPECT_EQ(atPosition->GetTransform()->GetPosition(), Vec3(5, 5, 0));
    auto* a = underParent->GetComponent<Fields>();
    auto* b = atPosition->GetComponent<Fields>();
    // Changing one instance must not reach the other, nor the template they share.
    a->m_Int = 99;
    EXPECT_EQ(b->m_Int, 7);
    EXPECT_NE(a->m_Gun.Get(), b->m_Gun.Get());
}

TEST_F(TemplatesTest, CloningALiveObjectCopiesFieldsAndMovesInnerReferencesToTheCopy) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* hero = Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Hero"));
    auto* f = hero->GetComponent<Fields>();
    // Differs from the template's 7, so the check below shows that the clone copies the live
    // object and does not read the template again.
    f->m_Int = 123;
    f->m_Muzzle = outside;  // points out of the hierarchy: kept
    GameObject* copy = Instantiate(hero);
    auto* g = copy->GetComponent<Fields>();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, f);
    EXPECT_EQ(g->m_Int, 123);
    EXPECT_EQ(g->m_Muzzle.Get(), outside);
    // The original refers to its own child, so the copy must refer to the matching child of the
    // copy.
    EXPECT_EQ(g->m_Gun.Get(), copy->GetTransform()->Find("Body")->GetGameObject()->GetComponent<Gun>());
    EXPECT_EQ(g->m_Self.Get(), g);
    EXPECT_EQ(g->m_Gun->m_Ammo, 30);
    EXPECT_EQ(g->m_AmmoSeenInAwake, 30);
    EXPECT_EQ(copy->GetTransform()->GetPosition(), hero->GetTransform()->GetPosition());
    // Cloning through a component copies the whole object it sits on and returns the matching
    // component of the copy.
    EXPECT_EQ(Instantiate(g)->GetGameObject()->GetName(), "Hero");
}

TEST_F(TemplatesTest, ABadValueIsOneErrorNamingTheFileAndFieldAndTheRestLoads) {
    // Mixes bad values with good ones in the same component and in a child, to show that one error
    // does not stop what follows it.
    WriteAsset("Prefabs/Broken.json", R"({
        "name": "Broken",
        "components": [
            {"type": "Fields", "fields": {"m_Int": "seven", "m_Float": 1.5, "m_Nope": 1, "m_Gun": "Missing"}},
            {"type": "NoSuchType"}
        ],
        "children": [{"name": "Child", "layer": 99, "components": [{"type": "Gun", "fields": {"m_Ammo": 3}}]}]
    })");
    auto source = Resources::Load<ObjectTemplate>("Prefabs/Broken");
    // Bad values do not fail the load; the template comes back with its usable parts.
    ASSERT_NE(source, nullptr);
    struct Case {
        const char* part;
    } expectedErrors[] = {
        {"Broken.json: Broken: Fields: 'm_Int': expected an integer"},
        {"Broken.json: Broken: Fields: 'm_Nope': unknown field"},
        {"Broken.json: Broken: 'type': unknown component type 'NoSuchType'"},
        {"Broken.json: Broken/Child: 'layer': expected an integer 0..31"},
    };
    for (const auto& e : expectedErrors) EXPECT_EQ(LoggedContaining(e.part), 1) << e.part;
    // Four and not five: the missing gun path is not reported yet, since paths are looked up when
    // an object is made.
    EXPECT_EQ(Logged().size(), 4u);

    ClearLog();
    GameObject* object = Instantiate(source);
    auto* f = object->GetComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->m_Float, 1.5f);
    // The refused text leaves the field at its default.
    EXPECT_EQ(f->m_Int, 0);
    // The child's bad layer costs neither the child nor its components.
    EXPECT_EQ(object->GetTransform()->Find("Child")->GetGameObject()->GetComponent<Gun>()->m_Ammo, 3);
    EXPECT_EQ(LoggedContaining("'m_Gun': no object at path 'Missing'"), 1);
}

TEST_F(TemplatesTest, ATemplateReadBeforeItsTypeIsRegisteredAgainSetsTheFieldsByTheirNewPlaces) {
    auto source = Resources::Load<ObjectTemplate>("Prefabs/Hero");
    // The same type again, its fields in another order and some dropped: a template read before then
    // must not write a value into whatever field now sits where its field used to be.
    RegisterComponent<Fields>("Fields")
        .Field("m_Text", &Fields::m_Text)
        .Field("m_Gun", &Fields::m_Gun)
        .Field("m_Int", &Fields::m_Int);
    // The template was read under the first registration and is used under the second. The integer
    // was registered first and is now third, yet 7 must still land in it.
    auto* f = Instantiate(source)->GetComponent<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_Int, 7);
    EXPECT_EQ(f->m_Text, "hi");
    EXPECT_NE(f->m_Gun.Get(), nullptr);
    EXPECT_FLOAT_EQ(f->m_Float, 0.0f) << "a field no longer registered is left alone";
    EXPECT_FALSE(f->m_Bool);
}

class UnregisteredPart : public Component {};

TEST_F(TemplatesTest, AComponentIsNamedByItsRegistrationElseByItsClass) {
    GameObject* hero = Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Hero"));
    Component* made = hero->GetComponent<Fields>();
    // Added from code and not from a template, it must still go by its registered name.
    Component* added = hero->AddComponent<Gun>();
    Component* unregistered = hero->AddComponent<UnregisteredPart>();
    struct Case {
        Component* component;
        const char* name;
    } cases[] = {{made, "Fields"}, {added, "Gun"}, {unregistered, "UnregisteredPart"}};
    for (const Case& c : cases) {
        ASSERT_NE(c.component, nullptr) << c.name;
        EXPECT_EQ(c.component->GetTypeName(), c.name);
        EXPECT_EQ(c.component->GetTypeName(), c.name) << "asked again";
    }
    // Compares addresses, not text: two components of one class must return the very same string
    // object.
    EXPECT_EQ(&unregistered->GetTypeName(), &hero->AddComponent<UnregisteredPart>()->GetTypeName())
        << "the class name is made once per class";
}

TEST_F(TemplatesTest, ResourcesMissesCacheAndUnsafePaths) {
    auto first = Resources::Load<ObjectTemplate>("Prefabs/Hero");
    // Comparing the pointers shows that the second load returned the same asset and not an equal
    // one.
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Prefabs/Hero"), first);  // cached
    ClearLog();
    struct Case {
        const char* path;
        // The path "Prefabs/../../x" begins inside the assets but climbs out of them, so checking
        // only the start of a path would miss it.
        const char* logged;
    } misses[] = {
        {"Prefabs/DoesNotExist", "not found"}, {"../outside", "refused"}, {"/etc/passwd", "refused"},
        {"Prefabs/../../x", "refused"},        {"", "refused"},
    };
    for (const auto& m : misses) {
        ClearLog();
        EXPECT_EQ(Resources::Load<ObjectTemplate>(m.path), nullptr) << m.path;
        // A miss returns null and logs exactly one message, so the cause is neither hidden nor
        // repeated.
        EXPECT_EQ(Logged().size(), 1u) << m.path;
        EXPECT_EQ(LoggedContaining(m.logged), 1) << m.path;
    }
    WriteAsset("Prefabs/NotJson.json", "{ this is not json");
    ClearLog();
    // Text that does not parse gives no template at all, unlike a file that parses but holds bad
    // values.
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Prefabs/NotJson"), nullptr);
    EXPECT_EQ(LoggedContaining("NotJson.json: not valid JSON"), 1);
}

TEST_F(TemplatesTest, OtherModulesRegisterTheirOwnAssetKinds) {
    // The type itself selects the loader, so a module needs nothing more than a type of its own to
    // add an asset kind.
    struct Clip {
        std::string path;
    };
    int loads = 0;
    // The loader gets the path as it was asked for and returns null for a miss; it logs nothing
    // itself, and the message checked below comes from the resource system.
    Resources::RegisterLoader<Clip>("clip", [&loads](const std::string& path) -> std::shared_ptr<Clip> {
        ++loads;
        if (path == "Sounds/Missing") return nullptr;
        return std::make_shared<Clip>(Clip{path});
    });
    auto clip = Resources::Load<Clip>("Sounds/Shot");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, "Sounds/Shot");
    EXPECT_EQ(Resources::Load<Clip>("Sounds/Shot"), clip);
    // The second load was served from the cache without calling the loader.
    EXPECT_EQ(loads, 1);
    ClearLog();
    EXPECT_EQ(Resources::Load<Clip>("Sounds/Missing"), nullptr);
    // The word given at registration appears in the message, telling the reader which kind of
    // asset was missing.
    EXPECT_EQ(LoggedContaining("'Sounds/Missing' (clip) not found"), 1);
}

// The cache is per asset type and path: a template and a text of one path are two assets, a miss is not
// remembered, ClearCache makes the next load read the changed file, and a loader registered again keeps
// what its type already loaded.
TEST_F(TemplatesTest, ResourceCacheKeepsTypesAndPathsApart) {
    WriteAsset("Prefabs/Door.json", R"({"name": "Door"})");
    auto door = Resources::Load<ObjectTemplate>("Prefabs/Door");
    auto doorText = Resources::Load<engine::TextAsset>("Prefabs/Door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(doorText, nullptr);
    // The two pointers have different types, so they are compared as plain addresses.
    EXPECT_NE(static_cast<void*>(door.get()), static_cast<void*>(doorText.get()));
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Prefabs/Door"), doorText);

    EXPECT_EQ(Resources::Load<ObjectTemplate>("Prefabs/Late"), nullptr);
    // The file appears only after the failed load; had the miss been remembered, the next load
    // would still return null.
    WriteAsset("Prefabs/Late.json", R"({"name": "Late"})");
    auto late = Resources::Load<ObjectTemplate>("Prefabs/Late");
    ASSERT_NE(late, nullptr) << "a miss is not cached";
    EXPECT_EQ(late->GetName(), "Late");

    WriteAsset("Prefabs/Door.json", R"({"name": "Gate"})");
    // The file now says "Gate", but the earlier object is returned because nothing has cleared the
    // cache yet.
    EXPECT_EQ(Resources::Load<ObjectTemplate>("Prefabs/Door"), door) << "cached until cleared";
    Resources::ClearCache();
    // The pointer held in the test keeps the old asset alive, while this load reads the file again
    // and returns the new name.
    auto changed = Resources::Load<ObjectTemplate>("Prefabs/Door");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetName(), "Gate");

    // A local type, distinct from the Clip of the test above despite the shared name, so it has a
    // loader and cache entries of its own.
    struct Clip {};
    int loads = 0;
    auto load = [&loads](const std::string&) {
        ++loads;
        return std::make_shared<Clip>();
    };
    Resources::RegisterLoader<Clip>("clip", load);
    auto clip = Resources::Load<Clip>("Sounds/Shot");
    Resources::RegisterLoader<Clip>("clip", load);
    // Registering again must not drop what was loaded: the same pointer comes back and the count
    // stays at 1.
    EXPECT_EQ(Resources::Load<Clip>("Sounds/Shot"), clip);
    EXPECT_EQ(loads, 1);
    Resources::ClearCache();
    EXPECT_NE(Resources::Load<Clip>("Sounds/Shot"), nullptr);
    // Clearing removes assets from registered loaders as well as those read from files, so the
    // loader runs a second time.
    EXPECT_EQ(loads, 2);
}

// Colour fields: hex text in either case, with or without alpha, and channel lists; what sscanf took
// before in a channel (a sign) is still taken, everything else is refused with the format named.
TEST(TemplateColourField, ReadsHexTextAndChannelLists) {
    // Each case gives a value, whether it is accepted and the colour expected. Hex channels are
    // pairs of characters divided by 255: "#ff8000" gives 255, 128 and 0, and alpha is 1 when left
    // out. In "#+1+2+3" the pairs are "+1", "+2" and "+3", which read as 1, 2 and 3. Lists hold
    // the channels directly as fractions, three or four of them.
    const struct {
        const char* label;
        nlohmann::json value;
        bool ok;
        Color expected;
    } cases[] = {
        {"lower-case hex", "#ff8000", true, {1, 128 / 255.0f, 0, 1}},
        {"upper-case hex with alpha", "#00FF0080", true, {0, 1, 0, 128 / 255.0f}},
        {"a sign inside a channel", "#+1+2+3", true, {1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 1}},
        {"a channel list", nlohmann::json::array({0.5, 0.25, 1}), true, {0.5f, 0.25f, 1, 1}},
        {"a channel list with alpha", nlohmann::json::array({0, 0, 0, 0.5}), true, {0, 0, 0, 0.5f}},
        {"too short", "#12345", false, {}},
        {"not hex", "#GG0000", false, {}},
        {"no hash", "0ff0000", false, {}},
        {"a colour name", "red", false, {}},
        {"two channels", nlohmann::json::array({1, 0}), false, {}},
        {"a channel that is text", nlohmann::json::array({1, "0", 0}), false, {}},
        {"a number", 3, false, {}},
    };
    for (const auto& c : cases) {
        // Starts from values that no case expects, so a channel the reader failed to write, such
        // as a left-out alpha, would show up in the comparison.
        Color out{9, 9, 9, 9};
        std::string error;
        EXPECT_EQ(detail::ReadColor(c.value, out, error), c.ok) << c.label;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.label;
        } else {
            // On refusal only the message is checked, and it must say what was expected; the
            // colour left in the output is not looked at.
            EXPECT_NE(error.find("expected"), std::string::npos) << c.label << ": " << error;
        }
    }
}

}  // namespace
