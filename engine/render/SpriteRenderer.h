#pragma once
// Draws a sprite in the world at its object's transform: the sprite's pivot sits at the object's
// position, its size is its pixel size / pixelsPerUnit times the object's scale, and it turns with the
// object. A negative x (or y) scale mirrors it about the pivot, as flipX (flipY) does; both together
// cancel out.
//
// Draw modes: Simple draws the whole sprite; Sliced draws it at `size` (world units, before the object's
// scale) as nine pieces, keeping the sprite's borders unscaled (panels and buttons). When the borders
// are wider than the size they shrink in proportion.
//
// Texture offset and scale move and repeat the sprite's image inside its rectangle (a scrolling
// background): a point at fraction (u, v) of the rectangle shows the image at offset + (u, v) × scale,
// wrapped into the image. Drawn as textured triangles; a sliced sprite ignores them.
//
// Template fields: "sprite" (resource path), "color", "flipX", "flipY", "drawMode" (0 simple, 1 sliced),
// "size", "textureOffset", "textureScale", "maskInteraction" (SpriteMask.h), "sortingOrder",
// "sortingLayerName".
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }
    SpriteDrawMode GetDrawMode() const { return m_DrawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_DrawMode = mode; }
    // Size of a sliced sprite in world units; the sprite's own size until set.
    Vec2 GetSize() const;
    void SetSize(Vec2 size) { m_Size = size; }

    Vec2 GetTextureOffset() const { return m_TextureOffset; }
    void SetTextureOffset(Vec2 offset) { m_TextureOffset = offset; }
    Vec2 GetTextureScale() const { return m_TextureScale; }
    void SetTextureScale(Vec2 scale) { m_TextureScale = scale; }

    SpriteMaskInteraction GetMaskInteraction() const { return m_MaskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { m_MaskInteraction = interaction; }

    std::optional<Rect> GetWorldBounds() const override;
    void Draw(const RenderContext& context) override;
    bool ShowsInsideMask() const override { return m_MaskInteraction == SpriteMaskInteraction::VisibleInsideMask; }

private:
    friend void RegisterRenderComponents();

    // The sprite's rectangle in local units around the pivot (x0, y0 lower-left; x1, y1 upper-right),
    // mirrored by flipX/flipY.
    struct LocalRect {
        float x0, y0, x1, y1;
    };
    LocalRect Local() const;
    bool UsesTextureTransform() const;
    void DrawSimple(const RenderContext& context);
    void DrawSliced(const RenderContext& context);
    void DrawTextured(const RenderContext& context);
    // Draws the source rectangle `src` (texture pixels) over the local rectangle `piece` through the
    // object's transform.
    void DrawPiece(const RenderContext& context, Rect src, const LocalRect& piece);

    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color;
    bool m_FlipX = false;
    bool m_FlipY = false;
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vec2 m_Size{0, 0};
    Vec2 m_TextureOffset{0, 0};
    Vec2 m_TextureScale{1, 1};
    SpriteMaskInteraction m_MaskInteraction = SpriteMaskInteraction::None;
    std::vector<Vertex> m_Vertices;  // kept between frames for the textured path
};

}  // namespace engine
