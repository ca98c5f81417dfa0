// SPDX-License-Identifier: MIT
#pragma once
// Rows of the reference tables. Each row class keeps its rows in `cacheMap`, walked in row order.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

// A map that remembers insertion order: the tables are read in the order of their lines.
template <class K, class V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    // A new key is appended; an existing key gets the new value in its old position.
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it != index_.end() ? &entries_[it->second].second : nullptr;
    }
    bool Contains(const K& key) const { return index_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const value_type& at(size_t i) const { return entries_.at(i); }

  private:
    std::vector<value_type> entries_;
    std::map<K, size_t> index_;  // key -> position in entries_
};

// Field name -> cell text of one row.
using RowCells = std::map<std::string, std::string>;

// Every row class keeps its rows here. Tests drop them between cases along with the
// singletons; the game fills them once at boot and never changes them afterwards.
template <class Row>
OrderedMap<int32_t, Row>& RowCache() {
    static OrderedMap<int32_t, Row> rows;
    static bool tracked = false;
    if (!tracked) {
        tracked = true;
        SingletonRegistry::Track([] {
            rows.clear();
            tracked = false;
        });
    }
    return rows;
}

class RefBase {
  public:
    virtual ~RefBase() = default;
    int32_t line = 0;

    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Fills the row's fields from its cells. Answers false, with the reason in `error`, when
    // the row cannot be built at all; the loader then drops it. Bad cells are not such a
    // reason: the getters log them and fall back to neutral values.
    virtual bool LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error);
    // The row class's name for error lines, e.g. "RefBuild".
    virtual std::string ClassName() const { return "RefBase"; }

    // The cell map of the row being built; rows are built one at a time.
    static const RowCells* lineValue;

    int32_t GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    template <class E>
    E GetEnum(const std::string& key) const {
        return static_cast<E>(GetEnumValue(
            key, std::string(EnumTypeName<E>()),
            [](const std::string& cell) -> std::optional<int32_t> {
                if (auto v = EnumFromName<E>(cell, true)) return static_cast<int32_t>(*v);
                return std::nullopt;
            },
            [](int32_t v) { return EnumIsDefined<E>(v); }));
    }

  private:
    // The current row's cell under `key`; logs the missing-column line when there is none.
    const std::string* Cell(const std::string& key) const;
    void LogBadCell(const std::string& key, const std::string& cell) const;
    int32_t GetEnumValue(const std::string& key, const std::string& enumName,
                         std::optional<int32_t> (*byName)(const std::string&),
                         bool (*isDefined)(int32_t)) const;
};

class RefBuild : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefBuild";
    int32_t ItemID = 0;
    std::string Name, Icon;
    Mat Mat1 = Mat::Wood;
    float Num1 = 0;
    Mat Mat2 = Mat::Wood;
    float Num2 = 0;
    int32_t Num2Start = 0;
    Mat Mat3 = Mat::Wood;
    float Num3 = 0;
    int32_t Num3Start = 0;
    std::string Tips, Desc;

    static OrderedMap<int32_t, RefBuild>& cacheMap() { return RowCache<RefBuild>(); }
    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string ClassName() const override { return std::string(kClassName); }
    bool LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error) override;
};

class RefUpgrade : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefUpgrade";
    int32_t ItemID = 0;
    std::string Name, Icon, Desc;

    static OrderedMap<int32_t, RefUpgrade>& cacheMap() { return RowCache<RefUpgrade>(); }
    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string ClassName() const override { return std::string(kClassName); }
    bool LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error) override;
};

class RefBuildTips : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefBuildTips";
    int32_t ItemID = 0;
    BuildTipType tipType = BuildTipType::Build;
    std::string tips;

    static OrderedMap<int32_t, RefBuildTips>& cacheMap() { return RowCache<RefBuildTips>(); }
    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string ClassName() const override { return std::string(kClassName); }
    bool LoadByLine(const RowCells& cells, int32_t lineNumber, std::string& error) override;
};
