/*
 * Builds display text from its arguments alone: it fills numbered placeholders, groups whole
 * numbers and trims decimals. The functions share no state and do not call one another.
 */
#include "home/ui_kit/TextFormat.h"

#include <cstdio>
#include <cstdlib>

namespace TextFormat {

std::string Indexed(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            // Accepts one to three characters between the braces, so "{}" and "{1234}" stay as
            // text.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t index = std::strtoul(digits.c_str(), nullptr, 10);
                    if (index < args.size()) {
                        // Inserted text is not scanned again, so an argument holding "{0}" appears
                        // literally.
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string GroupThousands(long long value) {
    const bool negative = value < 0;
    // Adding 1 before negating keeps the lowest long long from overflowing.
    std::string digits = std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string out;
    const int lead = static_cast<int>(digits.size() % 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // With 1234567, lead is 1, so commas go before indexes 1 and 4.
        if (i > 0 && static_cast<int>(i % 3) == lead % 3) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace TextFormat

namespace TextFormat {

std::string Decimals(double value, int places) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", places, value);
    std::string text = buffer;
    // Without this test, 100 at zero places would shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // -0.001 at two places is trimmed from "-0.00" to "-0".
    return text == "-0" ? "0" : text;
}

}  // namespace TextFormat
