#pragma once
// A temporary data folder (database, preferences, credential file, log) with the client's static state
// reset, a transport that records requests and answers them with canned replies, and a pump that runs
// the main-thread queue until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/GamePlayerPrefs.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/platform/Hash.h"
#include "game/data/DataTestEnv.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "net/CredentialStore.h"
#include "net/ErrorMgr.h"

// Records every request; answers each with the next queued reply (status 0 = no reply) on the main
// thread, like the real client.
class FakeTransport {
public:
    std::vector<engine::HttpRequest> requests;
    std::deque<engine::HttpResponse> replies;

    void Reply(int status, std::string body = "",
               std::vector<std::pair<std::string, std::string>> headers = {}) {
        engine::HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        r.headers = std::move(headers);
        if (status == 0) r.error = "connection refused";
        replies.push_back(std::move(r));
    }

    void Install() {
        APIService::SendTransport() = [this](engine::HttpRequest request,
                                             std::function<void(const engine::HttpResponse&)> done) {
            requests.push_back(request);
            engine::HttpResponse reply;
            if (!replies.empty()) {
                reply = replies.front();
                replies.pop_front();
            } else {
                reply.error = "no canned reply";
            }
            engine::MainThreadExecutor::Instance().Post([reply, done] { done(reply); });
        };
    }

    const engine::HttpRequest& Last() const { return requests.back(); }
};

inline std::string HeaderOf(const engine::HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return "<absent>";
}

inline std::vector<std::string> HeaderNames(const engine::HttpRequest& request) {
    std::vector<std::string> names;
    for (const auto& header : request.headers) names.push_back(header.first);
    return names;
}

// Runs the main-thread queue until `done` holds or two seconds pass; false on time-out.
inline bool PumpUntil(const std::function<bool()>& done, double seconds = 2.0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::MainThreadExecutor::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Lets stray completions (a second callback, if there were one) arrive before a test checks counts.
inline void PumpFor(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        engine::MainThreadExecutor::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// What one callback delivered, and how often it was called.
template <class T>
struct Answer {
    int calls = 0;
    bool ok = false;
    int code = 12345;
    std::shared_ptr<T> record;

    DataServices::API::ReplyCallback<T> Callback() {
        return [this](bool o, int c, std::shared_ptr<T> r) {
            ++calls;
            ok = o;
            code = c;
            record = std::move(r);
        };
    }
    bool Wait() {
        return PumpUntil([this] { return calls > 0; });
    }
};

class NetTestEnv : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        CredentialStore::Instance().SetFilePath((m_Dir / "credentials.json").string());
        ErrorMgr::SetPopups(nullptr);
        APIService::getInstance().API_ENDPOINT = "http://game.test";
        APIService::getInstance().QUILLON_HUB_ENDPOINT = "http://hub.test";
    }
    void TearDown() override {
        PumpFor(0.01);
        APIService::ResetForTests();
        APIHelper::ResetForTests();
        CredentialStore::Instance().SetFilePath("");
        DataTestEnv::TearDown();
    }

    FakeTransport m_Net;
};
