#pragma once
// Draws the world once per frame, in the Render phase: for each enabled camera, from low to high depth,
// it clears the view with the camera's background colour (unless the camera keeps what is drawn),
// collects the enabled renderers on active objects whose layer is in the camera's culling mask and whose
// bounds meet the view, sorts them by sorting layer, sorting order and creation order, and draws them on
// the main render device. The lists it works with keep their storage from frame to frame, so a steady
// scene costs no allocation here.
//
// The frame itself (BeginFrame / EndFrame) belongs to whoever owns the device; the world draws between
// the two, before the interface (kRenderOrder is its place among the Render phase handlers).
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;
struct RenderContext;
class RenderDevice;

struct WorldRenderStats {
    int cameras = 0;
    int candidates = 0;  // renderers considered, summed over cameras
    int culled = 0;      // left out by mask or bounds
    int drawn = 0;       // Draw calls made
};

class WorldRenderer {
public:
    static constexpr int kRenderOrder = 0;

    static WorldRenderer& Instance();

    // Draws every camera on `device` (no frame begun or ended here).
    void Render(RenderDevice& device);
    // Draws one camera, clearing its view first as the camera asks.
    void RenderCamera(Camera& camera, RenderDevice& device);

    const WorldRenderStats& LastStats() const { return m_Stats; }
    // Number of Render calls so far: the frame mark renderers compare with for isVisible.
    std::int64_t RenderedFrames() const { return m_RenderedFrames; }

private:
    struct DrawItem {
        int layerOrder;
        int sortingOrder;
        unsigned long long creation;
        Renderer* renderer;
    };
    void Collect(const Camera& camera);
    // Draws a renderer clipped to the sprite mask it obeys; false (nothing drawn) without one.
    bool DrawInsideMask(Renderer& renderer, const RenderContext& context);

    std::vector<Camera*> m_Cameras;
    std::vector<DrawItem> m_Items;
    WorldRenderStats m_Stats;
    std::int64_t m_RenderedFrames = 0;
};

// Registers Camera, SpriteRenderer, SpriteMask, LineRenderer, LightningBolt, TrailRenderer, ParticleSystem
// and TextMesh with their
// template fields, and the sprite loader for fields that name a sprite by resource path. Repeat calls are
// harmless.
void RegisterRenderComponents();

// Registers the components and adds the Render phase handler that draws the world on the main render
// device. Engine::Reset drops phase handlers: call it again after each Reset, as the other modules'
// installers are.
void InstallWorldRenderer();

// Adds the Render phase handlers that begin the device's frame before anything is drawn and end (show) it
// after everything is, so a window's frame is cleared, drawn and presented within one frame. The device must
// outlive the handlers; a device that draws nothing is left alone.
void InstallFrameBoundaries(RenderDevice& device);

}  // namespace engine
