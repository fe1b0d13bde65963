/*
 * Lets a test answer real HTTP requests from its own process. Serve and Remove edit a map that the
 * GET handler reads on the server's threads, so one mutex guards the bodies and the counts. The
 * port is bound before the listening thread starts, which makes Base usable once construction
 * ends.
 */
#pragma once
// A small HTTP server on a free loopback port serving fixed bodies by path, counting requests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer() {
        m_Server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            // Counted before the lookup, so requests that end in a 404 count too.
            ++m_Requests[req.path];
            auto it = m_Bodies.find(req.path);
            if (it == m_Bodies.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits up to 5 seconds and then goes on without an error.
        while (!m_Server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackServer() {
        // Stopping makes listen_after_bind return; without it the join would block.
        m_Server.stop();
        if (m_Thread.joinable()) m_Thread.join();
    }

    void Serve(const std::string& path, std::string body) {
        std::lock_guard lock(m_Mutex);
        m_Bodies[path] = std::move(body);
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(m_Mutex);
        m_Bodies.erase(path);
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(m_Mutex);
        // An unknown path gets an entry of 0, which leaves TotalRequests unchanged.
        return m_Requests[path];
    }
    int TotalRequests() {
        std::lock_guard lock(m_Mutex);
        int n = 0;
        for (const auto& [path, count] : m_Requests) n += count;
        return n;
    }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(m_Port); }
    std::string Base() const { return "http://" + HostAndPort(); }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Bodies;
    std::map<std::string, int> m_Requests;
};
