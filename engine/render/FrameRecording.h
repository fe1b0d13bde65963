#pragma once
// The draw calls of one frame kept as bytes: two frames whose recordings are equal draw the same
// pixels, so a window can keep the frame it shows instead of drawing and presenting it again. A
// recording plays back into any device.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice;

class FrameRecording {
public:
    void Clear() { m_Bytes.clear(); }
    bool Empty() const { return m_Bytes.empty(); }
    size_t ByteSize() const { return m_Bytes.size(); }
    bool operator==(const FrameRecording& other) const { return m_Bytes == other.m_Bytes; }
    void Swap(FrameRecording& other) { m_Bytes.swap(other.m_Bytes); }

    void BeginFrame(Color clear);
    void DrawTexture(TextureId texture, Rect srcPixels, Rect dstScreen, float rotationDeg, Vec2 pivot, bool flipX,
                     bool flipY, Color tint);
    void FillRect(Rect rect, Color color);
    void DrawRectOutline(Rect rect, Color color, float width);
    void DrawLine(Vec2 a, Vec2 b, Color color, float width);
    void DrawPolygon(std::span<const Vec2> points, Color color, float width, bool closed);
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture);
    void DrawText(FontId font, int pixelSize, std::string_view utf8, Vec2 topLeft, Color color, bool bold);
    void PushClipRect(Rect rect);
    void PopClipRect();
    void SetBlendMode(BlendMode mode);

    // Makes the recorded calls on `target`, in order (EndFrame excepted).
    void Replay(RenderDevice& target) const;

private:
    enum class Op : std::uint8_t {
        Begin,
        Texture,
        Fill,
        Outline,
        Line,
        Polygon,
        Triangles,
        Text,
        PushClip,
        PopClip,
        Blend
    };
    template <class T>
    void Put(const T& value);
    template <class T>
    void PutArray(std::span<const T> values);

    std::vector<std::uint8_t> m_Bytes;
};

}  // namespace engine
