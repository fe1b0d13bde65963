/*
 * Formats parameter maps into single log lines and wraps text in rich-text tags. The tag helpers
 * return new strings and can be nested: Bold(Colored("x", Colors::red)) gives
 * <b><color=red>x</color></b>.
 */
#include "app/SimpleLog.h"

namespace {

// Pairs come out in key order, as std::map sorts them: "a=1, b=2". An empty map gives empty text,
// so LogObject writes "{}". Values are not escaped.
std::string MapText(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        if (!text.empty()) text += ", ";
        text += key + "=" + value;
    }
    return text;
}

}  // namespace

void SimpleLog::LogObject(const std::map<std::string, std::string>& values) {
    engine::LogLine(engine::LogLevel::Info, "{" + MapText(values) + "}");
}

void SimpleLog::LogEvent(std::string_view eventName, const std::map<std::string, std::string>& data) {
    engine::LogLine(engine::LogLevel::Info, "event " + std::string(eventName) + " {" + MapText(data) + "}");
}

namespace StringLoggingExtensions {

const char* ColorName(Colors color) {
    // Must stay in the order of the Colors enum, whose value is the index; a value past the end
    // falls back to "white".
    static const char* const kNames[] = {"aqua",    "black", "blue",  "brown",     "cyan", "darkblue",
                                         "fuchsia", "green", "grey",  "lightblue", "lime", "magenta",
                                         "maroon",  "navy",  "olive", "purple",    "red",  "silver",
                                         "teal",    "white", "yellow"};
    auto index = static_cast<size_t>(color);
    return index < std::size(kNames) ? kNames[index] : "white";
}

std::string Colored(std::string_view message, Colors color) {
    // ColorName returns a const char*, which selects the string_view overload, so this does not
    // call itself.
    return Colored(message, ColorName(color));
}

std::string Colored(std::string_view message, std::string_view colorText) {
    return fmt::format("<color={}>{}</color>", colorText, message);
}

std::string Sized(std::string_view message, int size) {
    return fmt::format("<size={}>{}</size>", size, message);
}
std::string Bold(std::string_view message) {
    return fmt::format("<b>{}</b>", message);
}
std::string Italics(std::string_view message) {
    return fmt::format("<i>{}</i>", message);
}

}  // namespace StringLoggingExtensions
