#pragma once
// Small services of the device: system language, clipboard, internet reachability and opening a web
// page or a mail address. Opening only logs it unless a handler is installed (the desktop one spawns the
// desktop's opener with the address as its argument); no URL is ever passed to a shell.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Two-letter lower-case language of the system, from LANG ("de_DE.UTF-8" gives "de"); "en" when LANG is
// unset, "C"/"POSIX" or unreadable.
std::string SystemLanguage();
void SetSystemLanguageOverride(const std::string& language);  // tests; empty restores LANG

// The system clipboard through SDL while its video subsystem runs, otherwise a clipboard in memory.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

// Whether the device has a touch screen: SDL's touch devices while its video subsystem runs (a desktop
// without one, or a headless run, answers false). A test can force the answer.
bool HasTouchScreen();
void SetTouchScreenOverride(int present);  // 1 yes, 0 no, -1 ask the device again

// Whether the internet is reachable. A settable flag: reachable unless someone says otherwise.
bool IsInternetReachable();
void SetInternetReachable(bool reachable);

// Opens `url` when it is an http://, https:// or mailto: address without spaces or control characters
// and answers true; anything else is refused with a warning and answers false. The default action logs
// "open url: <url>" (with a query string shown as "?...", since queries can carry tokens); an installed
// handler is called with the full URL after that line (an empty function removes it).
bool OpenUrl(const std::string& url);
void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
bool IsWebUrl(const std::string& url);
// http, https or mailto, as OpenUrl accepts them.
bool IsOpenableUrl(const std::string& url);

// The handler of a desktop session: hands the address to the desktop's opener ("xdg-open") as one
// argument of a spawned program, never through a shell, and does not wait for it.
std::function<void(const std::string&)> DesktopUrlHandler();
// The program and arguments the desktop handler runs for `url`.
std::vector<std::string> DesktopOpenerArgv(const std::string& url);

}  // namespace engine
