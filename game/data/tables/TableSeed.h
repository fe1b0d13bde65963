#pragma once
// The designer's seed of the shipped database: one file <seedDir>/<Table>.json per table, an array of rows
// with the table's columns (JSON columns as nested JSON under their member names). Load reads and checks
// every file; WriteTo stores the rows through the game's own DBService, one transaction per table, so the
// schema of the built file is always the game's.
//
// A row is refused, with the file, the row and the field named, when it has a column or nested field the
// table does not know, a value of the wrong type, a missing or repeated key, an enum text that names no
// value, a reward text that does not parse, a formula that does not compile, a hero star table shorter
// than the game reads, or a code that names no row of the seed.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/SeedRules.h"

class DBService;

struct SeedError {
    std::string file;   // "DBRoom.json"
    int row = -1;       // position in the file's array (from 0, shown from 1); -1 for the file as a whole
    std::string id;     // the row's key text, when it has one
    std::string field;  // "level_bucket", "data.gold_max"; empty for the row as a whole
    std::string message;

    std::string ToString() const;
};

class TableSeed {
public:
    explicit TableSeed(std::string seedDir);

    // Reads and checks every seed file; answers every problem found (none: the seed is good). A table
    // without a seed file stays empty; a file that names no table is a problem.
    std::vector<SeedError> Load();
    // Replaces each table's rows with the loaded ones. Call after Load answered no problem.
    void WriteTo(DBService& service) const;

    size_t RowCount(const std::string& table) const;
    template <typename T>
    const RowList<T>& Rows() const;

    // Builds the database file `outPath` afresh from the seed (an existing file is replaced). Answers false
    // when the seed has problems (listed in `errors`; nothing is written then) or the database fails.
    static bool BuildDatabase(const std::string& seedDir, const std::string& outPath,
                              std::vector<SeedError>* errors);

private:
    template <typename T>
    void LoadTable();
    template <typename T>
    void CheckTable();
    void CheckUnknownFiles();
    void BuildIndex();

    std::string m_Dir;
    std::map<std::string, std::any> m_Rows;  // table name -> RowList<T>
    std::vector<SeedError> m_Errors;
    SeedIndex m_Index;
};

template <typename T>
const RowList<T>& TableSeed::Rows() const {
    static const RowList<T> kNone;
    auto it = m_Rows.find(T::Table().Name());
    if (it == m_Rows.end()) return kNone;
    return std::any_cast<const RowList<T>&>(it->second);
}
