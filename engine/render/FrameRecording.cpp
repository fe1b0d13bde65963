#include "engine/render/FrameRecording.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/render/RenderDevice.h"

namespace engine {

template <class T>
void FrameRecording::Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof(T));
}

template <class T>
void FrameRecording::PutArray(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Put(static_cast<std::uint32_t>(values.size()));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values.data());
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + values.size_bytes());
}

void FrameRecording::BeginFrame(Color clear) {
    Put(Op::Begin);
    Put(clear);
}

void FrameRecording::DrawTexture(TextureId texture, Rect srcPixels, Rect dstScreen, float rotationDeg, Vec2 pivot,
                                 bool flipX, bool flipY, Color tint) {
    Put(Op::Texture);
    Put(texture);
    Put(srcPixels);
    Put(dstScreen);
    Put(rotationDeg);
    Put(pivot);
    Put(flipX);
    Put(flipY);
    Put(tint);
}

void FrameRecording::FillRect(Rect rect, Color color) {
    Put(Op::Fill);
    Put(rect);
    Put(color);
}

void FrameRecording::DrawRectOutline(Rect rect, Color color, float width) {
    Put(Op::Outline);
    Put(rect);
    Put(color);
    Put(width);
}

void FrameRecording::DrawLine(Vec2 a, Vec2 b, Color color, float width) {
    Put(Op::Line);
    Put(a);
    Put(b);
    Put(color);
    Put(width);
}

void FrameRecording::DrawPolygon(std::span<const Vec2> points, Color color, float width, bool closed) {
    Put(Op::Polygon);
    PutArray(points);
    Put(color);
    Put(width);
    Put(closed);
}

void FrameRecording::FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                   TextureId texture) {
    Put(Op::Triangles);
    PutArray(vertices);
    PutArray(indices);
    Put(texture);
}

void FrameRecording::DrawText(FontId font, int pixelSize, std::string_view utf8, Vec2 topLeft, Color color,
                              bool bold) {
    Put(Op::Text);
    Put(font);
    Put(pixelSize);
    PutArray(std::span<const char>(utf8.data(), utf8.size()));
    Put(topLeft);
    Put(color);
    Put(bold);
}

void FrameRecording::PushClipRect(Rect rect) {
    Put(Op::PushClip);
    Put(rect);
}

void FrameRecording::PopClipRect() { Put(Op::PopClip); }

void FrameRecording::SetBlendMode(BlendMode mode) {
    Put(Op::Blend);
    Put(mode);
}

namespace {

// Reads back what Put wrote, in the same order.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_Bytes(bytes) {}
    bool AtEnd() const { return m_At >= m_Bytes.size(); }
    template <class T>
    T Get() {
        T value;
        std::memcpy(&value, m_Bytes.data() + m_At, sizeof(T));
        m_At += sizeof(T);
        return value;
    }
    template <class T>
    std::vector<T> GetArray() {
        const auto count = Get<std::uint32_t>();
        std::vector<T> values(count);
        std::memcpy(values.data(), m_Bytes.data() + m_At, count * sizeof(T));
        m_At += count * sizeof(T);
        return values;
    }

private:
    const std::vector<std::uint8_t>& m_Bytes;
    size_t m_At = 0;
};

}  // namespace

void FrameRecording::Replay(RenderDevice& target) const {
    Reader in(m_Bytes);
    while (!in.AtEnd()) {
        switch (in.Get<Op>()) {
            case Op::Begin:
                target.BeginFrame(in.Get<Color>());
                break;
            case Op::Texture: {
                auto texture = in.Get<TextureId>();
                auto src = in.Get<Rect>();
                auto dst = in.Get<Rect>();
                auto rotation = in.Get<float>();
                auto pivot = in.Get<Vec2>();
                auto flipX = in.Get<bool>();
                auto flipY = in.Get<bool>();
                target.DrawTexture(texture, src, dst, rotation, pivot, flipX, flipY, in.Get<Color>());
                break;
            }
            case Op::Fill: {
                auto rect = in.Get<Rect>();
                target.FillRect(rect, in.Get<Color>());
                break;
            }
            case Op::Outline: {
                auto rect = in.Get<Rect>();
                auto color = in.Get<Color>();
                target.DrawRectOutline(rect, color, in.Get<float>());
                break;
            }
            case Op::Line: {
                auto a = in.Get<Vec2>();
                auto b = in.Get<Vec2>();
                auto color = in.Get<Color>();
                target.DrawLine(a, b, color, in.Get<float>());
                break;
            }
            case Op::Polygon: {
                auto points = in.GetArray<Vec2>();
                auto color = in.Get<Color>();
                auto width = in.Get<float>();
                target.DrawPolygon(points, color, width, in.Get<bool>());
                break;
            }
            case Op::Triangles: {
                auto vertices = in.GetArray<Vertex>();
                auto indices = in.GetArray<int>();
                target.FillTriangles(vertices, indices, in.Get<TextureId>());
                break;
            }
            case Op::Text: {
                auto font = in.Get<FontId>();
                auto size = in.Get<int>();
                auto text = in.GetArray<char>();
                auto topLeft = in.Get<Vec2>();
                auto color = in.Get<Color>();
                target.DrawText(font, size, std::string_view(text.data(), text.size()), topLeft, color,
                                in.Get<bool>());
                break;
            }
            case Op::PushClip:
                target.PushClipRect(in.Get<Rect>());
                break;
            case Op::PopClip:
                target.PopClipRect();
                break;
            case Op::Blend:
                target.SetBlendMode(in.Get<BlendMode>());
                break;
        }
    }
}

}  // namespace engine
