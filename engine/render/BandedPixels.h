#pragma once
// The pixel work of a frame (kept images blended 1:1, untextured triangles filled) collected in draw
// order and then done by a few threads at once, each on its own horizontal bands of the frame. Every
// pixel is computed by the same function from the same inputs, in the same order of draws, as one
// thread drawing them one after another would: only which thread writes a row differs, so the frame is
// the same to the last bit. A queue with no helper threads does the work on the calling thread.
//
// The queue keeps pointers to the blended images: their owner keeps them alive until Run.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/PixelBlend.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class BandedPixelQueue {
public:
    // Rows a band holds: small enough that threads share a crowded part of the frame, large enough that
    // walking the draw list once a band costs little.
    static constexpr int kBandRows = 24;

    // `helpers` threads besides the caller's (0: everything on the caller's thread).
    explicit BandedPixelQueue(int helpers);
    ~BandedPixelQueue();
    BandedPixelQueue(const BandedPixelQueue&) = delete;
    BandedPixelQueue& operator=(const BandedPixelQueue&) = delete;

    // The frame the draws go to; a draw for another frame first does what is queued for this one.
    void SetFrame(std::uint32_t* frame, int pitch, int height);
    // As BlendPixels and FillTrianglePixels, done at the next Run.
    void Blend(const std::uint32_t* image, int w, int h, int x, int y, PixelRect clip, PixelTint tint,
               BlendMode mode);
    void FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, PixelRect clip, BlendMode mode);

    // Does every queued draw and empties the queue; returns when the frame holds them all.
    void Run();
    // Has the helpers start on the queued draws and returns at once; the caller leaves the frame and
    // the images alone until Run (which then waits for them). Any new draw waits for them first.
    void Start();
    bool Started() const { return m_Started; }
    bool Empty() const { return m_Jobs.empty(); }
    int Helpers() const { return static_cast<int>(m_Threads.size()); }

private:
    struct Job {
        enum class Kind : std::uint8_t { Image, Triangle } kind;
        BlendMode mode;
        PixelTint tint;
        int top = 0, bottom = 0;  // rows the draw may touch, [top, bottom)
        PixelRect clip;
        const std::uint32_t* image = nullptr;
        int w = 0, h = 0, x = 0, y = 0;
        Vertex corners[3];
    };
    void DoBands();
    void WakeHelpers();
    void WaitForHelpers();
    void DoBand(int top, int bottom) const;
    void HelperLoop();

    std::vector<Job> m_Jobs;
    std::uint32_t* m_Frame = nullptr;
    int m_Pitch = 0, m_Height = 0;

    std::vector<std::thread> m_Threads;
    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Done;
    long m_Generation = 0;  // a new Run for the helpers
    bool m_Open = false;    // helpers may still join the current Run
    int m_Busy = 0;         // helpers working on bands of the current Run
    bool m_Stop = false;
    bool m_Started = false;
    std::atomic<int> m_NextBand{0};
    int m_Bands = 0;
};

}  // namespace engine
