#pragma once
// A named connection point: a function one layer calls and a higher layer installs at start-up (the
// lower layer cannot call up directly). It answers its fallback until something is installed, and every
// declared connection point of the program is listed by name, so a boot can check that none was left on
// its fallback. A point whose installer does not exist yet (a screen still to be built) is made with
// `Declaration::ByInstaller`: it keeps its fallback and stays off the list until `Declare()` is called, so
// the list grows with the program.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class Declaration { AtCreation, ByInstaller };

class ConnectionPointBase {
public:
    ConnectionPointBase(const ConnectionPointBase&) = delete;
    ConnectionPointBase& operator=(const ConnectionPointBase&) = delete;

    const std::string& Name() const { return m_Name; }
    bool IsInstalled() const { return m_Installed; }
    bool IsDeclared() const { return m_Declared; }
    // Puts the point on the list (the installer now exists).
    void Declare() { m_Declared = true; }
    // Back to the fallback.
    virtual void Uninstall() = 0;

    // Every declared connection point of the program, by name.
    static std::vector<const ConnectionPointBase*> All();
    // The names of the declared ones still on their fallback, sorted.
    static std::vector<std::string> NotInstalled();
    // Every point whose name starts with `prefix` back on its fallback (a full restart, tests).
    static void UninstallAll(const std::string& prefix);

protected:
    ConnectionPointBase(std::string name, Declaration declaration);
    virtual ~ConnectionPointBase();

    std::string m_Name;
    bool m_Installed = false;
    bool m_Declared = true;
};

template <typename Signature>
class ConnectionPoint;

template <typename R, typename... Args>
class ConnectionPoint<R(Args...)> : public ConnectionPointBase {
public:
    using Function = std::function<R(Args...)>;

    ConnectionPoint(std::string name, Function fallback, Declaration declaration = Declaration::AtCreation)
        : ConnectionPointBase(std::move(name), declaration), m_Fallback(std::move(fallback)), m_Function(m_Fallback) {}

    // Installs `fn`; an empty function puts the fallback back.
    void Install(Function fn) {
        m_Installed = static_cast<bool>(fn);
        m_Function = m_Installed ? std::move(fn) : m_Fallback;
    }
    template <typename F>
    ConnectionPoint& operator=(F&& fn) {
        Install(Function(std::forward<F>(fn)));
        return *this;
    }
    ConnectionPoint& operator=(std::nullptr_t) {
        Install(nullptr);
        return *this;
    }
    void Uninstall() override { Install(nullptr); }

    R operator()(Args... args) const { return m_Function(std::forward<Args>(args)...); }
    // True when something callable stands behind it (the fallback counts).
    explicit operator bool() const { return static_cast<bool>(m_Function); }

private:
    Function m_Fallback;
    Function m_Function;
};

}  // namespace engine
