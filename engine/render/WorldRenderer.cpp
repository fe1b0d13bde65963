/*
 * Draws the scene through each active camera and wires that drawing, together with the component
 * fields it depends on, into the engine. Render picks and orders the cameras, RenderCamera clears
 * and draws for one of them, and Collect fills the list that RenderCamera then sorts. That list,
 * the camera list and the statistics live in the single shared instance and are reused, so one
 * render must finish before another starts. The free functions at the end register the component
 * types and add Render phase handlers, whose order numbers place the frame's start and end around
 * the world's drawing.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MainDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

WorldRenderer& WorldRenderer::Instance() {
    static WorldRenderer instance;
    return instance;
}

void WorldRenderer::Render(RenderDevice& device) {
    // The frame mark advances and the statistics are zeroed before the DrawsWorld test, so a frame
    // on a device that draws no world still counts. Renderers then keep an older mark from
    // MarkDrawn, and LastStats reports zeros rather than the previous frame's numbers.
    ++m_RenderedFrames;
    m_Stats = {};
    if (!device.DrawsWorld()) return;
    m_Cameras.clear();
    for (Camera* camera : Camera::allCameras()) {
        if (camera->isActiveAndEnabled()) m_Cameras.push_back(camera);
    }
    // std::sort does not keep the order of equal elements, so creation order settles equal depths.
    // Without it, two cameras at the same depth could swap places between frames.
    std::sort(m_Cameras.begin(), m_Cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->GetDepth() != b->GetDepth()) return a->GetDepth() < b->GetDepth();
        return a->CreationOrder() < b->CreationOrder();
    });
    for (Camera* camera : m_Cameras) RenderCamera(*camera, device);
}

void WorldRenderer::RenderCamera(Camera& camera, RenderDevice& device) {
    ++m_Stats.cameras;
    // The fill covers the whole device, so a SolidColor camera at a higher depth paints over what
    // lower cameras drew. Blending is off during the fill so that the background replaces the old
    // pixels even when its alpha is below one, and alpha blending is set again for the renderers
    // that follow.
    if (camera.GetClearFlags() == CameraClearFlags::SolidColor) {
        Size2i size = device.Size();
        device.SetBlendMode(BlendMode::None);
        device.FillRect({0, 0, static_cast<float>(size.w), static_cast<float>(size.h)},
                        camera.GetBackgroundColor());
        device.SetBlendMode(BlendMode::Alpha);
    }
    Collect(camera);
    // Each key decides only when those before it are equal: layer 0 with sorting order 5 is drawn
    // before layer 1 with sorting order -3. Creation order comes last to keep overlapping items
    // from flickering when the other two keys match.
    std::sort(m_Items.begin(), m_Items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layerOrder != b.layerOrder) return a.layerOrder < b.layerOrder;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.creation < b.creation;
    });
    RenderContext context{device, camera};
    for (const DrawItem& item : m_Items) {
        // A masked renderer without a usable mask is skipped before MarkDrawn, so it doesn't count
        // as seen this frame. It is added to neither drawn nor culled, which means those two can
        // sum to less than candidates.
        if (item.renderer->ShowsInsideMask()) {
            if (!DrawInsideMask(*item.renderer, context)) continue;
        } else {
            item.renderer->Draw(context);
        }
        item.renderer->MarkDrawn(m_RenderedFrames);
        ++m_Stats.drawn;
    }
}

// Clips to the screen rectangle around the mask's world bounds, not to the outline of its sprite.
// A missing mask and a mask without bounds are treated alike: nothing is drawn.
bool WorldRenderer::DrawInsideMask(Renderer& renderer, const RenderContext& context) {
    const SpriteMask* mask = SpriteMask::FindFor(*renderer.GetGameObject());
    std::optional<Rect> area = mask ? mask->GetWorldBounds() : std::nullopt;
    if (!area) return false;
    // Both corners are projected at the mask's own depth, not the renderer's, so under a
    // perspective camera the clip area stays where the mask itself appears.
    const float z = mask->GetTransform()->GetPosition().z;
    const Vec2 a = context.ToScreen({area->x, area->y, z});
    const Vec2 b = context.ToScreen({area->x + area->w, area->y + area->h, z});
    // Projection may reverse an axis, so the corners are put in order again before a size is
    // taken. With a = (100, 300) and b = (180, 220), left is 100, top is 220 and the clip is 80 by
    // 80; plain subtraction would give a height of -80.
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    // The push and pop must stay paired around Draw, or the clip would carry over to the renderers
    // drawn next.
    context.device.PushClipRect({left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top});
    renderer.Draw(context);
    context.device.PopClipRect();
    return true;
}

// Rebuilds m_Items for one camera, unsorted. Every renderer visited raises candidates and then
// either raises culled or becomes an item.
void WorldRenderer::Collect(const Camera& camera) {
    m_Items.clear();
    // Nearly every renderer sits at one of a few depths: the view there is worked out once per run of them.
    float viewDepth = 0;
    // Starting at depth 0 means a scene lying wholly at that depth needs this one call. Renderers
    // at depths 0, 0, 5, 5, 0 need three: this one, one on reaching 5 and one on returning to 0,
    // since only the latest view is remembered.
    Rect view = camera.ViewRectAt(viewDepth);
    for (Renderer* renderer : Renderer::Enabled()) {
        ++m_Stats.candidates;
        const GameObject* object = renderer->GetGameObject();
        bool wanted = renderer->isActiveAndEnabled() && camera.DrawsLayer(object->GetLayer());
        // Bounds are asked for only once the cheaper state and layer tests pass. A renderer that
        // reports no bounds is counted as culled, just like one that failed those tests.
        std::optional<Rect> bounds = wanted ? renderer->GetWorldBounds() : std::nullopt;
        if (!bounds) {
            ++m_Stats.culled;
            continue;
        }
        // Written as a negated equality so that a NaN depth, which equals nothing, also fetches a
        // fresh view instead of using the one left by the previous renderer.
        if (const float depth = renderer->GetDepth(); !(depth == viewDepth)) {
            viewDepth = depth;
            view = camera.ViewRectAt(depth);
        }
        if (view.w <= 0 || view.h <= 0 || !Overlaps(*bounds, view)) {
            ++m_Stats.culled;
            continue;
        }
        // The sort keys are copied into the item, so comparisons during the sort read the list
        // alone and don't go back to each renderer.
        m_Items.push_back({renderer->GetSortingLayerOrder(), renderer->GetSortingOrder(),
                           renderer->CreationOrder(), renderer});
    }
}

// The strings are the names by which fields are looked up, separate from the C++ members they
// point to. Renaming a member is harmless to existing data, but changing a string is not.
void RegisterRenderComponents() {
    Resources::RegisterLoader<Sprite>("sprite", [](const std::string& path) {
        // Sprites are immutable once loaded; the registry stores them without const.
        return std::const_pointer_cast<Sprite>(Sprite::Load(path));
    }, {".png"});
    RegisterComponent<Camera>("Camera")
        .Field("orthographic", &Camera::m_Orthographic)
        .Field("orthographicSize", &Camera::m_OrthographicSize)
        .Field("fieldOfView", &Camera::m_FieldOfView)
        .Field("nearClipPlane", &Camera::m_NearClip)
        .Field("farClipPlane", &Camera::m_FarClip)
        .Field("backgroundColor", &Camera::m_BackgroundColor)
        .Field("clearFlags", &Camera::m_ClearFlags)
        .Field("cullingMask", &Camera::m_CullingMask)
        .Field("depth", &Camera::m_Depth);

    // The registration is kept in a variable because RegisterCommonFields adds further fields to
    // the same one; the other renderer types below follow this pattern.
    auto sprite = RegisterComponent<SpriteRenderer>("SpriteRenderer");
    sprite.Field("sprite", &SpriteRenderer::m_Sprite)
        .Field("color", &SpriteRenderer::m_Color)
        .Field("flipX", &SpriteRenderer::m_FlipX)
        .Field("flipY", &SpriteRenderer::m_FlipY)
        .Field("drawMode", &SpriteRenderer::m_DrawMode)
        .Field("size", &SpriteRenderer::m_Size)
        .Field("textureOffset", &SpriteRenderer::m_TextureOffset)
        .Field("textureScale", &SpriteRenderer::m_TextureScale)
        .Field("maskInteraction", &SpriteRenderer::m_MaskInteraction);
    SpriteRenderer::RegisterCommonFields(sprite);

    RegisterComponent<SpriteMask>("SpriteMask").Field("sprite", &SpriteMask::m_Sprite);

    auto bolt = RegisterComponent<LightningBolt>("LightningBolt");
    bolt.Field("startObject", &LightningBolt::m_StartObject)
        .Field("endObject", &LightningBolt::m_EndObject)
        .Field("startPosition", &LightningBolt::m_StartPosition)
        .Field("endPosition", &LightningBolt::m_EndPosition)
        .Field("pathObjects", &LightningBolt::m_PathObjects)
        .Field("generations", &LightningBolt::m_Generations)
        .Field("chaosFactor", &LightningBolt::m_ChaosFactor)
        .Field("duration", &LightningBolt::m_Duration)
        .Field("manualMode", &LightningBolt::m_ManualMode)
        .Field("startWidth", &LightningBolt::m_StartWidth)
        .Field("endWidth", &LightningBolt::m_EndWidth)
        .Field("startColor", &LightningBolt::m_StartColor)
        .Field("endColor", &LightningBolt::m_EndColor)
        .Field("glowWidth", &LightningBolt::m_GlowWidth)
        .Field("glowAlpha", &LightningBolt::m_GlowAlpha)
        .Field("seed", &LightningBolt::m_Seed);
    LightningBolt::RegisterCommonFields(bolt);

    auto line = RegisterComponent<LineRenderer>("LineRenderer");
    line.Field("positions", &LineRenderer::m_Positions)
        .Field("useWorldSpace", &LineRenderer::m_UseWorldSpace)
        .Field("loop", &LineRenderer::m_Loop)
        .Field("startWidth", &LineRenderer::m_StartWidth)
        .Field("endWidth", &LineRenderer::m_EndWidth)
        .Field("startColor", &LineRenderer::m_StartColor)
        .Field("endColor", &LineRenderer::m_EndColor)
        .Field("sprite", &LineRenderer::m_Sprite)
        .Field("textureMode", &LineRenderer::m_TextureMode)
        .Field("textureOffset", &LineRenderer::m_TextureOffset)
        .Field("textureScale", &LineRenderer::m_TextureScale);
    LineRenderer::RegisterCommonFields(line);

    auto trail = RegisterComponent<TrailRenderer>("TrailRenderer");
    trail.Field("time", &TrailRenderer::m_Time)
        .Field("startWidth", &TrailRenderer::m_StartWidth)
        .Field("endWidth", &TrailRenderer::m_EndWidth)
        .Field("startColor", &TrailRenderer::m_StartColor)
        .Field("endColor", &TrailRenderer::m_EndColor)
        .Field("minVertexDistance", &TrailRenderer::m_MinVertexDistance)
        .Field("emitting", &TrailRenderer::m_Emitting)
        .Field("sprite", &TrailRenderer::m_Sprite);
    TrailRenderer::RegisterCommonFields(trail);

    auto particles = RegisterComponent<ParticleSystem>("ParticleSystem");
    particles.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("radius", &ParticleSystem::radius)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("unscaledTime", &ParticleSystem::unscaledTime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("autoRandomSeed", &ParticleSystem::autoRandomSeed)
        .Field("sprite", &ParticleSystem::m_Sprite);
    ParticleSystem::RegisterCommonFields(particles);

    auto text = RegisterComponent<TextMesh>("TextMesh");
    text.Field("text", &TextMesh::m_Text)
        .Field("font", &TextMesh::m_Font)
        .Field("fontSize", &TextMesh::m_FontSize)
        .Field("characterSize", &TextMesh::m_CharacterSize)
        .Field("color", &TextMesh::m_Color)
        .Field("bold", &TextMesh::m_Bold)
        .Field("anchor", &TextMesh::m_Anchor)
        .Field("alignment", &TextMesh::m_Alignment);
    TextMesh::RegisterCommonFields(text);
}

void InstallWorldRenderer() {
    RegisterRenderComponents();
    Engine::Instance().AddPhaseHandler(
        Phase::Render,
        [](float, float) {
            // The main device is looked up on each frame rather than captured, so it may be
            // replaced later, and a frame without one draws nothing.
            if (RenderDevice* device = MainRenderDevice()) WorldRenderer::Instance().Render(*device);
        },
        WorldRenderer::kRenderOrder);
}

// Orders -1000 and 1000 enclose the world's 0, so a Render handler that draws must use an order
// between them to land inside the frame. The handlers hold a reference to the device, not a copy.
void InstallFrameBoundaries(RenderDevice& device) {
    Engine& world = Engine::Instance();
    world.AddPhaseHandler(
        Phase::Render, [&device](float, float) { if (device.DrawsWorld()) device.BeginFrame(Color::Black()); },
        -1000);
    world.AddPhaseHandler(
        Phase::Render, [&device](float, float) { if (device.DrawsWorld()) device.EndFrame(); }, 1000);
}

}  // namespace engine
