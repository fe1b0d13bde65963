#pragma once
// Rows already read from or written to the database, one insertion-ordered table per row class, keyed by
// each row's getId(). The cache knows nothing of the database: the repository decides when a table is
// loaded and writes every change to both stores.
//
// A table remembers whether it was loaded from the database. A write into a table that was never loaded
// (a row stored before the first read of its class) therefore does not stand for the whole table: the
// next read still loads the database rows and merges them in.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/DBTable.h"

class CacheTableBase {
public:
    virtual ~CacheTableBase() = default;
};

template <typename T>
class CacheTable : public CacheTableBase {
public:
    RowPtr<T> GetItem(const std::string& key) const {
        if (key.empty()) return nullptr;
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : m_Rows[it->second];
    }

    // A row stored under a present key replaces the old row in its place; a new key goes to the end.
    void SaveItem(const RowPtr<T>& row) {
        if (!row) return;
        std::string key = row->getId();
        if (key.empty()) return;
        auto it = m_Index.find(key);
        if (it != m_Index.end()) {
            m_Rows[it->second] = row;
            return;
        }
        m_Index.emplace(std::move(key), m_Rows.size());
        m_Rows.push_back(row);
    }

    void AddItems(const RowList<T>* rows) {
        if (!rows) return;
        for (const RowPtr<T>& row : *rows) SaveItem(row);
    }

    void ReplaceItems(const RowList<T>* rows) {
        ClearItems();
        AddItems(rows);
    }

    void SaveConfigs(const RowList<T>* rows) {
        if (!rows) return;
        ClearItems();
        AddItems(rows);
    }

    // A new list of the cached rows, in table order; null when the table holds no row.
    std::unique_ptr<RowList<T>> GetListItems() const {
        if (m_Rows.empty()) return nullptr;
        return std::make_unique<RowList<T>>(m_Rows);
    }

    void DeleteIds(const std::vector<std::string>* keys) {
        if (!keys) return;
        for (const std::string& key : *keys) DeleteId(key);
    }

    void DeleteId(const std::string& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return;
        size_t at = it->second;
        m_Index.erase(it);
        m_Rows.erase(m_Rows.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& entry : m_Index)
            if (entry.second > at) --entry.second;
    }

    void ClearItems() {
        m_Rows.clear();
        m_Index.clear();
    }

    bool NeedReload() const { return m_Rows.empty(); }
    size_t Count() const { return m_Rows.size(); }

    bool IsLoaded() const { return m_Loaded; }
    void SetLoaded(bool loaded) { m_Loaded = loaded; }

    // Takes the database rows as the table's content after a load. A row already cached under the same key
    // stays (it is the object callers hold and the newer one, since every write reaches both stores); rows
    // cached but absent from the database keep their place after the database rows.
    void MergeLoaded(const RowList<T>& databaseRows) {
        const std::vector<RowPtr<T>> before = m_Rows;
        std::unordered_map<std::string, RowPtr<T>> cached;
        for (const RowPtr<T>& row : before) cached.emplace(row->getId(), row);
        ClearItems();
        for (const RowPtr<T>& row : databaseRows) {
            if (!row) continue;
            auto it = cached.find(row->getId());
            SaveItem(it != cached.end() ? it->second : row);
        }
        for (const RowPtr<T>& row : before)
            if (!GetItem(row->getId())) SaveItem(row);
        m_Loaded = true;
    }

private:
    std::vector<RowPtr<T>> m_Rows;
    std::unordered_map<std::string, size_t> m_Index;
    bool m_Loaded = false;
};

class MemoryCache {
public:
    template <typename T>
    CacheTable<T>& GetCacheTable() {
        auto& slot = m_Tables[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<CacheTable<T>>();
        return static_cast<CacheTable<T>&>(*slot);
    }

    // True when T has no table yet or its table holds no row. Does not create a table.
    template <typename T>
    bool NeedReloadCache() const {
        const CacheTable<T>* table = Find<T>();
        return !table || table->NeedReload();
    }
    // True when T's rows were read from the database since the table was made or cleared.
    template <typename T>
    bool IsLoaded() const {
        const CacheTable<T>* table = Find<T>();
        return table && table->IsLoaded();
    }

    template <typename T>
    std::unique_ptr<RowList<T>> GetListItems() {
        return GetCacheTable<T>().GetListItems();
    }
    template <typename T>
    RowPtr<T> GetItem(const std::string& key) {
        return GetCacheTable<T>().GetItem(key);
    }
    template <typename T>
    void SaveItem(const RowPtr<T>& row) {
        GetCacheTable<T>().SaveItem(row);
    }
    template <typename T>
    void AddItems(const RowList<T>* rows) {
        GetCacheTable<T>().AddItems(rows);
    }
    template <typename T>
    void ReplaceItems(const RowList<T>* rows) {
        GetCacheTable<T>().ReplaceItems(rows);
    }
    template <typename T>
    void SaveConfigs(const RowList<T>* rows) {
        GetCacheTable<T>().SaveConfigs(rows);
    }
    template <typename T>
    void DeleteId(const std::string& key) {
        GetCacheTable<T>().DeleteId(key);
    }
    template <typename T>
    void DeleteIds(const std::vector<std::string>* keys) {
        GetCacheTable<T>().DeleteIds(keys);
    }

    void ClearCache() { m_Tables.clear(); }

private:
    template <typename T>
    const CacheTable<T>* Find() const {
        auto it = m_Tables.find(std::type_index(typeid(T)));
        return it == m_Tables.end() ? nullptr : static_cast<const CacheTable<T>*>(it->second.get());
    }

    std::unordered_map<std::type_index, std::unique_ptr<CacheTableBase>> m_Tables;
};
