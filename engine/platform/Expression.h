#pragma once
// Arithmetic formulas stored as text ("500+(player_level-1)*10"), compiled once against a list of
// variable names and evaluated with values in that order. Operators + - * / and ^ (power, binding
// tighter than * and /), parentheses, decimal numbers with '.', the constants PI and e, and the
// functions sqrt, abs, ln, floor, ceiling, round (half away from zero; round(x, digits) too), sin, cos,
// tan, asin, acos, atan, atan2, min, max (any number of arguments) and rnd() (uniform in [0, 1)).
//
// A text that cannot be read, names an unknown variable or is empty throws ExpressionError from
// Compile; so does Evaluate with the wrong number of values, and Evaluate of a formula whose value is
// not a finite number (a division by zero, the root of a negative). The text is evaluated as written,
// never rewritten, so the result rounds as the formula says. Copies and moves are safe: each object owns
// its own parser bound to its own variable storage. Evaluate is not thread-safe on one object.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ExpressionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Expression {
public:
    static Expression Compile(const std::string& text, const std::vector<std::string>& variables);

    double Evaluate(const std::vector<double>& values) const;

    const std::string& Text() const { return m_Text; }
    const std::vector<std::string>& Variables() const { return m_Variables; }

    // Seeds the source behind rnd() for every expression (tests).
    static void SeedRandom(uint64_t seed);

    Expression(const Expression& other);
    Expression& operator=(const Expression& other);
    Expression(Expression&& other) noexcept;
    Expression& operator=(Expression&& other) noexcept;
    ~Expression();

private:
    struct Impl;
    Expression() = default;
    void Build();

    std::string m_Text;
    std::vector<std::string> m_Variables;
    std::unique_ptr<Impl> m_Impl;  // heap-held, so the addresses muparser binds survive a move
};

}  // namespace engine
