#pragma once
// Whole-file access for the data folder and the shipped content. Writes go to a temporary file in the
// same folder that is flushed to disk and then renamed over the target, so a crash or a full disk in
// the middle of a write leaves the previous file intact instead of a truncated one. Failures are logged
// once and answered with false / nullopt; nothing here throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::optional<std::string> ReadTextFile(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::string& path);
// Both create missing parent folders.
bool WriteTextFile(const std::string& path, std::string_view content);
bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& content);
// Replaces the file the same way but leaves flushing it to disk to the system, which saves the sync
// (milliseconds) of a file written often. A crash or a kill of the program still leaves the previous
// or the new file whole; only a crash of the whole system right after the write may bring back the
// previous one (or, on a file system that does not write a renamed-over file out first, none).
bool WriteTextFileUnsynced(const std::string& path, std::string_view content);

bool FileExists(const std::string& path);       // a regular file
bool DirectoryExists(const std::string& path);  // a folder
std::optional<int64_t> FileSize(const std::string& path);
// Removes a file; a file that is not there counts as removed.
bool DeleteFile(const std::string& path);
// Removes a folder with everything in it; a missing folder counts as removed.
bool DeleteDirectory(const std::string& path);
bool CreateDirectories(const std::string& path);
// Names (not paths) of the regular files / sub-folders directly inside `folder`, sorted.
std::vector<std::string> ListFiles(const std::string& folder);
std::vector<std::string> ListDirectories(const std::string& folder);
// Copies through a temporary file like the writes above; overwrites `to`.
bool CopyFile(const std::string& from, const std::string& to);

// Removes the temporary files that writes of `path` left behind when the process died before the rename
// ("<path>.tmp.<pid>.<n>" of another process than this one). Answers how many were removed.
int RemoveStaleTempFiles(const std::string& path);

// True for a non-empty relative path that cannot leave the folder it is joined to: not absolute, no ".."
// component, no backslash, no drive letter, no NUL. Check every path that comes from outside (server
// replies, bundle names, reward data) before joining it to a folder.
bool IsSafeRelativePath(std::string_view path);

// For tests: makes the next atomic writes stop halfway through the temporary file and fail, as if the
// process had died before the rename.
void SetWriteInterruptForTesting(bool interrupt);

}  // namespace engine
