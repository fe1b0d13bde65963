#pragma once
// The local stand-in of the crash-report service: breadcrumbs and errors as JSON lines in
// "crash_reports.jsonl" in the data folder. Values under secret-bearing keys (tokens, keys, receipts,
// the advertising id, passwords) are replaced by "***" before anything is written, so a caller that
// forgets never leaks one. Safe from any thread.
#include <functional>
#include <map>
#include <string>

enum class BreadcrumbLevel { Debug, Info, Warning, Error };

struct Breadcrumb {
    std::string message;
    std::string category;
    std::string type;
    std::map<std::string, std::string> data;
    BreadcrumbLevel level = BreadcrumbLevel::Info;
};

class CrashReport {
public:
    // Starts the service for this run; every later line carries the environment (the server mode's
    // name). A second start only changes the environment.
    static void Start(const std::string& environment);
    static std::string Environment();
    static void AddBreadcrumb(Breadcrumb crumb);
    static void RecordError(const std::string& message);
    // True for keys whose values are never written ("token", "receipt", "userId", ... by name).
    static bool IsSecretKey(const std::string& key);
    // A JSON text with the values of secret keys (at any depth) replaced; other text is kept as is.
    static std::string RedactJsonText(const std::string& text);

    static void SetRecorder(std::function<void(const Breadcrumb&)> recorder);
    static std::string FilePath();
    static constexpr const char* kFile = "crash_reports.jsonl";
};
