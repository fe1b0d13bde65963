#pragma once
// Analytics facade. Until the platform services are built out, events and user properties go to a local
// JSON-lines event log in the data folder ("analytics_events.jsonl"), one object per line, and to an
// optional in-process sink that tests install.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class DBGameData;

// Event parameters in the order they were set; setting a present key replaces its value in place.
class LogParams {
public:
    using Entry = std::pair<std::string, std::string>;
    void Set(const std::string& key, const std::string& value);
    const std::string* Find(const std::string& key) const;
    const std::vector<Entry>& Entries() const { return m_Entries; }
    bool Empty() const { return m_Entries.empty(); }

private:
    std::vector<Entry> m_Entries;
};

class MVGameLog {
public:
    using Sink = std::function<void(const std::string& eventName, const LogParams& params)>;

    // Sends the event now, one text parameter per entry; a null map sends none.
    static void FirebaseLogEvent(const std::string& eventName, const LogParams* params);
    // Hands the send to a worker thread and returns at once.
    static void DoLogFirebase(const std::string& eventName, const LogParams& params);
    // Sets an analytics user property when the key is enabled ("gold", "gold_spent", "user_segment", ...).
    static void SetFirebaseUserProperty(const std::string& key, const std::string& value);
    static bool IsUserPropertyEnabled(const std::string& key);
    // Sets the "user_segment" property from the row and keeps the segment text in the row; does not save.
    static void CheckUserSegment(DBGameData& gameData);

    // Tests: receive every event (user properties arrive as "user_property" with key and value).
    static void SetSink(Sink sink);
    // Waits for the sends handed to worker threads.
    static void Flush();

private:
    static void Write(const std::string& eventName, const LogParams& params);
};
