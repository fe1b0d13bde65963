/*
 * Holds typed preferences in a map and moves them between memory and a JSON file. Each public call
 * except Instance takes the mutex, and all of those but Open then go through EnsureOpen, so the
 * default file is loaded on first use unless Open chose another. Getters and setters touch just
 * the map; Save turns it into text and writes that. A remembered copy of the text and the file's
 * stamp lets Save skip needless writes.
 */
#include "engine/platform/PreferenceStore.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The form of the JSON number picks the type: 1 is stored as an int and 1.0 as a float. An integer
// such as 3000000000 does not fit 32 bits and is refused, as are booleans, nulls, arrays and
// objects.
bool ReadEntry(const Json& value, std::variant<int, float, std::string>& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_number_integer()) {
        int64_t i = value.get<int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return false;
        out = int(i);
    } else if (value.is_number_float()) {
        out = float(value.get<double>());
    } else {
        return false;
    }
    return true;
}

}  // namespace

// A replaced file normally shows by its inode, an edited one by its size or modification time. A
// file that cannot be examined has no stamp, which never equals a saved one.
std::optional<PreferenceStore::FileStamp> PreferenceStore::StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

PreferenceStore& PreferenceStore::Instance() {
    static PreferenceStore store;
    return store;
}

void PreferenceStore::Open(const std::string& filePath) {
    std::lock_guard lock(m_Mutex);
    m_FilePath = filePath;
    // Set before any other call can run EnsureOpen, which would otherwise load the default file
    // over this one.
    m_Opened = true;
    Load();
}

const std::string& PreferenceStore::FilePath() {
    std::lock_guard lock(m_Mutex);
    EnsureOpen();
    return m_FilePath;
}

// The caller already holds m_Mutex; locking it here again would deadlock.
void PreferenceStore::EnsureOpen() {
    if (m_Opened) return;
    m_FilePath = JoinPath(DataPath(), "prefs.json");
    m_Opened = true;
    Load();
}

void PreferenceStore::Load() {
    // Cleared before anything can fail, so the early returns below leave an empty store. Without a
    // saved record the next Save writes the file whatever its text.
    m_Values.clear();
    m_Saved.reset();
    // A process killed during a save leaves its temporary file; the store file itself is whole.
    if (int stale = RemoveStaleTempFiles(m_FilePath); stale > 0)
        LogInfo("preferences: removed {} temporary files left by an interrupted save of {}", stale, m_FilePath);
    auto text = ReadTextFile(m_FilePath);
    if (!text) return;  // no file yet: a first start
    std::string error;
    auto root = json::ParseOrdered(*text, &error);
    if (!root || !root->is_object()) {
        if (root) error = "the top level is not an object";
        std::string aside = m_FilePath + ".corrupt";
        LogError("preferences: {} cannot be read ({}); starting empty, the file is kept as {}", m_FilePath,
                 error, aside);
        // Moved away because the next Save would otherwise replace the unreadable contents. An
        // earlier ".corrupt" file is overwritten by this.
        std::rename(m_FilePath.c_str(), aside.c_str());
        return;
    }
    int skipped = 0;
    for (auto it = root->begin(); it != root->end(); ++it) {
        Value value;
        if (ReadEntry(it.value(), value)) {
            m_Values[it.key()] = std::move(value);
        } else {
            // A dropped entry is gone from the file too after the next successful Save, which
            // writes only what the map holds.
            ++skipped;
        }
    }
    if (skipped > 0)
        LogError("preferences: {} has {} unreadable entries; they were dropped", m_FilePath, skipped);
}

template <class T>
T PreferenceStore::Get(const std::string& key, const T& def) {
    std::lock_guard lock(m_Mutex);
    EnsureOpen();
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return def;
    // No conversion between types: after SetInt with 3, GetFloat on the same key answers `def`.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return def;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    std::lock_guard lock(m_Mutex);
    EnsureOpen();
    // Replaces the whole variant, so setting a key can also change its type.
    m_Values[key] = std::move(value);
}

int PreferenceStore::GetInt(const std::string& key, int def) {
    return Get<int>(key, def);
}
void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
float PreferenceStore::GetFloat(const std::string& key, float def) {
    return Get<float>(key, def);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
std::string PreferenceStore::GetString(const std::string& key, const std::string& def) {
    return Get<std::string>(key, def);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) {
    std::lock_guard lock(m_Mutex);
    EnsureOpen();
    return m_Values.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(m_Mutex);
    EnsureOpen();
    m_Values.erase(key);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    // Needed although the values are thrown away: without it the first later call would load the
    // file and bring them back. The file keeps its contents until Save.
    EnsureOpen();
    m_Values.clear();
}

bool PreferenceStore::Save() {
    std::lock_guard lock(m_Mutex);
    EnsureOpen();
    Json root = Json::object();
    // The map walks its keys in sorted order, so equal contents give equal text whatever order
    // they were set in, and the comparison below can work.
    for (const auto& [key, value] : m_Values) {
        std::visit([&](const auto& v) { json::Write(root, key.c_str(), v, json::NullMode::Keep); }, value);
    }
    std::string text = json::Dump(root);
    // The game saves after every change, many of them setting the value already stored: a file that still
    // is the one this store last wrote, with this very text, is not written again.
    if (m_Saved && text == m_Saved->text && StampOf(m_FilePath) == m_Saved->stamp) return true;
    // Forgotten before the write, so after a failed one the next Save tries again instead of
    // trusting an old record.
    m_Saved.reset();
    // Not synced to disk: the game saves here after every change, often several times in one room, and a
    // sync costs milliseconds. A save survives the program crashing or being killed right after it.
    if (!WriteTextFileUnsynced(m_FilePath, text)) return false;
    // If the new file cannot be examined, the save still counts as done; the next one just writes
    // again.
    if (std::optional<FileStamp> stamp = StampOf(m_FilePath)) m_Saved = SavedFile{std::move(text), *stamp};
    return true;
}

}  // namespace engine
