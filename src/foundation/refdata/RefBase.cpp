// SPDX-License-Identifier: MIT
#include "foundation/refdata/RefBase.h"

#include "foundation/refdata/CellText.h"
#include "platform/core/Log.h"

using platform::Log;

// The row being read, shared by all row classes, so only one row can be built at a time. It points
// at cells owned by the caller: LoadByLine sets it, and LoadGenericLineBySelf clears it once the
// row is built.
const RowCells* RefBase::lineValue = nullptr;

// A derived loader calls this before any getter, since the getters read through lineValue and
// report errors with `line`.
bool RefBase::LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error) {
    (void)error;
    lineValue = &cells;
    line = lineNumber;
    return true;
}

// Null means the column is missing or no row is being read, and is logged here. An empty cell is
// found like any other and returned without a log line.
const std::string* RefBase::Cell(const std::string& key) const {
    if (lineValue != nullptr) {
        auto it = lineValue->find(key);
        if (it != lineValue->end()) return &it->second;
    }
    LogBadCell(key, "");
    return nullptr;
}

// The designers' wording; the colon after the class name is a full-width one (U+FF1A).
void RefBase::LogBadCell(const std::string& key, const std::string& cell) const {
    Log::Error("表\"" + ClassName() + "\"：第" + std::to_string(line) + "行第" + key +
               "列数据填写错误: " + cell);
}

int32_t RefBase::GetInt(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) return 0;
    // Only a missing column is logged; a cell such as "1.5" reads as 0 without a word.
    return celltext::ParseInt(*cell).value_or(0);
}

float RefBase::GetFloat(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) return 0;
    return celltext::ParseFloat(*cell).value_or(0.0f);
}

std::string RefBase::GetString(const std::string& key) const {
    const std::string* cell = Cell(key);
    return cell != nullptr ? *cell : std::string();
}

int32_t RefBase::GetEnumValue(const std::string& key, const std::string& enumName,
                              std::optional<int32_t> (*byName)(const std::string&),
                              bool (*isDefined)(int32_t)) const {
    const std::string* cell = Cell(key);
    // An empty cell means "not set" and gives 0 without an error, unlike a missing column, which
    // Cell has already logged and which is logged again below.
    if (cell != nullptr && cell->empty()) return 0;
    if (cell != nullptr) {
        // Names go first, then numbers, and a number counts only if the enum defines it: with
        // values 0 to 3, "2" is taken while "9" is logged and gives 0.
        if (auto v = byName(*cell)) return *v;
        if (auto n = celltext::ParseInt(*cell); n && isDefined(*n)) return *n;
    }
    Log::Error("字段名" + key + ":填写错误 " + enumName + "枚举不存在" +
               (cell != nullptr ? *cell : std::string()) + "这个值, 将返回一个默认值");
    return 0;
}

// Bad cells fall back to 0 or empty text inside the getters, so a row with mistakes is still kept
// and this never answers false.
bool RefBuild::LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error) {
    RefBase::LoadByLine(cells, lineNumber, error);
    ItemID = GetInt("ItemId");
    Name = GetString("Name");
    Icon = GetString("Icon");
    Mat1 = GetEnum<Mat>("Class1");
    Num1 = GetFloat("Num1");
    Mat2 = GetEnum<Mat>("Class2");
    Num2 = GetFloat("Num2");
    Num2Start = GetInt("Num2Start");
    Mat3 = GetEnum<Mat>("Class3");
    Num3 = GetFloat("Num3");
    Num3Start = GetInt("Num3Start");
    Tips = GetString("Tips");
    Desc = GetString("Desc");
    return true;
}

// GetString hands back copies, so the texts do not depend on the cells after lineValue is cleared.
bool RefUpgrade::LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error) {
    RefBase::LoadByLine(cells, lineNumber, error);
    ItemID = GetInt("ItemId");
    Name = GetString("Name");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    return true;
}

// The quoted names must match the table's trimmed field names; a column renamed on one side only
// is logged for each row.
bool RefBuildTips::LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error) {
    RefBase::LoadByLine(cells, lineNumber, error);
    ItemID = GetInt("ItemId");
    tipType = GetEnum<BuildTipType>("Type");
    tips = GetString("Tips");
    return true;
}
