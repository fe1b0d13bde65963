#include "server/RequestDeadline.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace server {

namespace {

thread_local std::shared_ptr<void> t_Connection;  // the connection this worker is serving

int64_t SteadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A connection accepted on `port`: a socket bound to that port that is not the listening socket itself.
bool IsConnectionOf(int fd, int port) {
    sockaddr_storage address{};
    socklen_t size = sizeof(address);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return false;
    int bound = -1;
    if (address.ss_family == AF_INET) bound = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) bound = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    if (bound != port) return false;
    int listening = 0;
    socklen_t flagSize = sizeof(listening);
    return getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) == 0 && listening == 0;
}

std::vector<int> OpenDescriptors() {
    std::vector<int> fds;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return fds;
    const int own = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && fd != own) fds.push_back(static_cast<int>(fd));
    }
    closedir(dir);
    return fds;
}

}  // namespace

DeadlineTaskQueue::DeadlineTaskQueue(size_t workers, int listenPort, std::chrono::milliseconds deadline)
    : m_Port(listenPort), m_Deadline(deadline), m_Pool(workers), m_Watchdog([this] { Watch(); }) {}

DeadlineTaskQueue::~DeadlineTaskQueue() {
    shutdown();
}

// Runs on the listener thread right after the accept that made the task, so the one accepted socket of
// the port not yet known is this task's. With none or several (a socket number reused in the instant a
// worker closed it) the connection runs without a deadline rather than with another's.
std::shared_ptr<DeadlineTaskQueue::Connection> DeadlineTaskQueue::TrackNewConnection() {
    std::vector<int> fresh;
    std::lock_guard<std::mutex> guard(m_Mutex);
    for (int fd : OpenDescriptors())
        if (!m_Connections.count(fd) && IsConnectionOf(fd, m_Port)) fresh.push_back(fd);
    if (fresh.size() != 1) return nullptr;
    auto connection = std::make_shared<Connection>();
    connection->fd = fresh.front();
    connection->requestStartMillis = SteadyMillis();
    m_Connections[connection->fd] = connection;
    return connection;
}

void DeadlineTaskQueue::Forget(const std::shared_ptr<Connection>& connection) {
    std::lock_guard<std::mutex> guard(m_Mutex);
    auto it = m_Connections.find(connection->fd);
    if (it != m_Connections.end() && it->second == connection) m_Connections.erase(it);
}

void DeadlineTaskQueue::enqueue(std::function<void()> fn) {
    std::shared_ptr<Connection> connection = TrackNewConnection();
    m_Pool.enqueue([this, connection, fn = std::move(fn)] {
        t_Connection = connection;
        fn();
        t_Connection.reset();
        if (connection) Forget(connection);
    });
}

void DeadlineTaskQueue::ReplySent() {
    if (auto connection = std::static_pointer_cast<Connection>(t_Connection))
        connection->requestStartMillis = SteadyMillis();
}

void DeadlineTaskQueue::Watch() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Stopping) {
        m_Wake.wait_for(lock, std::chrono::milliseconds(200));
        const int64_t now = SteadyMillis();
        for (auto& [fd, connection] : m_Connections) {
            if (connection->cut || now - connection->requestStartMillis < m_Deadline.count()) continue;
            // Only the reading side: a reply being written still goes out, the next read ends the connection.
            ::shutdown(fd, SHUT_RD);
            connection->cut = true;
            engine::LogWarning("gameserver: a request was not complete within {} ms; its connection is dropped",
                               m_Deadline.count());
        }
    }
}

void DeadlineTaskQueue::shutdown() {
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        if (m_Stopping) return;
        m_Stopping = true;
    }
    m_Wake.notify_all();
    if (m_Watchdog.joinable()) m_Watchdog.join();
    m_Pool.shutdown();
}

}  // namespace server
