/*
 * Answers questions about the device and hands accepted addresses to a replaceable handler. The
 * language override, the clipboard copy and the handler share one mutex-guarded state, while
 * reachability is a lone atomic. An address passes the checks of IsOpenableUrl before OpenUrl logs
 * it and calls the handler. The desktop handler can be installed there, and it spawns a program
 * and leaves the waiting to a detached thread.
 */
#include "engine/platform/Platform.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

struct PlatformState {
    std::mutex mutex;
    std::string languageOverride;
    std::string clipboard;
    std::function<void(const std::string&)> urlHandler;
};

// Built on the first call, which C++ makes thread-safe, so code running during static
// initialisation can use it too.
PlatformState& State() {
    static PlatformState state;
    return state;
}

std::atomic<bool> g_Reachable{true};

// Takes the first two letters when a separator or the end follows them. "pt-BR" gives "pt", while
// "german" has 'r' in third place and gives "en". The tests run left to right, so a string of no
// or one character is never read past its terminator.
std::string LanguageFromLocale(const char* locale) {
    if (!locale || std::isalpha(static_cast<unsigned char>(locale[0])) == 0 ||
        std::isalpha(static_cast<unsigned char>(locale[1])) == 0)
        return "en";
    char next = locale[2];
    if (next != '\0' && next != '_' && next != '.' && next != '@' && next != '-')
        return "en";  // "C", "POSIX"
    std::string language;
    language += char(std::tolower(static_cast<unsigned char>(locale[0])));
    language += char(std::tolower(static_cast<unsigned char>(locale[1])));
    return language;
}

// Only `text` is lowered, so `prefix` must be given in lower case or it never matches.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// What a refused URL looks like in the log: printable characters only, and not too much of it.
std::string Printable(const std::string& text) {
    // Works on bytes: an unprintable one becomes a single '?', so a line break inside the address
    // cannot split the log line.
    std::string out;
    for (char c : text.substr(0, 200)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return out;
}

// Query strings can carry tokens, which never go to the log.
std::string WithoutQuery(const std::string& url) {
    // A fragment is cut like a query: "page?t=1" and "page#top" both come out as "page?...".
    size_t cut = url.find_first_of("?#");
    if (cut == std::string::npos) return url;
    return url.substr(0, cut) + "?...";
}

bool HasSpaceOrControl(const std::string& text) {
    for (char c : text) {
        // Compared unsigned, because where char is signed the bytes of UTF-8 text from 0x80 up
        // would be negative and count as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return true;
    }
    return false;
}

bool SdlClipboardAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

int g_TouchScreenOverride = -1;

}  // namespace

std::string SystemLanguage() {
    {
        PlatformState& state = State();
        std::lock_guard lock(state.mutex);
        // The override goes through the same parsing as LANG, so a full locale name works here as
        // well.
        if (!state.languageOverride.empty()) return LanguageFromLocale(state.languageOverride.c_str());
    }
    return LanguageFromLocale(std::getenv("LANG"));
}

void SetSystemLanguageOverride(const std::string& language) {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    state.languageOverride = language;
}

void SetClipboardText(const std::string& text) {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    // Kept even when SDL takes the text too, so GetClipboardText still has an answer once the
    // video subsystem is down or SDL reports no text.
    state.clipboard = text;
    if (SdlClipboardAvailable() && SDL_SetClipboardText(text.c_str()) != 0)
        LogWarning("clipboard: {}", SDL_GetError());
}

std::string GetClipboardText() {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    if (SdlClipboardAvailable() && SDL_HasClipboardText()) {
        // SDL allocates this string for the caller; it is copied before SDL_free releases it.
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    }
    return state.clipboard;
}

bool HasTouchScreen() {
    if (g_TouchScreenOverride >= 0) return g_TouchScreenOverride > 0;
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

void SetTouchScreenOverride(int present) { g_TouchScreenOverride = present < 0 ? -1 : (present > 0 ? 1 : 0); }

bool IsInternetReachable() {
    return g_Reachable.load();
}
void SetInternetReachable(bool reachable) {
    g_Reachable = reachable;
}

bool IsWebUrl(const std::string& url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength) return false;  // no host
    return !HasSpaceOrControl(url);
}

bool IsOpenableUrl(const std::string& url) {
    if (IsWebUrl(url)) return true;
    constexpr size_t kMailtoLength = 7;
    if (!StartsWithNoCase(url, "mailto:") || url.size() == kMailtoLength) return false;
    return !HasSpaceOrControl(url);
}

std::vector<std::string> DesktopOpenerArgv(const std::string& url) {
    return {"xdg-open", url};
}

std::function<void(const std::string&)> DesktopUrlHandler() {
    // Checks the address itself, since this function can be called directly and not just through
    // OpenUrl.
    return [](const std::string& url) {
        if (!IsOpenableUrl(url)) return;
        std::vector<std::string> args = DesktopOpenerArgv(url);
        // These pointers lead into the strings of `args`, which therefore has to stay alive and
        // unchanged until the spawn returns. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            LogWarning("open url: the desktop opener could not start");
            return;
        }
        // Reaped on a worker so no zombie stays; the game does not wait for the browser.
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    };
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("open url refused (only http, https and mailto addresses): {}", Printable(url));
        return false;
    }
    // Copied under the lock and called after it is released: the mutex is not recursive, so a
    // handler calling SetOpenUrlHandler or the clipboard functions would otherwise deadlock.
    std::function<void(const std::string&)> handler;
    {
        PlatformState& state = State();
        std::lock_guard lock(state.mutex);
        handler = state.urlHandler;
    }
    LogInfo("open url: {}", WithoutQuery(url));
    if (handler) handler(url);
    // True says that the address was accepted, not that a handler was installed or managed to open
    // it.
    return true;
}

void SetOpenUrlHandler(std::function<void(const std::string&)> handler) {
    PlatformState& state = State();
    std::lock_guard lock(state.mutex);
    state.urlHandler = std::move(handler);
}

}  // namespace engine
