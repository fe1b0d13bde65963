/*
 * Packs files into one length-prefixed string, unpacks it again, and converts the JSON manifest
 * that describes it. Unpack does all the parsing and gives back either the complete list or
 * nothing, and Extract builds on that to write the files to disk. Extract does not compare a
 * checksum itself: that is a separate step, MatchesChecksum, fed with the sha256 that ReadManifest
 * returned.
 */
#include "content/BundleArchive.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "app/MyUtils.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "engine/platform/Hash.h"

namespace {
constexpr std::string_view kMagic = "RQAB1\n";

// Without a newline after pos it fails and leaves pos and line as they were. The line is a view
// into text, so it lives only as long as text does.
bool ReadLine(std::string_view text, size_t& pos, std::string_view& line) {
    const size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return false;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

}  // namespace

// A file "a.txt" holding "hi" becomes the 6 magic bytes, "a.txt\n", "2\n" and "hi", 16 bytes in
// all. The byte count lets contents hold newlines or any binary data without escaping.
std::string BundleArchive::Pack(const std::vector<BundleFile>& files) {
    std::string out(kMagic);
    for (const BundleFile& file : files) {
        out += file.path + "\n" + std::to_string(file.bytes.size()) + "\n";
        out += file.bytes;
    }
    return out;
}

std::optional<std::vector<BundleFile>> BundleArchive::Unpack(std::string_view archive, std::string& error) {
    if (archive.substr(0, kMagic.size()) != kMagic) {
        error = "not a bundle archive";
        return std::nullopt;
    }
    std::vector<BundleFile> files;
    size_t pos = kMagic.size();
    while (pos < archive.size()) {
        std::string_view path, count;
        if (!ReadLine(archive, pos, path) || !ReadLine(archive, pos, count)) {
            error = "truncated entry header";
            return std::nullopt;
        }
        // Extract joins this path to its folder without another check, so it must be refused here.
        if (!engine::IsSafeRelativePath(path)) {
            error = "unsafe path '" + std::string(path) + "'";
            return std::nullopt;
        }
        size_t size = 0;
        auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), size);
        // The whole line has to be digits: "12x" stops at the x and fails. pos never passes the
        // archive's end, so the subtraction cannot wrap, whereas adding a huge size to pos could.
        if (ec != std::errc() || end != count.data() + count.size() || size > archive.size() - pos) {
            error = "bad size for '" + std::string(path) + "'";
            return std::nullopt;
        }
        files.push_back({std::string(path), std::string(archive.substr(pos, size))});
        pos += size;
    }
    return files;
}

bool BundleArchive::Extract(std::string_view archive, const std::string& folder) {
    std::string error;
    auto files = Unpack(archive, error);
    if (!files) {
        engine::LogError("Bundle archive refused: {}", error);
        return false;
    }
    // Only reached once the whole archive has parsed, so a refused one leaves the folder's present
    // contents alone.
    engine::DeleteDirectory(folder);
    for (const BundleFile& file : *files) {
        std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
        if (!engine::WriteBinaryFile(engine::JoinPath(folder, file.path), bytes)) {
            engine::DeleteDirectory(folder);
            return false;
        }
    }
    return true;
}

std::string BundleArchive::WriteManifest(const BundleManifest& manifest) {
    return nlohmann::json{{"name", manifest.name},
                          {"version", manifest.version},
                          {"size", manifest.size},
                          {"sha256", manifest.sha256}}
        .dump();
}

std::optional<BundleManifest> BundleArchive::ReadManifest(std::string_view text) {
    nlohmann::json json = engine::json::ParseWithin(text);
    // Size and checksum are required, while name and version fall back to "" and 0 when absent.
    if (!json.is_object() || !json.contains("sha256") || !json["sha256"].is_string() ||
        !json.contains("size") || !json["size"].is_number_integer()) {
        return std::nullopt;
    }
    BundleManifest manifest;
    manifest.name = json.value("name", std::string());
    manifest.version = json.value("version", 0);
    manifest.size = json["size"].get<int64_t>();
    manifest.sha256 = json["sha256"].get<std::string>();
    // A SHA-256 in hex is 64 characters; only the length is tested here, not the digits.
    if (manifest.size < 0 || manifest.sha256.size() != 64) return std::nullopt;
    return manifest;
}

bool BundleArchive::MatchesChecksum(std::string_view archive, const std::string& sha256) {
    // Only the expected value is lowered, so this relies on Sha256Hex giving lower-case digits.
    return !sha256.empty() && engine::Sha256Hex(archive) == MyUtils::ToLower(sha256);
}
