#pragma once
// A named connection point: a function one layer calls and a higher layer installs at start-up (the
// lower layer cannot call up directly). It answers its fallback until something is installed, and every
// connection point of the program is listed by name, so a boot can check that none was left on its
// fallback.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ConnectionPointBase {
public:
    ConnectionPointBase(const ConnectionPointBase&) = delete;
    ConnectionPointBase& operator=(const ConnectionPointBase&) = delete;

    const std::string& Name() const { return m_Name; }
    bool IsInstalled() const { return m_Installed; }

    // Every connection point of the program, by name.
    static std::vector<const ConnectionPointBase*> All();
    // The names of those still on their fallback, sorted.
    static std::vector<std::string> NotInstalled();

protected:
    explicit ConnectionPointBase(std::string name);
    ~ConnectionPointBase();

    std::string m_Name;
    bool m_Installed = false;
};

template <typename Signature>
class ConnectionPoint;

template <typename R, typename... Args>
class ConnectionPoint<R(Args...)> : public ConnectionPointBase {
public:
    using Function = std::function<R(Args...)>;

    ConnectionPoint(std::string name, Function fallback)
        : ConnectionPointBase(std::move(name)), m_Fallback(std::move(fallback)), m_Function(m_Fallback) {}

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

    R operator()(Args... args) const { return m_Function(std::forward<Args>(args)...); }
    // True when something callable stands behind it (the fallback counts).
    explicit operator bool() const { return static_cast<bool>(m_Function); }

private:
    Function m_Fallback;
    Function m_Function;
};

}  // namespace engine
