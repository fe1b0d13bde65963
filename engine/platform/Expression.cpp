/*
 * Compiles text formulas with muParser and evaluates them on values matched to variable names by
 * position. Compile stores the text and names, and Build sets up a parser bound to a value buffer
 * and proves the formula with a trial run; Evaluate then only refills that buffer and runs the
 * parser again. The buffer belongs to the instance, so two threads must not evaluate the same one
 * at once, while copies have their own. The random generator is shared by all formulas and guarded
 * by a mutex. Parser errors leave as ExpressionError.
 */
#include "engine/platform/Expression.h"

#include <cmath>
#include <mutex>
#include <random>

#include <muParser.h>

#include <fmt/format.h>

namespace engine {
namespace {

// Seeded from the system on first use, so runs differ until SeedRandom is called. Each draw
// changes the engine, hence the mutex.
struct RandomSource {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

RandomSource& Random() {
    static RandomSource source;
    return source;
}

double NextRandom() {
    RandomSource& source = Random();
    std::lock_guard lock(source.mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(source.engine);
}

double Ceiling(double x) {
    return std::ceil(x);
}
double Floor(double x) {
    return std::floor(x);
}
double Abs(double x) {
    return std::fabs(x);
}
double Sqrt(double x) {
    return std::sqrt(x);
}
// Zero gives minus infinity, not an exception, so "ln(x)" passes the trial run with x at 0.
// Evaluate refuses it if the final result is not finite.
double Ln(double x) {
    return std::log(x);
}
double Sin(double x) {
    return std::sin(x);
}
double Cos(double x) {
    return std::cos(x);
}
double Tan(double x) {
    return std::tan(x);
}
double Asin(double x) {
    return std::asin(x);
}
double Acos(double x) {
    return std::acos(x);
}
double Atan(double x) {
    return std::atan(x);
}
double Atan2(double y, double x) {
    return std::atan2(y, x);
}

// Halves round away from zero, and a fractional digit count is truncated. round(2.718, 2) scales
// to 271.8, rounds to 272 and returns 2.72.
double Round(const double* args, int count) {
    if (count == 1) return std::round(args[0]);
    if (count != 2) throw mu::ParserError("round takes one or two arguments");
    double scale = std::pow(10.0, std::trunc(args[1]));
    return std::round(args[0] * scale) / scale;
}

// Needs at least one argument, since the first is read before the loop.
double Min(const double* args, int count) {
    double result = args[0];
    for (int i = 1; i < count; ++i) result = std::min(result, args[i]);
    return result;
}

double Max(const double* args, int count) {
    double result = args[0];
    for (int i = 1; i < count; ++i) result = std::max(result, args[i]);
    return result;
}

}  // namespace

struct Expression::Impl {
    mu::Parser parser;
    std::vector<double> values;  // sized once; muparser holds pointers into it
    bool validating = false;     // the trial evaluation in Compile must not draw random numbers

    // Returning a fixed value while validating keeps compilation from shifting a seeded sequence.
    static double Rnd(void* self) { return static_cast<Impl*>(self)->validating ? 0.0 : NextRandom(); }
};

// Needs m_Text and m_Variables set beforehand; Compile and the copy constructor both see to that.
void Expression::Build() {
    m_Impl = std::make_unique<Impl>();
    Impl& impl = *m_Impl;
    mu::Parser& p = impl.parser;
    try {
        p.DefineConst("PI", M_PI);
        p.DefineConst("e", M_E);
        p.DefineFun("sqrt", Sqrt);
        p.DefineFun("abs", Abs);
        p.DefineFun("ln", Ln);
        p.DefineFun("floor", Floor);
        p.DefineFun("ceiling", Ceiling);
        p.DefineFun("round", Round);
        p.DefineFun("sin", Sin);
        p.DefineFun("cos", Cos);
        p.DefineFun("tan", Tan);
        p.DefineFun("asin", Asin);
        p.DefineFun("acos", Acos);
        p.DefineFun("atan", Atan);
        p.DefineFun("atan2", Atan2);
        p.DefineFun("min", Min);
        p.DefineFun("max", Max);
        // The last argument tells muParser not to treat a call as a constant, as each one must
        // draw afresh.
        p.DefineFunUserData("rnd", &Impl::Rnd, &impl, false);
        // Must come before the loop: the parser keeps these addresses, and a later resize would
        // leave them dangling.
        impl.values.assign(m_Variables.size(), 0.0);
        for (size_t i = 0; i < m_Variables.size(); ++i) p.DefineVar(m_Variables[i], &impl.values[i]);
        // The formula is evaluated as written: the optimizer would fold and reorder constants
        // ("1+(x-1)*0.09" into "0.09*x+0.91"), which changes the rounding of the result.
        p.EnableOptimizer(false);
        p.SetExpr(m_Text);
        // muparser reads the text lazily; one trial run surfaces every syntax error here, not later.
        impl.validating = true;
        // Every variable is 0 in this run, and the result is not checked for being finite, because
        // a formula such as "1/x" may still be valid for real values.
        p.Eval();
        impl.validating = false;
        // A top-level comma makes muparser return several results; "1,5" is not one number here.
        if (p.GetNumResults() != 1) throw mu::ParserError("a formula gives exactly one value");
    } catch (const mu::ParserError& e) {
        // Also discards an Impl whose validating flag is still set after a throw.
        m_Impl.reset();
        throw ExpressionError(fmt::format("cannot read formula \"{}\": {}", m_Text, e.GetMsg()));
    }
}

Expression Expression::Compile(const std::string& text, const std::vector<std::string>& variables) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw ExpressionError("cannot read formula: the text is empty");
    Expression expression;
    expression.m_Text = text;
    expression.m_Variables = variables;
    expression.Build();
    return expression;
}

// Although const, this writes into the buffer behind m_Impl.
double Expression::Evaluate(const std::vector<double>& values) const {
    if (!m_Impl) throw ExpressionError("formula was moved from");
    // Checked before the copy, which would otherwise run past the buffer or leave old values in
    // it.
    if (values.size() != m_Variables.size()) {
        throw ExpressionError(
            fmt::format("formula \"{}\" takes {} values, got {}", m_Text, m_Variables.size(), values.size()));
    }
    std::copy(values.begin(), values.end(), m_Impl->values.begin());
    double result = 0;
    try {
        result = m_Impl->parser.Eval();
    } catch (const mu::ParserError& e) {
        throw ExpressionError(fmt::format("cannot evaluate formula \"{}\": {}", m_Text, e.GetMsg()));
    }
    if (!std::isfinite(result))
        throw ExpressionError(fmt::format("formula \"{}\" gives no finite number", m_Text));
    return result;
}

// Affects every formula in the process; a repeated sequence also needs the draws to happen in the
// same order.
void Expression::SeedRandom(uint64_t seed) {
    RandomSource& source = Random();
    std::lock_guard lock(source.mutex);
    source.engine.seed(seed);
}

// The parser points into its own Impl, so a copy compiles the text again instead of sharing.
// Copying a moved-from formula gives one that is equally unusable.
Expression::Expression(const Expression& other) : m_Text(other.m_Text), m_Variables(other.m_Variables) {
    if (other.m_Impl) Build();
}

Expression& Expression::operator=(const Expression& other) {
    if (this != &other) {
        // Building the copy first leaves the target unchanged if compilation throws.
        Expression copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Moving hands over the Impl without relocating it, so the addresses held by the parser stay
// valid.
Expression::Expression(Expression&& other) noexcept = default;
Expression& Expression::operator=(Expression&& other) noexcept = default;
Expression::~Expression() = default;

}  // namespace engine
