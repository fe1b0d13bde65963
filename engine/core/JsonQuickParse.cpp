#include "engine/core/JsonQuickParse.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace engine::json {

namespace {

// Recursive descent over the text; any failure answers false and the caller gives up on the whole text,
// so nothing here needs to explain what went wrong. `Json` is the document kind built: sorted objects or
// objects in the order of the text.
// The bytes a string copies as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
    return plain;
}();

template <typename Json>
class QuickReader {
public:
    QuickReader(std::string_view text, size_t maxDepth)
        : m_At(text.data()), m_End(text.data() + text.size()), m_MaxDepth(maxDepth) {}

    bool ReadDocument(Json& out) {
        SkipSpace();
        if (!ReadValue(out, 0)) return false;
        SkipSpace();
        return m_At == m_End;
    }

private:
    // Most calls find a token at once: every byte that ends the skip is above the space.
    void SkipSpace() {
        while (m_At != m_End && static_cast<unsigned char>(*m_At) <= ' ') {
            const char c = *m_At;
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++m_At;
        }
    }

    bool Take(char c) {
        if (m_At == m_End || *m_At != c) return false;
        ++m_At;
        return true;
    }

    bool TakeWord(std::string_view word) {
        if (static_cast<size_t>(m_End - m_At) < word.size() || std::string_view(m_At, word.size()) != word)
            return false;
        m_At += word.size();
        return true;
    }

    bool ReadValue(Json& out, size_t depth) {
        if (m_At == m_End) return false;
        switch (*m_At) {
            case '{':
                return ReadObject(out, depth + 1);
            case '[':
                return ReadArray(out, depth + 1);
            case '"':
                // Read straight into the value's own string rather than into one moved over after.
                out = Json(Json::value_t::string);
                return ReadString(*out.template get_ptr<typename Json::string_t*>());
            case 't':
                out = true;
                return TakeWord("true");
            case 'f':
                out = false;
                return TakeWord("false");
            case 'n':
                out = nullptr;
                return TakeWord("null");
            default:
                return ReadNumber(out);
        }
    }

    bool ReadObject(Json& out, size_t depth) {
        if (depth > m_MaxDepth) return false;
        ++m_At;  // '{'
        // Made by kind: Json::object() and Json::array() go through the initializer-list constructor.
        out = Json(Json::value_t::object);
        auto& members = *out.template get_ptr<typename Json::object_t*>();
        SkipSpace();
        if (Take('}')) return true;
        while (true) {
            std::string key;
            if (m_At == m_End || *m_At != '"' || !ReadString(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            // Read in place, into the member itself, rather than moved in after.
            if (!ReadValue(Slot(members, std::move(key)), depth)) return false;
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    bool ReadArray(Json& out, size_t depth) {
        if (depth > m_MaxDepth) return false;
        ++m_At;  // '['
        out = Json(Json::value_t::array);
        auto& items = *out.template get_ptr<typename Json::array_t*>();
        SkipSpace();
        if (Take(']')) return true;
        while (true) {
            items.emplace_back();
            if (!ReadValue(items.back(), depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    // Plain ASCII and the one-letter escapes; a \u escape, a control character or any byte outside
    // ASCII (whose UTF-8 the general parser checks) is left to the general parser.
    bool ReadString(std::string& out) {
        ++m_At;  // '"'
        while (true) {
            const char* run = m_At;
            while (m_At != m_End && IsPlain(*m_At)) ++m_At;
            out.append(run, m_At);
            if (m_At == m_End) return false;
            const char c = *m_At++;
            if (c == '"') return true;
            if (c != '\\' || m_At == m_End) return false;
            switch (*m_At++) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                default: return false;
            }
        }
    }

    // The value of member `key`, made empty: a repeated key keeps its last value, as the general parser
    // does (in the place of its first).
    static Json& Slot(typename Json::object_t& members, std::string&& key) {
        if constexpr (std::is_same_v<Json, nlohmann::json>) {
            auto [member, added] = members.try_emplace(std::move(key));
            if (!added) member->second = nullptr;
            return member->second;
        } else {
            auto found = members.find(key);
            if (found != members.end()) {
                found->second = nullptr;
                return found->second;
            }
            members.emplace_back(std::move(key), nullptr);
            return members.back().second;
        }
    }

    static bool IsPlain(char c) { return kPlain[static_cast<unsigned char>(c)]; }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Steps over a run of digits, folding them into `value` (which wraps on a long run: its count of
    // digits says when it holds), and answers how many there were.
    int TakeDigits(std::uint64_t& value) {
        const char* first = m_At;
        for (; m_At != m_End && IsDigit(*m_At); ++m_At) value = value * 10 + static_cast<std::uint64_t>(*m_At - '0');
        return static_cast<int>(m_At - first);
    }

    // The JSON number grammar exactly. Whole numbers are unsigned, or signed when negative; a fraction
    // or an exponent makes a double. A whole number too large for its type, or a double out of range,
    // is left to the general parser (which has its own rules for both).
    bool ReadNumber(Json& out) {
        const char* start = m_At;
        const bool negative = Take('-');
        if (m_At == m_End || !IsDigit(*m_At)) return false;
        std::uint64_t mantissa = 0;
        int digits = 0, power = 0;
        if (*m_At == '0')
            ++m_At;
        else
            digits = TakeDigits(mantissa);
        bool whole = true;
        if (m_At != m_End && *m_At == '.') {
            whole = false;
            ++m_At;
            const int fraction = TakeDigits(mantissa);
            if (fraction == 0) return false;
            digits += fraction;
            power = -fraction;
        }
        if (m_At != m_End && (*m_At == 'e' || *m_At == 'E')) {
            whole = false;
            ++m_At;
            const bool down = m_At != m_End && *m_At == '-';
            if (m_At != m_End && (*m_At == '+' || *m_At == '-')) ++m_At;
            std::uint64_t exponent = 0;
            const int exponentDigits = TakeDigits(exponent);
            if (exponentDigits == 0) return false;
            power = exponentDigits > 4 ? kNoExactPower : power + (down ? -1 : 1) * static_cast<int>(exponent);
        }
        if (whole && negative) return Convert<std::int64_t>(start, out);
        if (whole) return Convert<std::uint64_t>(start, out);
        if (digits <= kMaxExactDigits && power >= -kMaxExactPower && power <= kMaxExactPower) {
            out = ExactDecimal(mantissa, power, negative);
            return true;
        }
        return Convert<double>(start, out);
    }

    // A decimal of at most 15 digits is an integer below 2^53, and 10^22 is the largest power of ten a double
    // holds exactly: the decimal is then one exact number scaled by another, and a single IEEE multiplication
    // or division rounds it correctly, to the very double from_chars answers for the text.
    static constexpr int kMaxExactDigits = 15, kMaxExactPower = 22, kNoExactPower = 1 << 20;
    static double ExactDecimal(std::uint64_t mantissa, int power, bool negative) {
        static constexpr double kPowers[kMaxExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double exact = static_cast<double>(mantissa);
        const double value = power < 0 ? exact / kPowers[-power] : exact * kPowers[power];
        return negative ? -value : value;
    }

    template <typename T>
    bool Convert(const char* start, Json& out) {
        T value{};
        const auto [end, error] = std::from_chars(start, m_At, value);
        if (error != std::errc() || end != m_At) return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) return false;
        }
        out = value;
        return true;
    }

    const char* m_At;
    const char* m_End;
    size_t m_MaxDepth;
};

template <typename Json>
std::optional<Json> QuickParseAs(std::string_view text, size_t maxDepth) {
    Json value;
    if (!QuickReader<Json>(text, maxDepth).ReadDocument(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<nlohmann::json> QuickParse(std::string_view text, size_t maxDepth) {
    return QuickParseAs<nlohmann::json>(text, maxDepth);
}

std::optional<nlohmann::ordered_json> QuickParseOrdered(std::string_view text, size_t maxDepth) {
    return QuickParseAs<nlohmann::ordered_json>(text, maxDepth);
}

}  // namespace engine::json
