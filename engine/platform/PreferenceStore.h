#pragma once
// The key-value preference store: int, float and text values in one JSON file in the data folder.
// Set* only changes memory; Save writes the whole store atomically (temporary file, then rename), so an
// interrupted save leaves the previous file. A save is not synced to disk (see WriteTextFileUnsynced): it
// survives the program crashing right after it, not always the whole system doing so. A Save that would
// write the very text its file still holds writes nothing. A file that cannot be read is logged once, kept aside as "<file>.corrupt" and the store
// starts empty. A getter asked for a key of another type answers its default. Safe to use from any thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    static PreferenceStore& Instance();

    // Loads the store from `filePath` (discarding what is in memory). Without a call to Open the store
    // uses JoinPath(DataPath(), "prefs.json"), opened on first use.
    void Open(const std::string& filePath);
    const std::string& FilePath();

    int GetInt(const std::string& key, int def = 0);
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& def = "");
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store to its file; false (and an error line) when the write failed.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    void EnsureOpen();
    void Load();
    template <class T>
    T Get(const std::string& key, const T& def);
    void Set(const std::string& key, Value value);

    std::mutex m_Mutex;
    std::string m_FilePath;
    bool m_Opened = false;
    std::map<std::string, Value> m_Values;
    // What the last successful Save wrote, and the file it made (a file replaced or touched since has
    // another stamp).
    struct FileStamp {
        uint64_t inode;
        int64_t size;
        int64_t seconds;
        int64_t nanoseconds;
        bool operator==(const FileStamp&) const = default;
    };
    struct SavedFile {
        std::string text;
        FileStamp stamp;
    };
    static std::optional<FileStamp> StampOf(const std::string& path);
    std::optional<SavedFile> m_Saved;
};

}  // namespace engine
