/*
 * Keeps string credentials in memory, backed by one JSON file. Get, Set and Delete first call
 * EnsureLoaded, which reads the file once per path; a change is made in the map and Write then
 * stores the whole map again. Write fills a temporary file and renames it, so a failed write
 * leaves the previous file in place.
 */
#include "net/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Json.h"

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    // write may accept only part of the text, so the loop goes on from the byte after the last one
    // written. An interrupted call is simply repeated.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

CredentialStore& CredentialStore::Instance() {
    static CredentialStore store;
    return store;
}

void CredentialStore::SetFilePath(const std::string& path) {
    m_Path = path;
    m_Loaded = false;
    m_Values.clear();
}

std::string CredentialStore::FilePath() const {
    return m_Path.empty() ? engine::JoinPath(engine::DataPath(), "credentials.json") : m_Path;
}

void CredentialStore::EnsureLoaded() {
    if (m_Loaded) return;
    // Set before reading, so a missing or unreadable file is tried once and not on every access.
    m_Loaded = true;
    m_Values.clear();
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::json::Parse(text.str());
    if (!parsed || !parsed->is_object()) {
        engine::LogError("credential file {} is unreadable; starting empty", FilePath());
        return;
    }
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (it->is_string()) m_Values[it.key()] = it->get<std::string>();
}

std::optional<std::string> CredentialStore::Get(const std::string& key) {
    EnsureLoaded();
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Set(const std::string& key, const std::string& value) {
    EnsureLoaded();
    m_Values[key] = value;
    return Write();
}

bool CredentialStore::Delete(const std::string& key) {
    EnsureLoaded();
    // Deleting an absent key succeeds without touching the file.
    if (m_Values.erase(key) == 0) return true;
    return Write();
}

bool CredentialStore::Write() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_Values) doc[key] = value;
    std::string path = FilePath();
    std::error_code ec;
    // The error code is ignored here because a directory that could not be made shows up when open
    // fails below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The temporary file sits beside the target, since rename cannot move a file across file
    // systems.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        engine::LogError("credential file {} cannot be written: {}", path, std::strerror(errno));
        return false;
    }
    // The mode given to open is narrowed by the umask only; fchmod makes it exact for an old temp file.
    bool ok = ::fchmod(fd, kOwnerOnly) == 0 && WriteAll(fd, engine::json::Dump(doc)) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        engine::LogError("credential file {} cannot be written: {}", path, std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
