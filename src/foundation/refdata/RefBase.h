#pragma once
// Rows of the reference tables. Each row class keeps its rows in `cacheMap`, walked in row order.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/Enums.h"

// A map that remembers insertion order: the tables are read in the order of their lines.
template <class K, class V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    // A new key is appended; an existing key gets the new value in its old position.
    void Set(const K& key, V value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(key, std::move(value));
    }
    const V* Find(const K& key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const value_type& at(size_t i) const { return entries_.at(i); }

  private:
    std::vector<value_type> entries_;
};

// Field name -> cell text of one row.
using RowCells = std::map<std::string, std::string>;

class RefBase {
  public:
    virtual ~RefBase() = default;
    int32_t line = 0;

    virtual std::string GetFirstKeyName() const { return "refbase"; }
    virtual void LoadByLine(const RowCells& cells, int32_t lineNumber);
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
    int32_t GetEnumValue(const std::string& key, const std::string& enumName,
                         std::optional<int32_t> (*byName)(const std::string&),
                         bool (*isDefined)(int32_t)) const;
};

class RefBuild : public RefBase {
  public:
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

    static OrderedMap<int32_t, RefBuild>& cacheMap();
    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string ClassName() const override { return "RefBuild"; }
    void LoadByLine(const RowCells& cells, int32_t lineNumber) override;
};

class RefUpgrade : public RefBase {
  public:
    int32_t ItemID = 0;
    std::string Name, Icon, Desc;

    static OrderedMap<int32_t, RefUpgrade>& cacheMap();
    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string ClassName() const override { return "RefUpgrade"; }
    void LoadByLine(const RowCells& cells, int32_t lineNumber) override;
};

class RefBuildTips : public RefBase {
  public:
    int32_t ItemID = 0;
    BuildTipType tipType = BuildTipType::Build;
    std::string tips;

    static OrderedMap<int32_t, RefBuildTips>& cacheMap();
    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string ClassName() const override { return "RefBuildTips"; }
    void LoadByLine(const RowCells& cells, int32_t lineNumber) override;
};
