/*
 * Collects draws as jobs and carries them out band by band, sharing the bands among the caller and
 * the helper threads through an atomic counter. The job list, frame and band count are read
 * without a lock during a run, so calls that would change them first finish a started run. Run
 * does everything before it returns; Start only wakes the helpers, and the next Run joins in and
 * waits. The generation, open flag and busy count, guarded by the mutex, decide which helpers
 * belong to a run.
 */
#include "engine/render/BandedPixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

BandedPixelQueue::BandedPixelQueue(int helpers) {
    for (int i = 0; i < helpers; ++i) m_Threads.emplace_back([this] { HelperLoop(); });
}

BandedPixelQueue::~BandedPixelQueue() {
    // Draws still queued are carried out here, so the frame and the images must outlive the queue.
    Run();
    {
        std::lock_guard lock(m_Mutex);
        // Changed under the mutex, so a helper between testing its condition and falling asleep
        // cannot miss it.
        m_Stop = true;
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads) thread.join();
}

void BandedPixelQueue::SetFrame(std::uint32_t* frame, int pitch, int height) {
    if (m_Started) Run();
    if (frame == m_Frame && pitch == m_Pitch && height == m_Height) return;
    Run();
    m_Frame = frame;
    m_Pitch = pitch;
    m_Height = height;
}

void BandedPixelQueue::Blend(const std::uint32_t* image, int w, int h, int x, int y, PixelRect clip, PixelTint tint,
                             BlendMode mode) {
    // Adding a job may move the vector's storage while helpers are reading it, so a started run is
    // finished first.
    if (m_Started) Run();
    const int top = std::max(y, clip.y), bottom = std::min(y + h, clip.y + clip.h);
    if (top >= bottom || w <= 0 || std::max(x, clip.x) >= std::min(x + w, clip.x + clip.w)) return;
    Job& job = m_Jobs.emplace_back();
    job.kind = Job::Kind::Image;
    job.mode = mode;
    job.tint = tint;
    job.top = top;
    job.bottom = bottom;
    job.clip = clip;
    job.image = image;
    job.w = w;
    job.h = h;
    job.x = x;
    job.y = y;
}

void BandedPixelQueue::FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, PixelRect clip,
                                    BlendMode mode) {
    if (m_Started) Run();
    const float low = std::min({a.position.y, b.position.y, c.position.y});
    const float high = std::max({a.position.y, b.position.y, c.position.y});
    // Not a number: FillTrianglePixels draws nothing, and the rows cannot be known.
    if (!(low <= high)) return;
    // The rows FillTrianglePixels walks; a pixel of margin either way costs nothing, it tests each one.
    const float top = std::max(low - 1.0f, static_cast<float>(clip.y));
    // Limited to the clip while still float, so a far-off corner cannot overflow the conversion to
    // int below. With corners from 10.2 to 20.5 and a large clip the range is 9.2 to 22.5, stored
    // as rows 9 to 23.
    const float bottom = std::min(high + 2.0f, static_cast<float>(clip.y + clip.h));
    if (top >= bottom) return;
    Job& job = m_Jobs.emplace_back();
    job.kind = Job::Kind::Triangle;
    job.mode = mode;
    job.top = static_cast<int>(std::floor(top));
    job.bottom = static_cast<int>(std::ceil(bottom));
    job.clip = clip;
    job.corners[0] = a;
    job.corners[1] = b;
    job.corners[2] = c;
}

// Runs on several threads at once, each with its own band. Jobs are walked in queue order, so
// overlapping draws blend in the order they were made.
void BandedPixelQueue::DoBand(int top, int bottom) const {
    for (const Job& job : m_Jobs) {
        if (job.bottom <= top || job.top >= bottom) continue;
        // The draw's clip cut to the band: each pixel the draw writes lies in exactly one band.
        PixelRect clip = job.clip;
        const int y0 = std::max(clip.y, top), y1 = std::min(clip.y + clip.h, bottom);
        if (y0 >= y1) continue;
        clip.y = y0;
        clip.h = y1 - y0;
        if (job.kind == Job::Kind::Image) {
            BlendPixels(job.image, job.w, job.h, m_Frame, m_Pitch, job.x, job.y, clip, job.tint, job.mode);
        } else {
            FillTrianglePixels(job.corners[0], job.corners[1], job.corners[2], m_Frame, m_Pitch, clip, job.mode);
        }
    }
}

void BandedPixelQueue::DoBands() {
    // Each fetch_add hands out a band number once. A height of 100 gives 5 bands of 24 rows, the
    // last cut to rows 96 to 100; a number of 5 or more ends the loop.
    for (int band = m_NextBand.fetch_add(1); band < m_Bands; band = m_NextBand.fetch_add(1))
        DoBand(band * kBandRows, std::min(m_Height, (band + 1) * kBandRows));
}

void BandedPixelQueue::WakeHelpers() {
    // Set before the mutex is taken: a helper reads them after locking it and finding the run
    // open, so it sees the new values. No helper may be busy at this point.
    m_Bands = (m_Height + kBandRows - 1) / kBandRows;
    m_NextBand.store(0);
    {
        std::lock_guard lock(m_Mutex);
        ++m_Generation;
        m_Open = true;
    }
    m_Wake.notify_all();
}

void BandedPixelQueue::WaitForHelpers() {
    // The bands left are done here; then only helpers still on a band are waited for. A helper the
    // system has not woken yet (a busy machine) finds the run closed and does nothing.
    DoBands();
    std::unique_lock lock(m_Mutex);
    // Closed under the lock, after the last band was handed out. A helper either counted itself in
    // m_Busy before this or stays out, so none can touch the jobs after the wait.
    m_Open = false;
    m_Done.wait(lock, [this] { return m_Busy == 0; });
}

void BandedPixelQueue::Run() {
    // The helpers were already woken by Start; waking them again would reset the band counter and
    // repeat draws.
    if (m_Started) {
        WaitForHelpers();
        m_Started = false;
        m_Jobs.clear();
        return;
    }
    if (m_Jobs.empty()) return;
    if (!m_Frame || m_Height <= 0) {
        m_Jobs.clear();
        return;
    }
    // A single job is done on this thread, however many bands it covers.
    if (m_Threads.empty() || m_Jobs.size() < 2) {
        m_Bands = (m_Height + kBandRows - 1) / kBandRows;
        m_NextBand.store(0);
        DoBands();
    } else {
        WakeHelpers();
        WaitForHelpers();
    }
    m_Jobs.clear();
}

void BandedPixelQueue::Start() {
    if (m_Started || m_Jobs.empty()) return;
    // Nothing can run in the background here, so the work is done at once and m_Started stays
    // false.
    if (m_Threads.empty() || !m_Frame || m_Height <= 0) return Run();
    WakeHelpers();
    m_Started = true;
}

void BandedPixelQueue::HelperLoop() {
    // Matches the initial m_Generation, so a thread that first gets to run after a wake-up still
    // notices it.
    long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [&] { return m_Stop || m_Generation != seen; });
            if (m_Stop) return;
            // Takes the latest number, so several missed runs are skipped in one step.
            seen = m_Generation;
            if (!m_Open) continue;  // woken too late: the run is over
            // Counted under the same lock as the test of m_Open, leaving no gap in which
            // WaitForHelpers could see zero and let the jobs be cleared.
            ++m_Busy;
        }
        DoBands();
        bool last = false;
        {
            std::lock_guard lock(m_Mutex);
            last = --m_Busy == 0;
        }
        if (last) m_Done.notify_one();
    }
}

}  // namespace engine
