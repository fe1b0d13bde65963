// Formulas of the configuration tables: any text compiled over two variables and evaluated.
#include <cstdint>
#include <string>

#include "engine/platform/Expression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::Expression expression = engine::Expression::Compile(text, {"level", "x"});
        expression.Evaluate({3.0, -1.5});
        engine::Expression copy = expression;
        copy.Evaluate({0.0, 1e300});
    } catch (const engine::ExpressionError&) {
    }
    return 0;
}
