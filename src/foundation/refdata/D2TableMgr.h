// SPDX-License-Identifier: MIT
#pragma once
// The tab-separated table format: line 1 free text, line 2 the field names, rows from line 3.
// Parsing yields rows of named cells; building turns each into a row object of its class.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/refdata/RefBase.h"

// A text resource as loaded: its name (the file name without folder and extension) and text.
struct TextAsset {
    std::string name;
    std::string text;
};

// A row's untrimmed first cell -> its cells, in row order.
using TableRows = OrderedMap<std::string, RowCells>;

class D2TableMgr {
  public:
    // Nothing to parse without a resource: the table stays empty.
    static TableRows LoadTable(const TextAsset* resource, int fieldLine, int contentLine);
    static TableRows LoadTableByText(const std::string& tableName, const std::string& tableText,
                                     int fieldLine, int contentLine);

    // Builds every parsed row into `map`, in row order. A row that cannot be built is logged
    // and dropped; the others still load.
    template <class T>
    static bool LoadByTable(OrderedMap<int32_t, T>& map, const TableRows& rows) {
        const std::string tableName = TableNameOf(T::kClassName);
        int32_t line = 3;
        for (const auto& [firstCell, cells] : rows) {
            std::string error;
            if (!LoadGenericLineBySelf(map, cells, line, error))
                LogRowFailure(tableName, line, error);
            ++line;
        }
        LogLoaded(tableName, map.size());
        return true;
    }

    // One row object under its item number. A repeated number takes the earlier row's place.
    template <class T>
    static bool LoadGenericLineBySelf(OrderedMap<int32_t, T>& map, const RowCells& cells,
                                      int32_t line, std::string& error) {
        T row;
        const int32_t key = ItemNumber(cells, row.GetFirstKeyName());
        const bool built = row.LoadByLine(cells, line, error);
        RefBase::lineValue = nullptr;
        if (!built) return false;
        map.Set(key, std::move(row));
        return true;
    }

    // "RefBuild" -> "build": the class name without its "Ref" prefix, in lower case.
    static std::string TableNameOf(std::string_view className);

  private:
    // The key column as a decimal integer; 0 when it is missing or not a number.
    static int32_t ItemNumber(const RowCells& cells, const std::string& keyName);
    static void LogRowFailure(const std::string& tableName, int32_t line, const std::string& error);
    static void LogLoaded(const std::string& tableName, size_t count);
};
