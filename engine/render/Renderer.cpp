/*
 * Keeps two program-wide tables: the named sorting layers with their orders, and an unordered list
 * of the enabled renderers. A renderer enters the list in OnEnable and leaves it in OnDisable or
 * its destructor; it remembers its own slot, so leaving needs no search. Layer names are resolved
 * lazily: each change to the layer table raises a version number, and a renderer looks its name up
 * again only when that number or its name has changed.
 */
#include "engine/render/Renderer.h"

#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

namespace {

constexpr const char* kDefaultLayer = "Default";

struct LayerTable {
    std::map<std::string, int, std::less<>> orders{{kDefaultLayer, 0}};
    std::set<std::string, std::less<>> reportedUnknown;
    int version = 0;
};

LayerTable& Layers() {
    static LayerTable table;
    return table;
}

// Never destroyed: components may still unlist themselves while the program shuts down.
std::vector<Renderer*>& EnabledRenderers() {
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}

unsigned long long NextRendererNumber() {
    static unsigned long long next = 0;
    return ++next;
}

}  // namespace

// ---- RenderContext ----

Vec2 RenderContext::ToScreen(Vec3 world) const {
    Vec3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

float RenderContext::PixelsPerUnit(float worldZ) const {
    return camera.PixelsPerUnitAt(worldZ);
}

// ---- SortingLayers ----

void SortingLayers::SetLayers(const std::vector<std::string>& namesBottomToTop) {
    LayerTable& table = Layers();
    table.orders.clear();
    int defaultIndex = -1;
    for (size_t i = 0; i < namesBottomToTop.size(); ++i) {
        if (namesBottomToTop[i] == kDefaultLayer) defaultIndex = static_cast<int>(i);
    }
    // The list Back, Default, Front has shift 1 and gives -1, 0, 1. The list A, B lacks "Default",
    // so the shift is 0 and 1 is added: A gets 1 and B gets 2, above the 0 set below.
    int shift = defaultIndex < 0 ? 0 : defaultIndex;
    for (size_t i = 0; i < namesBottomToTop.size(); ++i) {
        table.orders[namesBottomToTop[i]] = static_cast<int>(i) - shift + (defaultIndex < 0 ? 1 : 0);
    }
    table.orders[kDefaultLayer] = 0;
    table.reportedUnknown.clear();
    ++table.version;
}

void SortingLayers::SetLayerOrder(const std::string& name, int order) {
    LayerTable& table = Layers();
    table.orders[name] = order;
    table.reportedUnknown.erase(name);
    ++table.version;
}

void SortingLayers::Reset() {
    LayerTable& table = Layers();
    table.orders = {{kDefaultLayer, 0}};
    table.reportedUnknown.clear();
    ++table.version;
}

int SortingLayers::OrderOf(const std::string& name) {
    if (name.empty()) return 0;
    LayerTable& table = Layers();
    auto found = table.orders.find(name);
    if (found != table.orders.end()) return found->second;
    // insert reports true only for a name not yet in the set, so a name that is looked up again
    // and again logs once until the table is replaced or the name gets an order.
    if (table.reportedUnknown.insert(name).second) {
        LogWarning("Render: unknown sorting layer '{}'; drawing it on \"Default\"", name);
    }
    return 0;
}

bool SortingLayers::Exists(const std::string& name) {
    return name.empty() || Layers().orders.count(name) > 0;
}

int SortingLayers::Version() {
    return Layers().version;
}

// ---- Renderer ----

Renderer::Renderer() : m_CreationOrder(NextRendererNumber()) {}

Renderer::~Renderer() {
    Unlist();
}

void Renderer::OnEnable() {
    // An index of 0 or more means already listed; a second entry would leave a stale pointer
    // behind after Unlist.
    if (m_ListIndex >= 0) return;
    auto& list = EnabledRenderers();
    m_ListIndex = static_cast<int>(list.size());
    list.push_back(this);
}

void Renderer::OnDisable() {
    Unlist();
}

void Renderer::Unlist() {
    if (m_ListIndex < 0) return;
    auto& list = EnabledRenderers();
    // The last renderer moves into the freed slot and learns its new index. When this renderer is
    // itself the last, those two writes change nothing, and m_ListIndex must be reset to -1 after
    // them, not before.
    Renderer* last = list.back();
    list[m_ListIndex] = last;
    last->m_ListIndex = m_ListIndex;
    list.pop_back();
    m_ListIndex = -1;
}

const std::vector<Renderer*>& Renderer::Enabled() {
    return EnabledRenderers();
}

void Renderer::SetSortingLayerName(std::string name) {
    m_SortingLayerName = std::move(name);
}

int Renderer::GetSortingLayerOrder() const {
    // The name is compared as well as the version because the registered field writes
    // m_SortingLayerName without passing through the setter.
    if (m_LayerVersion != SortingLayers::Version() || m_ResolvedName != m_SortingLayerName) {
        m_LayerOrder = SortingLayers::OrderOf(m_SortingLayerName);
        m_ResolvedName = m_SortingLayerName;
        m_LayerVersion = SortingLayers::Version();
    }
    return m_LayerOrder;
}

bool Renderer::isVisible() const {
    return m_DrawnFrame >= 0 && m_DrawnFrame == WorldRenderer::Instance().RenderedFrames();
}

float Renderer::GetDepth() const {
    const Transform* transform = GetTransform();
    return transform ? transform->GetPosition().z : 0.0f;
}

}  // namespace engine
