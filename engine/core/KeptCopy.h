#pragma once
// A copy of a list to walk while what the walk calls may change the list (handlers registering,
// unregistering, reordering), made in storage kept from one walk to the next instead of a new vector
// each time. A walk started inside another (a handler that posts again) finds the storage taken and
// makes its own; the storage of whichever ends last is kept.
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class KeptCopy {
public:
    template <typename Source>
    KeptCopy(std::vector<T>& room, const Source& source) : m_Room(room), m_Items(std::move(room)) {
        m_Items.assign(std::begin(source), std::end(source));
    }
    ~KeptCopy() {
        m_Items.clear();
        m_Room = std::move(m_Items);
    }
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    auto begin() const { return m_Items.cbegin(); }
    auto end() const { return m_Items.cend(); }

private:
    std::vector<T>& m_Room;
    std::vector<T> m_Items;
};

}  // namespace engine
