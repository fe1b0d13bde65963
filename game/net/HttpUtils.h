#pragma once
// A plain GET outside the game-server pipeline: no game headers, the HTTP client's default time-out.
// Status 200 with a readable body calls `action` with the record; any other outcome (no reply, another
// status, a body that gives no record) calls `onFailed` when given. Both run on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "net/APIService.h"

class HttpUtils {
public:
    template <class T>
    static void Get(const std::string& url, std::function<void(std::shared_ptr<T>)> action,
                    std::function<void()> onFailed = nullptr) {
        engine::HttpRequest request;
        request.url = url;
        auto onReply = [action = std::move(action),
                        onFailed = std::move(onFailed)](const engine::HttpResponse& r) {
            std::shared_ptr<T> record = r.status == 200 ? net_json::ParseRecord<T>(r.body) : nullptr;
            if (record) {
                if (action) action(record);
            } else if (onFailed) {
                onFailed();
            }
        };
        if (APIService::SendTransport())
            APIService::SendTransport()(std::move(request), std::move(onReply));
        else
            engine::HttpClient::Send(std::move(request), std::move(onReply));
    }
};
