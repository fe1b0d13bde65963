// Runs a fuzz target over saved inputs without libFuzzer: every regular file in the folders (or files)
// named on the command line, in name order, each once. A folder that does not exist is skipped (no crash
// found yet). With "-mutations=N", each input is then also run in N deterministic variants (bytes
// flipped, dropped, repeated or replaced by JSON punctuation, the input cut short), from a fixed seed, so
// every run tries the same variants and a failure repeats. A crash fails the run by itself.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<std::filesystem::path> Inputs(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        std::filesystem::path place(argv[i]);
        std::error_code error;
        if (std::filesystem::is_regular_file(place, error)) {
            inputs.push_back(place);
        } else if (std::filesystem::is_directory(place, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(place))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

size_t MutationCount(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-mutations=", 11) == 0) return std::strtoul(argv[i] + 11, nullptr, 10);
    return 0;
}

// splitmix64: small, fast, and the same on every machine.
uint64_t Next(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Bytes Mutate(Bytes bytes, uint64_t& state) {
    static const char kPunctuation[] = "{}[]\":,-0123456789.eE\\ntfu";
    int edits = 1 + static_cast<int>(Next(state) % 4);
    for (int e = 0; e < edits; ++e) {
        size_t at = bytes.empty() ? 0 : Next(state) % bytes.size();
        switch (Next(state) % 6) {
            case 0:
                if (!bytes.empty()) bytes[at] ^= static_cast<uint8_t>(1u << (Next(state) % 8));
                break;
            case 1:
                if (!bytes.empty()) bytes.erase(bytes.begin() + static_cast<long>(at));
                break;
            case 2:
                bytes.insert(bytes.begin() + static_cast<long>(at),
                             static_cast<uint8_t>(kPunctuation[Next(state) % (sizeof(kPunctuation) - 1)]));
                break;
            case 3:
                if (!bytes.empty()) bytes.resize(at);
                break;
            case 4:
                if (!bytes.empty() && bytes.size() < (1u << 20)) {
                    size_t length = 1 + Next(state) % std::min<size_t>(bytes.size() - at, 64);
                    Bytes piece(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
                    size_t copies = 1 + Next(state) % 200;
                    for (size_t c = 0; c < copies; ++c) bytes.insert(bytes.begin() + static_cast<long>(at), piece.begin(), piece.end());
                }
                break;
            default:
                if (!bytes.empty()) bytes[at] = static_cast<uint8_t>(Next(state));
                break;
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> inputs = Inputs(argc, argv);
    const size_t mutations = MutationCount(argc, argv);
    uint64_t state = 20261227;
    size_t runs = 0;
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++runs;
        for (size_t m = 0; m < mutations; ++m, ++runs) {
            Bytes variant = Mutate(bytes, state);
            LLVMFuzzerTestOneInput(variant.data(), variant.size());
        }
    }
    std::printf("replayed %zu inputs in %zu runs\n", inputs.size(), runs);
    return 0;
}
