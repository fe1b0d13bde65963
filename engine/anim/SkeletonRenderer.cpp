/*
 * Turns a posed skeleton into textured quads, with one FillTriangles call for each slot that has
 * something visible to show. The attachment places its corners through the slot's bone, UvRect
 * picks the matching part of the texture, and the caller's mapping takes the corners to the
 * screen. Nothing is kept between calls.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/Skeleton.h"
#include "engine/render/Sprite.h"

namespace engine::anim {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Texture coordinates of the sprite's rectangle (or the attachment's own region) as fractions.
Rect UvRect(const Attachment& attachment, const Sprite& sprite, Size2i textureSize) {
    Rect pixels = attachment.Region();
    // A region without area defers to the sprite's rectangle; if that is empty too, or the texture
    // has no size, the whole texture is used. In a 128x64 texture, pixels {32, 16, 64, 32} become
    // {0.25, 0.25, 0.5, 0.5}.
    if (pixels.w <= 0 || pixels.h <= 0) pixels = sprite.rect;
    if (textureSize.w <= 0 || textureSize.h <= 0 || pixels.w <= 0 || pixels.h <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(textureSize.w), h = static_cast<float>(textureSize.h);
    return {pixels.x / w, pixels.y / h, pixels.w / w, pixels.h / h};
}

}  // namespace

int DrawSkeleton(RenderDevice& device, const Skeleton& skeleton, const SkeletonToScreen& toScreen,
                 Color tint) {
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    int drawn = 0;
    for (const Slot* slot : skeleton.DrawOrder()) {
        const AttachmentPtr& attachment = slot->GetAttachment();
        if (!attachment) continue;
        const Color color = Multiply(Multiply(slot->GetColor(), attachment->Tint()), tint);
        // Tested before the sprite is loaded, so a fully faded slot costs no load and is not
        // counted.
        if (color.a <= 0) continue;
        auto sprite = Sprite::Load(attachment->Path());
        if (!sprite) continue;
        const Rect uv = UvRect(*attachment, *sprite, device.TextureSize(sprite->texture));

        Vec2 corners[4];
        attachment->ComputeWorldVertices(slot->GetBone(), corners);
        // Corners run bottom-left, bottom-right, top-right, top-left; texture v grows downwards.
        const Vec2 uvs[4] = {
            {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
        Vertex vertices[4];
        for (int i = 0; i < 4; ++i) vertices[i] = {toScreen(corners[i]), color, uvs[i]};
        device.FillTriangles(vertices, kQuadIndices, sprite->texture);
        ++drawn;
    }
    return drawn;
}

}  // namespace engine::anim
