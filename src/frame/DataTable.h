#pragma once
// The store behind a table class: the rows of one loaded data file by key, and its table name.
//
// A table class names its file once, in a ListedTable, which holds the one store of that file,
// reads it and gives the file's row in LibraryManager's list its loader:
//
//   namespace BuildingLib {
//   using Table = ListedTable<BuildingRow, "building.txt">;
//   void processData(const std::string& folder, const std::string& file) { Table::processData(folder, file); }
//   void load() { Table::load(); }
//   const BuildingRow* getDataById(int id) { return Table::find(id); }
//   }
//
// A row class reads its named columns in its constructor (`id = intAt(f, 1)`) and sets `key`.
// A table class that keeps more than the map (an order, a second index) holds a DataTable of its
// own in its module state and passes `each` to processData.

#include "frame/LibraryManager.h"

#include <functional>
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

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

// A data file's name as a template argument: ListedTable<Row, "parts.txt">.
template <std::size_t N>
struct TableFile {
    constexpr TableFile(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT: implicit by design
    constexpr std::string_view view() const { return {text, N - 1}; }
    char text[N]{};
};

template <class Row, TableFile File>
class ListedTable {
public:
    using Key = typename DataTable<Row>::Key;

    static DataTable<Row>& store() {
        static DataTable<Row> t;
        return t;
    }
    static void processData(const std::string& folder, const std::string& fileName) {
        store().processData(folder, fileName);
    }
    // The table class's load(): the store emptied and the file's row in the list given its loader.
    static void load() {
        store().clear();
        LibraryManager::registerTable(File.view(), &ListedTable::processData);
    }
    static const Row* find(const Key& key) { return store().find(key); }
    static const std::map<Key, Row>& rows() { return store().rows(); }
    static size_t size() { return store().size(); }
    static bool empty() { return store().empty(); }
};
