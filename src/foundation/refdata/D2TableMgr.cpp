// SPDX-License-Identifier: MIT
#include "foundation/refdata/D2TableMgr.h"

#include <vector>

#include "foundation/refdata/CellText.h"
#include "platform/core/Log.h"

using platform::Log;

namespace {

// Empty pieces are kept, so a cell's index stays its column's index: "a", two tabs and "b" give
// "a", "" and "b". Empty text gives one empty piece, so the result always has a front. The pieces
// are views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
        if (at == std::string_view::npos) return pieces;
        from = at + 1;
    }
}

// Lines are numbered after dropping the zero-length pieces, so "\n\n" adds no line while a
// line of spaces (or a lone carriage return) keeps its number.
std::vector<std::string_view> NumberedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::string_view piece : Split(text, '\n'))
        if (!piece.empty()) lines.push_back(piece);
    return lines;
}

std::vector<std::string> FieldNames(std::string_view line) {
    std::vector<std::string> names;
    // Trimming also removes the carriage return of a Windows line ending, which would otherwise
    // become part of the last column's name.
    for (std::string_view piece : Split(line, '\t')) names.emplace_back(celltext::Trim(piece));
    return names;
}

// Missing trailing cells are empty; a field name given twice keeps the later cell.
RowCells CellsOf(const std::vector<std::string_view>& cells,
                 const std::vector<std::string>& fieldNames) {
    RowCells row;
    // The loop runs over the names, not the cells, so cells beyond the last named column are
    // dropped.
    for (size_t k = 0; k < fieldNames.size(); ++k)
        row[fieldNames[k]] = k < cells.size() ? std::string(celltext::Trim(cells[k])) : "";
    return row;
}

}  // namespace

TableRows D2TableMgr::LoadTable(const TextAsset* resource, int fieldLine, int contentLine) {
    if (resource == nullptr) return {};
    return LoadTableByText(resource->name, resource->text, fieldLine, contentLine);
}

TableRows D2TableMgr::LoadTableByText(const std::string& tableName, const std::string& tableText,
                                      int fieldLine, int contentLine) {
    TableRows rows;
    std::vector<std::string> fieldNames;
    bool haveFields = false;
    const std::vector<std::string_view> lines = NumberedLines(tableText);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The number is taken before any line is skipped, so a line of spaces still counts towards
        // fieldLine and contentLine.
        const int n = static_cast<int>(i) + 1;
        const std::string_view line = lines[i];
        // This comes before the field line check: a blank line at fieldLine leaves haveFields
        // false, and the first content line then ends the parse with an empty table.
        if (celltext::IsBlank(line)) continue;
        if (n == fieldLine) {
            fieldNames = FieldNames(line);
            haveFields = true;
            continue;
        }
        if (n < contentLine) continue;
        if (!haveFields) {
            Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                       "), name: " + tableName);
            return rows;
        }
        const std::vector<std::string_view> cells = Split(line, '\t');
        // Split yields at least one piece, so this catches a line without a tab in a table of two
        // or more columns. A table with a single column accepts such lines.
        if (cells.size() < 2 && cells.size() < fieldNames.size()) {
            Log::Error("这是一个空行,表:" + tableName + " , 行:" + std::to_string(n));
            continue;
        }
        // The key is the raw cell while CellsOf trims its copy: "7" and "7 " are two keys here,
        // though both rows hold "7" in that column. For equal keys the earlier row stays and the
        // later one is logged and skipped.
        const std::string firstCell(cells.front());
        if (rows.Contains(firstCell)) {
            Log::Error("An item with the same key has already been added. Key: " + firstCell +
                       ", table: " + tableName + ", line: " + std::to_string(n));
            continue;
        }
        rows.Set(firstCell, CellsOf(cells, fieldNames));
    }
    return rows;
}

std::string D2TableMgr::TableNameOf(std::string_view className) {
    // The first three characters are cut whatever they are; a name of three or fewer gives an
    // empty table name.
    std::string name(className.size() > 3 ? className.substr(3) : std::string_view{});
    // ASCII only: the machine's locale must not change a table's name.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

int32_t D2TableMgr::ItemNumber(const RowCells& cells, const std::string& keyName) {
    auto it = cells.find(keyName);
    if (it == cells.end()) return 0;
    // Every unreadable number becomes 0, so such rows share key 0 and the last one built takes the
    // place of those before it.
    return celltext::ParseInt(it->second).value_or(0);
}

void D2TableMgr::LogRowFailure(const std::string& tableName, int32_t line,
                               const std::string& error) {
    Log::Error(error);
    Log::Error(tableName + "表第" + std::to_string(line) +
               "行解析错误 字段填写错误或是枚举不存在或是存在空行");
}

void D2TableMgr::LogLoaded(const std::string& tableName, size_t count) {
    Log::Info("LoadTable:<" + tableName + "> end !!! cnt:" + std::to_string(count));
}
