/*
 * Serialises draw calls into one byte vector and plays them back into a device. Each recording
 * method writes an Op tag followed by its arguments, and Replay reads the tag and then the same
 * types in the same order. Nothing in the bytes describes the layout, so a changed argument must
 * be changed on both sides. Equality compares these bytes, which makes it stricter than comparing
 * pixels: 0.0f and -0.0f count as different.
 */
#include "engine/render/FrameRecording.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/render/RenderDevice.h"

namespace engine {

// Copies the object's bytes as they lie in memory, so only types without pointers to outside data
// make sense here: a pointer would be recorded, not what it points to. The assertion rejects types
// that cannot be copied bytewise.
template <class T>
void FrameRecording::Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof(T));
}

template <class T>
void FrameRecording::PutArray(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    // The count goes first because the reader needs it to find the end of the elements. Three
    // characters take 4 + 3 bytes, and an empty array just the 4 of its count.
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
    // The points are copied in, so the caller's array may be reused as soon as this returns.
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
    // Text is stored by length without a terminator, so a zero byte inside it survives the round
    // trip.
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
    // Keeps a reference, so the recording must neither change nor go away while it is being read.
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_Bytes(bytes) {}
    bool AtEnd() const { return m_At >= m_Bytes.size(); }
    template <class T>
    T Get() {
        T value;
        // Values are packed without alignment: after a one-byte Op the next float can sit at an
        // odd offset. Copying it out avoids reading through a misaligned pointer.
        std::memcpy(&value, m_Bytes.data() + m_At, sizeof(T));
        m_At += sizeof(T);
        return value;
    }
    // Into `values`, which a replay keeps from call to call: a frame has thousands of these.
    template <class T>
    std::span<const T> GetArray(std::vector<T>& values) {
        const auto count = Get<std::uint32_t>();
        // Resizing to a smaller count keeps the capacity, so after the largest array of a frame no
        // further allocation is needed. The returned span views this vector and holds only until
        // the next GetArray into it.
        values.resize(count);
        std::memcpy(values.data(), m_Bytes.data() + m_At, count * sizeof(T));
        m_At += count * sizeof(T);
        return values;
    }

private:
    const std::vector<std::uint8_t>& m_Bytes;
    size_t m_At = 0;
};

}  // namespace

// The end is tested only between calls, so each case has to consume exactly the bytes its
// recording method wrote; one value too few would make the next argument byte be taken for an Op.
void FrameRecording::Replay(RenderDevice& target) const {
    Reader in(m_Bytes);
    std::vector<Vec2> points;
    // Vertices and indices need separate buffers because both spans are in use during the same
    // FillTriangles call.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<char> text;
    while (!in.AtEnd()) {
        switch (in.Get<Op>()) {
            case Op::Begin:
                target.BeginFrame(in.Get<Color>());
                break;
            case Op::Texture: {
                // The reads are separate statements because C++ does not fix the order in which
                // function arguments are evaluated. Only the last value may be read inside the
                // call itself; two Get calls there could swap their values.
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
                const auto polygon = in.GetArray(points);
                auto color = in.Get<Color>();
                auto width = in.Get<float>();
                target.DrawPolygon(polygon, color, width, in.Get<bool>());
                break;
            }
            case Op::Triangles: {
                const auto corners = in.GetArray(vertices);
                const auto order = in.GetArray(indices);
                target.FillTriangles(corners, order, in.Get<TextureId>());
                break;
            }
            case Op::Text: {
                auto font = in.Get<FontId>();
                auto size = in.Get<int>();
                // The view passed on below points into the text buffer, so a target that needs the
                // characters after DrawText returns has to copy them.
                const auto utf8 = in.GetArray(text);
                auto topLeft = in.Get<Vec2>();
                auto color = in.Get<Color>();
                target.DrawText(font, size, std::string_view(utf8.data(), utf8.size()), topLeft, color,
                                in.Get<bool>());
                break;
            }
            case Op::PushClip:
                target.PushClipRect(in.Get<Rect>());
                break;
            case Op::PopClip:
                // The tag is the whole record, so there is nothing more to read.
                target.PopClipRect();
                break;
            case Op::Blend:
                target.SetBlendMode(in.Get<BlendMode>());
                break;
        }
    }
}

}  // namespace engine
