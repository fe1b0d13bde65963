/*
 * Keeps one program-wide list of the living connection points, which each point joins in its
 * constructor and leaves in its destructor, and reports or resets points from it without owning
 * them.
 */
#include "engine/core/ConnectionPoint.h"

#include <algorithm>

namespace engine {

namespace {

// A function-local list, so points constructed during static initialisation in any order find it.
std::vector<ConnectionPointBase*>& Registry() {
    // Built inside the first point's constructor, so at exit it outlives static points, whose
    // destructors still use it.
    static std::vector<ConnectionPointBase*> points;
    return points;
}

}  // namespace

ConnectionPointBase::ConnectionPointBase(std::string name, Declaration declaration)
    : m_Name(std::move(name)), m_Declared(declaration == Declaration::AtCreation) {
    Registry().push_back(this);
}

ConnectionPointBase::~ConnectionPointBase() {
    auto& points = Registry();
    points.erase(std::remove(points.begin(), points.end(), this), points.end());
}

std::vector<const ConnectionPointBase*> ConnectionPointBase::All() {
    std::vector<const ConnectionPointBase*> points;
    for (const ConnectionPointBase* point : Registry())
        if (point->IsDeclared()) points.push_back(point);
    // Points join in construction order, which can vary between source files; sorting makes
    // reports stable.
    std::sort(points.begin(), points.end(),
              [](const ConnectionPointBase* a, const ConnectionPointBase* b) { return a->Name() < b->Name(); });
    return points;
}

std::vector<std::string> ConnectionPointBase::NotInstalled() {
    std::vector<std::string> names;
    for (const ConnectionPointBase* point : All())
        if (!point->IsInstalled()) names.push_back(point->Name());
    return names;
}

void ConnectionPointBase::UninstallAll(const std::string& prefix) {
    // Walks the whole list, so undeclared points are reset too. The prefix "ui." matches "ui.open"
    // but not "ui".
    for (ConnectionPointBase* point : Registry())
        if (point->Name().compare(0, prefix.size(), prefix) == 0) point->Uninstall();
}

}  // namespace engine
