#pragma once
// The store behind a table class: the rows of one loaded data file by key, and its table name.
// A table class keeps one in its module state, loads it from its processData and registers
// that with LibraryManager::registerTable in its load():
//
//   namespace BuildingLib {
//   void processData(const std::string& folder, const std::string& file) { table().processData(folder, file); }
//   void load() { table().clear(); LibraryManager::registerTable("building.txt", processData); }
//   const BuildingRow* getDataById(int id) { return table().find(id); }
//   }

#include "frame/LibraryManager.h"

#include <functional>
#include <map>
#include <string>

template <class Row>
class DataTable {
public:
    using Key = LibraryManager::KeyOf<Row>;

    // `each` sees every row's fields in file order, as LibraryManager::load hands them over.
    void processData(const std::string& folder, const std::string& fileName,
                     const std::function<void(const LibraryManager::Fields&)>& each = {}) {
        auto loaded = LibraryManager::load<Row>(folder, fileName, each);
        m_name = std::move(loaded.name);
        m_rows = std::move(loaded.rows);
    }

    const Row* find(const Key& key) const {
        auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }
    const std::map<Key, Row>& rows() const { return m_rows; }
    const std::string& name() const { return m_name; }
    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    void clear() {
        m_rows.clear();
        m_name.clear();
    }

private:
    std::string m_name;
    std::map<Key, Row> m_rows;
};
