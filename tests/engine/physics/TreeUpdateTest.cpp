// The engine's reinsertion of moved leaves must leave Box2D's tree exactly as the library's own does:
// the same node ids, links, heights, fat bounds and free list, or contacts are made in another order
// and every run changes. A private copy of the library, loaded so that it calls its own functions,
// grows a tree beside one grown through the engine's definitions, under the same proxies and moves.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

#include "PrivateLibraryCopy.h"
#include "engine/physics/PhysicsTreeUpdate.h"

namespace physics_test {

// Everything that decides the shape of a tree and the ids it hands out next.
struct TreeImage {
    int32 root = 0, nodeCount = 0, capacity = 0, freeList = 0, insertions = 0;
    std::vector<b2TreeNode> nodes;
};

}  // namespace physics_test

template <>
void b2DynamicTree::Query<physics_test::TreeImage>(physics_test::TreeImage* image, const b2AABB&) const {
    image->root = m_root;
    image->nodeCount = m_nodeCount;
    image->capacity = m_nodeCapacity;
    image->freeList = m_freeList;
    image->insertions = m_insertionCount;
    image->nodes.assign(m_nodes, m_nodes + m_nodeCapacity);
}

namespace physics_test {
namespace {

TreeImage ImageOf(const b2DynamicTree& tree) {
    TreeImage image;
    tree.Query(&image, b2AABB{b2Vec2(0, 0), b2Vec2(0, 0)});
    return image;
}

void ExpectSameTree(const TreeImage& mine, const TreeImage& library) {
    ASSERT_EQ(mine.root, library.root);
    ASSERT_EQ(mine.nodeCount, library.nodeCount);
    ASSERT_EQ(mine.capacity, library.capacity);
    ASSERT_EQ(mine.freeList, library.freeList);
    ASSERT_EQ(mine.insertions, library.insertions);
    for (size_t i = 0; i < mine.nodes.size(); ++i) {
        const b2TreeNode& a = mine.nodes[i];
        const b2TreeNode& b = library.nodes[i];
        SCOPED_TRACE(testing::Message() << "node " << i);
        ASSERT_EQ(a.height, b.height);
        // A free node holds only its link to the next one; the rest is set when it is handed out.
        if (a.height == -1) {
            ASSERT_EQ(a.next, b.next);
            continue;
        }
        ASSERT_EQ(std::memcmp(&a.aabb, &b.aabb, sizeof a.aabb), 0) << "fat bounds differ";
        ASSERT_EQ(a.userData, b.userData);
        ASSERT_EQ(a.parent, b.parent);
        ASSERT_EQ(a.child1, b.child1);
        ASSERT_EQ(a.child2, b.child2);
        ASSERT_EQ(a.moved, b.moved);
    }
}

constexpr const char* kInsertLeaf = "_ZN13b2DynamicTree10InsertLeafEi";
constexpr const char* kMoveProxy = "_ZN13b2DynamicTree9MoveProxyEiRK6b2AABBRK6b2Vec2";
constexpr const char* kConstruct = "_ZN13b2DynamicTreeC1Ev";

// The library's own tree functions, from a copy of it that binds its calls to itself.
class LibraryTree {
public:
    LibraryTree() : m_Copy(kConstruct, "tree_update_test") {
        if (m_Copy.Handle() == nullptr) return;
        m_Construct = Symbol<void (*)(void*)>(kConstruct);
        m_Destruct = Symbol<void (*)(void*)>("_ZN13b2DynamicTreeD1Ev");
        m_Create = Symbol<int32 (*)(void*, const b2AABB&, void*)>("_ZN13b2DynamicTree11CreateProxyERK6b2AABBPv");
        m_Destroy = Symbol<void (*)(void*, int32)>("_ZN13b2DynamicTree12DestroyProxyEi");
        m_Move = Symbol<bool (*)(void*, int32, const b2AABB&, const b2Vec2&)>(
            "_ZN13b2DynamicTree9MoveProxyEiRK6b2AABBRK6b2Vec2");
        if (m_Construct && m_Destruct && m_Create && m_Destroy && m_Move) m_Construct(Tree());
    }
    ~LibraryTree() {
        if (Ready()) m_Destruct(Tree());
    }
    bool Ready() const { return m_Copy.Handle() && m_Construct && m_Destruct && m_Create && m_Destroy && m_Move; }
    void* Own(const char* name) const { return m_Copy.Symbol<void*>(name); }

    int32 CreateProxy(const b2AABB& box, void* userData) { return m_Create(Tree(), box, userData); }
    void DestroyProxy(int32 proxy) { m_Destroy(Tree(), proxy); }
    bool MoveProxy(int32 proxy, const b2AABB& box, const b2Vec2& displacement) {
        return m_Move(Tree(), proxy, box, displacement);
    }
    b2DynamicTree& Get() { return *static_cast<b2DynamicTree*>(Tree()); }

private:
    template <typename F>
    F Symbol(const char* name) {
        return m_Copy.Symbol<F>(name);
    }
    void* Tree() { return m_Storage; }

    physics_test::PrivateLibraryCopy m_Copy;
    void (*m_Construct)(void*) = nullptr;
    void (*m_Destruct)(void*) = nullptr;
    int32 (*m_Create)(void*, const b2AABB&, void*) = nullptr;
    void (*m_Destroy)(void*, int32) = nullptr;
    bool (*m_Move)(void*, int32, const b2AABB&, const b2Vec2&) = nullptr;
    alignas(b2DynamicTree) unsigned char m_Storage[sizeof(b2DynamicTree)];
};

b2AABB Box(float x, float y, float halfWidth, float halfHeight) {
    return b2AABB{b2Vec2(x - halfWidth, y - halfHeight), b2Vec2(x + halfWidth, y + halfHeight)};
}

struct Proxy {
    int32 mine = 0, library = 0;
    float x = 0, y = 0, half = 0, speed = 0;
};

// Proxies a room does not usually hold, added to it: the descent must choose as the library does where
// costs tie and where bounds are not numbers at all.
struct OddProxies {
    const char* name;
    int count;
    float x, y, half, speed;  // the first proxy; a NaN in `x` is carried by every one
    float spread;             // how far apart the next ones are
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr OddProxies kOddProxies[] = {
    {"none", 0, 0, 0, 0, 0, 0},
    {"stacked", 40, 50, 10, 0.5f, 0, 0},          // equal boxes: equal costs everywhere below them
    {"stacked movers", 20, 120, 5, 0.3f, 3, 0},   // start equal, then move apart
    {"not a number", 6, kNaN, 10, 0.5f, 0, 1},    // a NaN in every box above them
    {"moving NaN", 2, kNaN, 10, 0.5f, 2, 1},      // NaN leaves reinserted every step
    {"far away", 10, 3e30f, -3e30f, 1e29f, 0, 1e29f},
};

// Grows a room's trees side by side with `odd` among its proxies, comparing them after every step.
void GrowSideBySide(const OddProxies& odd) {
    LibraryTree library;
    ASSERT_TRUE(library.Ready()) << dlerror();
    ASSERT_NE(dlsym(RTLD_DEFAULT, kInsertLeaf), library.Own(kInsertLeaf))
        << "the engine's reinsertion is not the one the tree calls";
    ASSERT_NE(dlsym(RTLD_DEFAULT, kMoveProxy), library.Own(kMoveProxy)) << "the engine's move is not the one in use";

    b2DynamicTree mine;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Proxy> proxies;
    const auto make = [&](float x, float y, float half, float speed) {
        Proxy p{0, 0, x, y, half, speed};
        void* userData = reinterpret_cast<void*>(static_cast<uintptr_t>(proxies.size() + 1));
        p.mine = mine.CreateProxy(Box(x, y, half, half), userData);
        p.library = library.CreateProxy(Box(x, y, half, half), userData);
        proxies.push_back(p);
    };
    for (int i = 0; i < 20; ++i) make(static_cast<float>(i) * 10, -1, 5, 0);  // ground tiles
    for (int i = 0; i < 200; ++i) make(unit(random) * 200, unit(random) * 30, 0.2f + unit(random), 0.05f);
    for (int i = 0; i < 100; ++i) make(unit(random) * 200, unit(random) * 30, 0.1f, 2 + 3 * unit(random));
    for (int i = 0; i < odd.count; ++i) make(odd.x + odd.spread * static_cast<float>(i), odd.y, odd.half, odd.speed);
    ASSERT_NO_FATAL_FAILURE(ExpectSameTree(ImageOf(mine), ImageOf(library.Get())));

    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        for (Proxy& p : proxies) {
            if (p.speed == 0) continue;
            const b2Vec2 displacement(p.speed * (unit(random) - 0.3f), p.speed * (unit(random) - 0.5f));
            p.x += displacement.x;
            p.y += displacement.y;
            const b2AABB box = Box(p.x, p.y, p.half, p.half);
            const bool movedMine = mine.MoveProxy(p.mine, box, displacement);
            ASSERT_EQ(movedMine, library.MoveProxy(p.library, box, displacement));
            if (movedMine) {
                mine.ClearMoved(p.mine);
                library.Get().ClearMoved(p.library);
            }
        }
        // Every few steps a few bullets are spent and as many fired, so freed ids are handed out again.
        for (int k = 0; step % 4 == 0 && k < 5; ++k) {
            const size_t victim = 220 + static_cast<size_t>(random() % (proxies.size() - 220));
            mine.DestroyProxy(proxies[victim].mine);
            library.DestroyProxy(proxies[victim].library);
            proxies.erase(proxies.begin() + static_cast<std::ptrdiff_t>(victim));
            make(unit(random) * 200, unit(random) * 30, 0.1f, 4);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameTree(ImageOf(mine), ImageOf(library.Get())));
    }
}

// A room's worth of proxies: wide static ground, crowds of small movers and bullets fast enough to leave
// their fat bounds every step (reinserted, with rotations), some made and destroyed as they go.
TEST(TreeUpdate, GrowsTheSameTreeAsTheLibrary) {
    for (const OddProxies& odd : kOddProxies) {
        SCOPED_TRACE(odd.name);
        GrowSideBySide(odd);
        if (HasFatalFailure()) return;
    }
}

// The smallest trees take the paths a room never does: the moved proxy the root itself, or its sibling
// becoming the root while it is out. Every move here leaves the fat bounds.
TEST(TreeUpdate, SmallTreesMoveAsTheLibrarys) {
    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << count << " proxies");
        LibraryTree library;
        ASSERT_TRUE(library.Ready()) << dlerror();
        b2DynamicTree mine;
        std::vector<Proxy> proxies;
        for (int i = 0; i < count; ++i) {
            Proxy p{0, 0, static_cast<float>(i) * 3, 0, 0.5f, 0};
            p.mine = mine.CreateProxy(Box(p.x, p.y, p.half, p.half), nullptr);
            p.library = library.CreateProxy(Box(p.x, p.y, p.half, p.half), nullptr);
            proxies.push_back(p);
        }
        for (int step = 0; step < 12; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            for (size_t i = 0; i < proxies.size(); ++i) {
                Proxy& p = proxies[i];
                const b2Vec2 displacement(i % 2 ? -1.5f : 1.5f, step % 2 ? -0.7f : 0.9f);
                p.x += displacement.x;
                p.y += displacement.y;
                const b2AABB box = Box(p.x, p.y, p.half, p.half);
                ASSERT_TRUE(mine.MoveProxy(p.mine, box, displacement));
                ASSERT_TRUE(library.MoveProxy(p.library, box, displacement));
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameTree(ImageOf(mine), ImageOf(library.Get())));
        }
    }
}

// The library stops the program on a move of something that is not a proxy; the engine's says so and
// leaves the tree as it was.
TEST(TreeUpdate, AMoveOfNoProxyLeavesTheTreeAlone) {
    b2DynamicTree tree;
    tree.CreateProxy(Box(0, 0, 1, 1), nullptr);
    tree.CreateProxy(Box(4, 0, 1, 1), nullptr);
    const int32 spent = tree.CreateProxy(Box(8, 0, 1, 1), nullptr);
    tree.DestroyProxy(spent);
    const TreeImage before = ImageOf(tree);
    const struct {
        const char* what;
        int32 id;
    } cases[] = {{"negative", -1}, {"beyond the nodes", before.capacity}, {"a branch", before.root}, {"free", spent}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(tree.MoveProxy(c.id, Box(20, 20, 1, 1), b2Vec2(3, 0)));
        ASSERT_NO_FATAL_FAILURE(ExpectSameTree(ImageOf(tree), before));
    }
}

// Whether a synchronised proxy stays where it is in the tree is asked with vector comparisons; the
// answer must be the one the library's steps give, at the very edges of both limits (the fat bounds
// just holding the new bounds, and just not too large for them) and with zeros and NaNs about.
TEST(TreeUpdate, ALeafStaysExactlyWhenTheLibraryLeavesItAlone) {
    const float e = b2_aabbExtension;
    const b2AABB box = Box(3, -2, 0.5f, 0.25f);
    const auto grown = [](b2AABB b, float lowerX, float lowerY, float upperX, float upperY) {
        b.lowerBound += b2Vec2(lowerX, lowerY);
        b.upperBound += b2Vec2(upperX, upperY);
        return b;
    };
    const b2Vec2 moves[] = {{0, 0}, {-0.0f, -0.0f}, {0.3f, -0.2f}, {-1.5f, 2}, {kNaN, 0}, {0, kNaN}};
    for (const b2Vec2& move : moves) {
        const b2AABB fat = engine::FatBoundsOf(box, move);
        const struct {
            const char* name;
            b2AABB leaf;
        } leaves[] = {
            {"its own fat bounds", fat},
            {"the bounds themselves", box},
            {"as large as allowed", grown(fat, -4 * e, -4 * e, 4 * e, 4 * e)},
            {"a little too large on each side", grown(fat, -4.01f * e, 0, 0, 0)},
            {"too large above", grown(fat, 0, 0, 0, 4.01f * e)},
            {"short on the left", grown(box, 1e-6f, 0, 0, 0)},
            {"short at the top", grown(box, 0, 0, 0, -1e-6f)},
            {"a NaN in the leaf", grown(fat, 0, kNaN, 0, 0)},
            {"far away", Box(1e30f, 1e30f, 1, 1)},
        };
        for (const auto& leaf : leaves) {
            SCOPED_TRACE(testing::Message() << leaf.name << ", move " << move.x << ", " << move.y);
            EXPECT_EQ(engine::LeafStays(leaf.leaf, box, move),
                      engine::FatBoundsHold(leaf.leaf, box, engine::FatBoundsOf(box, move)));
        }
    }
    // Bounds inside a leaf moved slowly and fast, on either side of the limit of its size.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> offset(-0.6f, 0.6f);
    const b2AABB leaf = engine::FatBoundsOf(box, b2Vec2(0.2f, 0));
    int stays = 0;
    for (int i = 0; i < 20000; ++i) {
        const b2AABB moved = grown(box, offset(random) * e, offset(random) * e, offset(random) * e, offset(random) * e);
        const b2Vec2 move(offset(random), offset(random));
        const bool expected = engine::FatBoundsHold(leaf, moved, engine::FatBoundsOf(moved, move));
        ASSERT_EQ(engine::LeafStays(leaf, moved, move), expected) << "case " << i;
        stays += expected;
    }
    EXPECT_GT(stays, 1000);
    EXPECT_LT(stays, 19000);
}

}  // namespace
}  // namespace physics_test
