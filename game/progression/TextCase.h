#pragma once
// Letter-case folding for the equipment vocabulary: stat names, fuse keys and stat-bar keys are compared
// lower-cased. ASCII only, as every such name is.
#include <algorithm>
#include <cctype>
#include <string>

inline std::string ToLowerText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
