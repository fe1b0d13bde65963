/*
 * Reads files whole into memory and replaces them by renaming a finished temporary file over the
 * target. The write functions and CopyFile all end in AtomicWrite, which creates the parent
 * folder, fills the temporary through WriteTemp and renames it, unlinking it if either of the last
 * two steps fails. The state shared between calls is a counter that keeps temporary names apart
 * and a switch that makes writes fail halfway. RemoveStaleTempFiles recognises leftovers by the
 * name TempPathFor builds, so the two must change together.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::atomic<bool> g_InterruptWrites{false};
std::atomic<uint64_t> g_TempCounter{0};

// The temporary sits beside the target because rename cannot cross file systems. The process id
// separates processes and the counter separates calls: the first write in process 41, if it is for
// "a/b.txt", uses "a/b.txt.tmp.41.1".
std::string TempPathFor(const std::string& path) {
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++g_TempCounter);
}

bool EnsureParentFolder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        LogError("files: cannot create folder {}: {}", parent.string(), ec.message());
        return false;
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // One write may take only part of the data: if 4 of 10 bytes go out, the next round sends
        // the remaining 6.
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

enum class Sync { ToDisk, No };

// Writes the temporary file completely (and, with Sync::ToDisk, durably); false on any failure.
bool WriteTemp(const std::string& tempPath, const char* data, size_t size, Sync sync) {
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool interrupted = g_InterruptWrites.load();
    size_t toWrite = interrupted ? size / 2 : size;
    // The sync has to succeed before the caller renames, or after a system crash the new name
    // could stand for data that never reached the disk.
    bool ok = WriteAll(fd, data, toWrite) && !interrupted && (sync == Sync::No || ::fsync(fd) == 0);
    // close stands first in the expression so the descriptor is released even after a failed
    // write, and its own error fails the write too.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool AtomicWrite(const std::string& path, const char* data, size_t size, Sync sync = Sync::ToDisk) {
    if (!EnsureParentFolder(path)) return false;
    std::string tempPath = TempPathFor(path);
    if (!WriteTemp(tempPath, data, size, sync)) {
        LogError("files: cannot write {}: {}", path,
                 g_InterruptWrites ? "interrupted" : std::strerror(errno));
        ::unlink(tempPath.c_str());
        return false;
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        LogError("files: cannot replace {}: {}", path, std::strerror(errno));
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

template <class Container>
std::optional<Container> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    // An empty file sets the fail bit of buffer, not of in, so it still comes back as an empty
    // container rather than nullopt.
    buffer << in.rdbuf();
    if (in.bad()) {
        LogError("files: cannot read {}", path);
        return std::nullopt;
    }
    std::string text = buffer.str();
    return Container(text.begin(), text.end());
}

std::vector<std::string> ListEntries(const std::string& folder, bool wantFolders) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms end the loop instead of throwing, so a missing folder gives an empty
    // list. An entry that is neither a regular file nor a folder, such as a socket, lands in
    // neither listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        bool isFolder = it->is_directory(typeError);
        bool isFile = it->is_regular_file(typeError);
        if (wantFolders ? isFolder : isFile) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

bool WriteTextFile(const std::string& path, std::string_view content) {
    return AtomicWrite(path, content.data(), content.size());
}

bool WriteTextFileUnsynced(const std::string& path, std::string_view content) {
    return AtomicWrite(path, content.data(), content.size(), Sync::No);
}

bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& content) {
    return AtomicWrite(path, reinterpret_cast<const char*>(content.data()), content.size());
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<int64_t> FileSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return int64_t(size);
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) LogError("files: cannot delete {}: {}", path, ec.message());
    return !ec;
}

bool DeleteDirectory(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) LogError("files: cannot delete folder {}: {}", path, ec.message());
    return !ec;
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) LogError("files: cannot create folder {}: {}", path, ec.message());
    // create_directories answers false for a folder that was already there, so success is judged
    // by the error code and a fresh look.
    return !ec && DirectoryExists(path);
}

std::vector<std::string> ListFiles(const std::string& folder) {
    return ListEntries(folder, false);
}
std::vector<std::string> ListDirectories(const std::string& folder) {
    return ListEntries(folder, true);
}

bool CopyFile(const std::string& from, const std::string& to) {
    auto content = ReadTextFile(from);
    if (!content) {
        LogError("files: cannot copy {}: it cannot be read", from);
        return false;
    }
    return WriteTextFile(to, *content);
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // "C:..." from another platform
    size_t start = 0;
    // Whole components are compared, so "a..b" passes while "a/.." fails at its second component.
    // The bound includes size() because a trailing slash leaves one last, empty component, which
    // is accepted.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void SetWriteInterruptForTesting(bool interrupt) {
    g_InterruptWrites = interrupt;
}

int RemoveStaleTempFiles(const std::string& path) {
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp.";
    // The closing dot keeps process 41 from taking "x.tmp.412.1" for its own. Own files are
    // skipped below because another thread may still be writing them.
    const std::string own = prefix + std::to_string(::getpid()) + ".";
    int removed = 0;
    for (const std::string& name : ListFiles(folder.string())) {
        if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(0, own.size(), own) == 0) continue;
        std::error_code ec;
        if (fs::remove(folder / name, ec)) ++removed;
    }
    return removed;
}

}  // namespace engine
