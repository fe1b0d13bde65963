#pragma once
// Every row class (and every record the repository caches) names its own memory-cache key. The key need
// not be the table's primary key: rows with equal keys stand for one another in the cache.
#include <string>

class CachableObject {
public:
    virtual ~CachableObject() = default;
    virtual std::string getId() const = 0;
};
