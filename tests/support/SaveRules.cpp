// SPDX-License-Identifier: MIT
#include "support/SaveRules.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

using platform::StoredValue;
using Values = std::map<std::string, StoredValue, std::less<>>;

// Checks a saved game for keys that contradict one another and reports each finding as a line of
// text. CheckSaveFile runs SQLite's own check on the file, opens it as a store and hands its
// entries to BrokenSaveRules, which builds a Rules object and calls Check once. Rules copies the
// entries into a map and reads them through Int, so a missing key counts as its default. Findings
// gather in broken_ in the order of the checks.
constexpr std::array<const char*, 12> kFunctions = {
    "Axe",      "Woodstorage",  "Workbench",  "Tower",   "Pickaxe", "House",
    "Backpack", "Stonestorage", "Orestorage", "Smelter", "Forge",   "Platform"};
constexpr int32_t kStateLock = 1, kStateUpgrade = 2, kStateShow = 3;
constexpr int32_t kMaxBuildLv = 10;

// Stock entry, the ItemID of the function that stores it, and the room one level of it gives.
struct Storage {
    int stock;
    int itemId;
    int perLevel;
    const char* what;
};
constexpr std::array<Storage, 4> kStorages = {{{0, 101, 7, "wood (Wood Storage)"},
                                               {1, 107, 12, "stone (Stone Storage)"},
                                               {2, 105, 20, "food (House)"},
                                               {3, 108, 10, "ore (Ore Storage)"}}};

struct Field {
    const char* kind;
    int32_t hpMax;
};
constexpr std::array<Field, 4> kFields = {
    {{"wood", 30}, {"stone", 30}, {"Fruit", 28}, {"Ore", 30}}};

class Rules {
  public:
    Rules(const std::vector<platform::StoreEntry>& entries, const SaveLimits& limits)
        : limits_(limits) {
        // If a key comes twice, emplace keeps the first value. The map must be filled before
        // GAMELV can be read from it.
        for (const auto& e : entries) values_.emplace(e.key, e.value);
        // Kept as text because it is appended to key names: with GAMELV at 2, the unlock count is
        // read from BUILDNUM2. A save without GAMELV uses level 1.
        level_ = std::to_string(Int("GAMELV", 1));
    }

    std::vector<std::string> Check() {
        Functions();
        Levels();
        Crew();
        Stock();
        Chests();
        Nodes();
        return broken_;
    }

  private:
    // A key of another type than documented is a fault of its own; it then reads as its default.
    int32_t Int(const std::string& key, int32_t fallback) {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
        // Every read of such a key adds this line again, including the reads Show makes while a
        // message is built.
        Break("types", key + " is not an int");
        return fallback;
    }
    std::string Show(const std::string& key, int32_t fallback) {
        return key + "=" + std::to_string(Int(key, fallback));
    }
    void Break(const std::string& rule, const std::string& detail) {
        broken_.push_back(rule + ": " + detail);
    }

    // One craft at a time: a function being crafted (Lock) or upgraded (Upgrade) is the one
    // FUNCTIONCDT names. The queued recipe (CRAFTINGCDT, LISTNUM...) joins this rule when the
    // crafting queue keeps its keys.
    void Functions() {
        // Holds indices into kFunctions, the numbering FUNCTIONCDT uses as well: Forge in state 1
        // is index 10, so FUNCTIONCDT must be 10. With no function busy, FUNCTIONCDT is not looked
        // at.
        std::vector<int> busy;
        for (size_t i = 0; i < kFunctions.size(); ++i) {
            const std::string key = std::string("FUNCTIONSTATE") + kFunctions[i];
            const int32_t state = Int(key, 0);
            if (state < 0 || state > kStateShow)
                Break("functions", key + " is " + std::to_string(state));
            if (state == kStateLock || state == kStateUpgrade) busy.push_back(static_cast<int>(i));
        }
        if (busy.size() > 1) {
            std::string names;
            for (int i : busy) names += std::string(" ") + kFunctions[static_cast<size_t>(i)];
            Break("functions", "more than one function is being crafted:" + names);
        }
        if (busy.size() == 1 && Int("FUNCTIONCDT", 0) != busy[0]) {
            Break("functions", std::string("FUNCTIONSTATE") +
                                   kFunctions[static_cast<size_t>(busy[0])] +
                                   " is being crafted but " + Show("FUNCTIONCDT", 0));
        }
    }

    // Covers every key that starts with BUILDLV, whatever follows, but the unlock count of the
    // current level only.
    void Levels() {
        for (const auto& [key, value] : values_) {
            if (key.rfind("BUILDLV", 0) != 0) continue;
            const int32_t lv = Int(key, 0);
            if (lv < 0 || lv > kMaxBuildLv) Break("levels", Show(key, 0));
        }
        // Choosing the twelfth function unlocks one past the last entry: 13.
        const std::string buildNum = "BUILDNUM" + level_;
        const int32_t unlocked = Int(buildNum, 1);
        if (unlocked < 1 || unlocked > static_cast<int32_t>(kFunctions.size()) + 1)
            Break("levels", Show(buildNum, 1));
    }

    // The last flight leaves a crew of 0: every game-over save holds it.
    void Crew() {
        // Each count is tested for a negative value by itself, since the sum could hide one: -1
        // and 5 add up to an acceptable 4.
        const int32_t players = Int("PLAYERNUM", 1), friends = Int("NEWFRIENDNUM", 0);
        if (players < 0 || friends < 0 || players + friends > limits_.maxPlayers) {
            Break("crew", Show("PLAYERNUM", 1) + " + " + Show("NEWFRIENDNUM", 0) +
                              " must be within 0.." + std::to_string(limits_.maxPlayers));
        }
    }

    // The room is the level of the storing function times perLevel: at GAMELV 1, a BUILDLV1011 of
    // 3 gives 3 * 7 = 21 wood. Without that key the room is 0, and a single piece of wood already
    // breaks the rule.
    void Stock() {
        for (const Storage& s : kStorages) {
            const std::string num = "NUM" + std::to_string(s.stock);
            const std::string lvKey = "BUILDLV" + std::to_string(s.itemId) + level_;
            const int32_t capacity = Int(lvKey, 0) * s.perLevel;
            const int32_t stock = Int(num, 0);
            if (stock < 0 || stock > capacity) {
                Break("stock", std::string(s.what) + ": " + Show(num, 0) + " beyond 0.." +
                                   std::to_string(capacity) + " (" + Show(lvKey, 0) + ")");
            }
        }
    }

    // Pairs each count with the maximum of the same suffix, as TREASURENUM4 with TREASURENUMMAX4.
    // A missing maximum reads as 0, so a positive count without one is a fault; a maximum without
    // a count is not examined.
    void Chests() {
        for (const auto& [key, value] : values_) {
            // TREASURENUMMAX also begins with TREASURENUM, so it has to be excluded by name, or a
            // maximum would be taken for the count of a slot called MAX4.
            if (key.rfind("TREASURENUMMAX", 0) == 0 || key.rfind("TREASURENUM", 0) != 0) continue;
            const std::string slot = key.substr(std::string("TREASURENUM").size());
            const std::string maxKey = "TREASURENUMMAX" + slot;
            const int32_t count = Int(key, 0), max = Int(maxKey, 0);
            if (count < 0 || count > max)
                Break("chests", Show(key, 0) + " beyond 0.." + Show(maxKey, 0));
        }
    }

    // Every large node: hit points within its maximum, none while regrowing; each field's count
    // of regrowing nodes is the number of its nodes that regrow.
    void Nodes() {
        for (const Field& f : kFields) {
            const std::string kind = f.kind;
            int32_t exhausted = 0;
            for (const auto& [key, value] : values_) {
                if (!IsNodeKey(key, "ISEXHAUST" + kind)) continue;
                const int32_t flag = Int(key, 0);
                if (flag != 0 && flag != 1) Break("nodes", Show(key, 0) + " is no boolean");
                if (flag != 1) continue;
                ++exhausted;
                // ISEXHAUSTwood12 loses its first 9 characters and becomes HPwood12. If that key
                // is absent it reads as full, 30 for wood, which is a fault while the node
                // regrows.
                const std::string hp = "HP" + key.substr(std::string("ISEXHAUST").size());
                if (Int(hp, f.hpMax) != 0)
                    Break("nodes", Show(key, 0) + " but " + Show(hp, f.hpMax));
            }
            // Looks at hit points on their own, so nodes without an ISEXHAUST key are covered too.
            // A node at 0 whose flag is not set passes.
            for (const auto& [key, value] : values_) {
                if (!IsNodeKey(key, "HP" + kind)) continue;
                const int32_t hp = Int(key, f.hpMax);
                if (hp < 0 || hp > f.hpMax)
                    Break("nodes", Show(key, f.hpMax) + " beyond 0.." + std::to_string(f.hpMax));
            }
            const std::string countKey = "EXHAUSTNUM" + kind;
            if (Int(countKey, 0) != exhausted) {
                Break("nodes", Show(countKey, 0) + " but " + std::to_string(exhausted) +
                                   " of its nodes are regrowing");
            }
            for (const auto& [key, value] : values_) {
                if (!IsNodeKey(key, "ISUSE" + kind)) continue;
                const int32_t flag = Int(key, 0);
                if (flag != 0 && flag != 1) Break("nodes", Show(key, 0) + " is no boolean");
            }
        }
    }

    // "<prefix><digits>": the field names differ in case only from each other's prefixes, so
    // the digits must follow at once ("HPstone31", never "HPstonex").
    static bool IsNodeKey(const std::string& key, const std::string& prefix) {
        // A key equal to the bare prefix is refused too, so at least one digit has to follow.
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
        for (size_t i = prefix.size(); i < key.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
        return true;
    }

    Values values_;
    SaveLimits limits_;
    std::string level_;
    // Also receives type faults met in the constructor. Check only appends, so a second call would
    // repeat its findings.
    std::vector<std::string> broken_;
};

// quick_check on a connection that closes without folding the WAL in, so the file stays as the
// kill left it for the open that follows.
std::string QuickCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer;
    // Without SQLITE_OPEN_CREATE, a missing file is an error here instead of becoming a new empty
    // database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            // Only the first row is read: a sound file gives the single row "ok", and otherwise
            // the first problem is enough to report. The text belongs to the statement, so it is
            // copied before the finalize below.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            answer = text != nullptr ? text : "";
        } else {
            answer = sqlite3_errmsg(db);
        }
        // The statement must go before the connection, because sqlite3_close refuses to close
        // while one is still open.
        sqlite3_finalize(s);
    } else {
        answer = "cannot be opened";
    }
    sqlite3_close(db);
    return answer;
}

}  // namespace

std::vector<std::string> BrokenSaveRules(const std::vector<platform::StoreEntry>& entries,
                                         const SaveLimits& limits) {
    return Rules(entries, limits).Check();
}

std::vector<std::string> CheckSaveFile(const std::string& path, const SaveLimits& limits) {
    std::vector<std::string> faults;
    // A failed check does not end the function, so the open below can still add its own findings.
    if (const std::string answer = QuickCheck(path); answer != "ok")
        faults.push_back("quick_check: " + answer);
    platform::OpenReport report;
    auto store = platform::OpenSqliteStore(path, report);
    if (report.outcome != platform::OpenOutcome::Opened) {
        faults.push_back(std::string("open: ") + platform::OpenOutcomeName(report.outcome) + " " +
                         report.reason);
        return faults;
    }
    for (std::string& rule : BrokenSaveRules(store->All(), limits)) faults.push_back(rule);
    return faults;
}
