#pragma once
// A whole-request deadline for the HTTP listener. The library's read time-out applies to each read, so a
// peer that trickles one byte every few seconds would hold its worker for ever and enough of them would
// stop service. This task queue runs the library's connection tasks on its own workers, learns which
// socket each accepted connection is, and a watchdog shuts the reading side of any connection whose
// current request has not been answered within the deadline; the library then drops it.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace server {

class DeadlineTaskQueue : public httplib::TaskQueue {
public:
    DeadlineTaskQueue(size_t workers, int listenPort, std::chrono::milliseconds deadline);
    ~DeadlineTaskQueue() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

    // Called on a worker once a reply is written: the connection's next request starts its clock now.
    static void ReplySent();

private:
    struct Connection {
        int fd = -1;
        std::atomic<int64_t> requestStartMillis{0};  // steady clock
        bool cut = false;
    };

    std::shared_ptr<Connection> TrackNewConnection();
    void Forget(const std::shared_ptr<Connection>& connection);
    void Watch();

    const int m_Port;
    const std::chrono::milliseconds m_Deadline;
    std::mutex m_Mutex;
    std::map<int, std::shared_ptr<Connection>> m_Connections;  // by socket
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    httplib::ThreadPool m_Pool;
    std::thread m_Watchdog;
};

}  // namespace server
