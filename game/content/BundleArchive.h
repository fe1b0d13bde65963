#pragma once
// Our bundle format: a folder packed into one file, served beside a manifest.
//
//   archive:  "RQAB1\n", then for every file "<relative path>\n<byte count>\n<bytes>"
//   manifest: <bundle url> + ".manifest", JSON {"name", "version", "size", "sha256"}
//
// A downloaded archive is used (or cached) only when its SHA-256 matches the manifest's, and every
// path inside it must stay inside the bundle's folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BundleFile {
    std::string path;
    std::string bytes;
};

struct BundleManifest {
    std::string name;
    int version = 0;
    int64_t size = 0;
    std::string sha256;
};

namespace BundleArchive {
std::string Pack(const std::vector<BundleFile>& files);
// nullopt (with `error` set) for a broken archive or a path that would leave the folder.
std::optional<std::vector<BundleFile>> Unpack(std::string_view archive, std::string& error);
// Unpacks into `folder` (emptied first); false (logged) on any error, leaving no partial folder.
bool Extract(std::string_view archive, const std::string& folder);

std::string WriteManifest(const BundleManifest& manifest);
std::optional<BundleManifest> ReadManifest(std::string_view text);
// True when the archive's SHA-256 equals the manifest's (hex, letter case ignored).
bool MatchesChecksum(std::string_view archive, const std::string& sha256);
}  // namespace BundleArchive
