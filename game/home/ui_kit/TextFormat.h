#pragma once
// Text formats of localised patterns: "{0}", "{1}", ... are replaced by the arguments in order (a
// placeholder without an argument stays as written), and whole numbers are grouped by thousands.
#include <string>
#include <vector>

namespace TextFormat {
std::string Indexed(const std::string& pattern, const std::vector<std::string>& args);
// 1500 gives "1,500"; -1234567 gives "-1,234,567".
std::string GroupThousands(long long value);
}  // namespace TextFormat

namespace TextFormat {
// At most `places` decimals, without trailing zeros: 12.50 gives "12.5", 3.0 gives "3".
std::string Decimals(double value, int places);
}  // namespace TextFormat
