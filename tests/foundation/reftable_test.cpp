// SPDX-License-Identifier: MIT
// Reference tables: the text format, the typed getters, building rows and the boot-time load.
#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/refdata/CellText.h"
#include "foundation/refdata/D2TableMgr.h"
#include "foundation/refdata/RefBase.h"
#include "foundation/refdata/RefDataMgr.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"

using platform::LogLevel;

namespace {

// Follows reference data from raw text to finished rows. D2TableMgr splits tab-separated text into
// rows of named cells, LoadByTable has a row class read those cells through RefBase's typed
// getters, and RefDataMgr does this for the tables loaded at boot. The getters work on a current
// row shared through the static RefBase::lineValue, so rows are handled one at a time. Faults in
// the data are seen as logged error lines, which the tests compare exactly, text and line numbers
// included.
class RefTableTest : public GameTest {
  protected:
    static TableRows Parse(const std::string& text) {
        return D2TableMgr::LoadTableByText("t", text, 2, 3);
    }
    // Redirects the refdata/ folder to a fixture folder, so it has to be called before the tables
    // are loaded.
    static void UseRefdata(const std::string& fixture) {
        platform::Engine::Get().resources().SetOverride("refdata/",
                                                        FixturePath("refdata/" + fixture));
    }
    static std::vector<std::string> Errors() { return Lines(LogLevel::Error); }
};

// A row class that refuses rows named "bad", to follow a failing row through the loader.
class RefBroken : public RefBase {
  public:
    static constexpr std::string_view kClassName = "RefBroken";
    int32_t ItemID = 0;
    std::string Name;
    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string ClassName() const override { return std::string(kClassName); }
    bool LoadByLine(const RowCells& cells, int32_t n, std::string& error) override {
        // The base class call makes this row's cells current, so it must come before the getters
        // below.
        RefBase::LoadByLine(cells, n, error);
        ItemID = GetInt("ItemId");
        Name = GetString("Name");
        if (Name != "bad") return true;
        // Returning false drops the row, and the text left in error is logged ahead of the
        // loader's own line.
        error = "row " + std::to_string(ItemID) + " is bad";
        return false;
    }
};

// Runs a getter on one row's cells, as the loader does while building a row.
class CurrentRow {
  public:
    // The row takes its cells from the member cells_, which lives as long as this object. Keep
    // only one such object alive at a time, because the current row is shared by all rows.
    explicit CurrentRow(RowCells cells, int32_t line = 5) : cells_(std::move(cells)) {
        std::string unused;
        // Naming RefBase explicitly bypasses RefBuild's own LoadByLine, which would read its
        // columns and log errors for those a test leaves out.
        row_.RefBase::LoadByLine(cells_, line, unused);  // the cells only, no columns read yet
    }
    // Clears the shared pointer so that it does not outlive the cells held here.
    ~CurrentRow() { RefBase::lineValue = nullptr; }
    const RefBase& row() const { return row_; }

  private:
    RowCells cells_;
    RefBuild row_;
};

const char* const kErrorA = "表\"RefBuild\"：第5行第Num2Start列数据填写错误: ";

// --- the text format ------------------------------------------------------

TEST_F(RefTableTest, LineFeedsBlankLinesAndCarriageReturnsParseTheSameRows) {
    const std::string plain = "desc\nItemId\tName\n7\tAxe\n8\tHouse";
    const TableRows expected = Parse(plain);
    ASSERT_EQ(expected.size(), 2u);
    // The variants add a final line feed, empty lines between rows, and carriage returns with
    // spaces around cells and field names. The spaces must be trimmed, or the key "ItemId " would
    // not match "ItemId".
    for (const std::string& text : {
             plain + "\n",
             std::string("desc\n\nItemId\tName\n\n\n7\tAxe\n\n8\tHouse\n\n"),
             std::string("desc\r\nItemId \t Name\r\n7\t  Axe \r\n8\tHouse\r\n"),
         }) {
        SCOPED_TRACE(text);
        const TableRows rows = Parse(text);
        ASSERT_EQ(rows.size(), 2u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows.at(i).first, expected.at(i).first);
            EXPECT_EQ(rows.at(i).second, expected.at(i).second);
        }
    }
    EXPECT_EQ(expected.at(0).second, (RowCells{{"ItemId", "7"}, {"Name", "Axe"}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RefTableTest, BlankLinesOfSpacesKeepTheirNumberButEmptyPiecesDoNot) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"desc\nItemId\tName\nx\n", 3},
        {"desc\nItemId\tName\n\n\nx\n", 3},   // zero-length pieces are not lines
        {"desc\nItemId\tName\n   \nx\n", 4},  // spaces only: skipped, but numbered
        {"desc\nItemId\tName\n\r\nx\n", 4},   // a lone carriage return likewise
        {"desc\nItemId\tName\n\t\t\nx\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Log::ClearHistory();
        EXPECT_TRUE(Parse(c.text).empty());
        EXPECT_EQ(Errors(),
                  std::vector<std::string>{"这是一个空行,表:t , 行:" + std::to_string(c.line)});
    }
}

TEST_F(RefTableTest, ShortRowsGetEmptyCellsAndExtraCellsAreIgnored) {
    const TableRows rows = Parse(
        "desc\nItemId\tName\tIcon\tNum1\tNum2Start\n"
        "7\tAxe\n"
        "8\tHouse\thouse\t1\t2\textra\tmore\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(
        *rows.Find("7"),
        (RowCells{
            {"ItemId", "7"}, {"Name", "Axe"}, {"Icon", ""}, {"Num1", ""}, {"Num2Start", ""}}));
    // Row 8 has seven cells for five fields; the last two have no name to go under and are
    // dropped.
    EXPECT_EQ(rows.Find("8")->size(), 5u);
    EXPECT_EQ(rows.Find("8")->at("Num2Start"), "2");

    CurrentRow row(*rows.Find("7"));
    // An empty cell reads as zero without an error line, unlike a column that is missing
    // altogether.
    EXPECT_EQ(row.row().GetInt("Num2Start"), 0);
    EXPECT_FLOAT_EQ(row.row().GetFloat("Num1"), 0.0f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RefTableTest, ASingleCellIsARowOnlyWhenThereIsASingleField) {
    EXPECT_EQ(Parse("desc\nItemId\n7\n").size(), 1u);
    EXPECT_TRUE(Parse("desc\nItemId\tName\n7\n8\tHouse\n").Contains("8"));
    // With two fields, the lone 7 is reported as an empty line and skipped, and parsing goes on to
    // row 8. The one-field table above adds no error line.
    EXPECT_EQ(Errors(), std::vector<std::string>{"这是一个空行,表:t , 行:3"});
}

TEST_F(RefTableTest, ADuplicateFirstCellKeepsTheEarlierRow) {
    const TableRows rows = Parse("desc\nItemId\tName\n7\tAxe\n8\tHouse\n7\tForge\n9\tTower\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.Find("7")->at("Name"), "Axe");
    // The refused second 7 takes no place in the order, so 9 follows 8 directly at index 2.
    EXPECT_EQ(rows.at(2).first, "9");
    EXPECT_EQ(Errors(), std::vector<std::string>{"An item with the same key has already been "
                                                 "added. Key: 7, table: t, line: 5"});
}

TEST_F(RefTableTest, RowsBeforeTheFieldNamesStopTheParse) {
    // Line 2 is blank, so there are no field names when line 3 arrives.
    EXPECT_TRUE(Parse("desc\n  \n7\tAxe\n8\tHouse\n").empty());
    // There are two data rows but a single error line, because the parse ends at the first of
    // them.
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"ParseTable fieldCnt null(fieldLine: 2), name: t"});
}

TEST_F(RefTableTest, NoResourceGivesAnEmptyTable) {
    // A null asset yields an empty table without logging; the only error expected below comes from
    // the second table.
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
    const TextAsset asset{"named", "desc\nItemId\n7\n7\n"};
    EXPECT_EQ(D2TableMgr::LoadTable(&asset, 2, 3).size(), 1u);
    EXPECT_EQ(Errors(), std::vector<std::string>{"An item with the same key has already been "
                                                 "added. Key: 7, table: named, line: 4"});
}

// --- typed getters --------------------------------------------------------

TEST_F(RefTableTest, NumbersParseWithAFullStopAndBadNumbersAreSilentlyZero) {
    // A cell has to parse as a whole or it gives 0: "12a" is not read as 12, and "1.5" read as an
    // int is 0 and not 1. 99999999999 does not fit in 32 bits, so the int is 0 while the float is
    // 1e11. "inf" and "nan" are refused even as floats.
    struct Case {
        const char* cell;
        int32_t asInt;
        float asFloat;
    } cases[] = {
        {"7", 7, 7},
        {"07", 7, 7},
        {"-3", -3, -3},
        {"+4", 4, 4},
        {"1.5", 0, 1.5f},
        {".25", 0, 0.25f},
        {"1,5", 0, 0},
        {"abc", 0, 0},
        {"12a", 0, 0},
        {"", 0, 0},
        {"99999999999", 0, 1e11f},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"1e2", 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        CurrentRow row(RowCells{{"Num2Start", c.cell}});
        EXPECT_EQ(row.row().GetInt("Num2Start"), c.asInt);
        EXPECT_FLOAT_EQ(row.row().GetFloat("Num2Start"), c.asFloat);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RefTableTest, AMissingColumnLogsLineAAndGivesNeutralValues) {
    CurrentRow row(RowCells{{"Name", "Axe"}});
    EXPECT_EQ(row.row().GetInt("Num2Start"), 0);
    EXPECT_FLOAT_EQ(row.row().GetFloat("Num2Start"), 0.0f);
    EXPECT_EQ(row.row().GetString("Num2Start"), "");
    EXPECT_EQ(row.row().GetString("Name"), "Axe");
    // Three getters asked for the missing column, so the line appears three times; reading Name
    // adds none.
    EXPECT_EQ(Errors(), std::vector<std::string>(3, kErrorA));
}

TEST_F(RefTableTest, EnumCellsMatchNamesInAnyCaseOrDefinedNumbers) {
    // The start of the error line; the refused cell's text and the closing words are joined on in
    // the cases below.
    const std::string lineB = "字段名Num2Start:填写错误 Mat枚举不存在";
    // A number is accepted only if the enum defines it, so 2 gives Metal while 7 falls back to
    // Wood with an error. An empty cell falls back to Wood silently.
    struct Case {
        const char* cell;
        Mat value;
        std::vector<std::string> errors;
    } cases[] = {
        {"wood", Mat::Wood, {}},
        {"STONE", Mat::Stone, {}},
        {"Metal", Mat::Metal, {}},
        {"2", Mat::Metal, {}},
        {"", Mat::Wood, {}},
        {"Gold", Mat::Wood, {lineB + "Gold这个值, 将返回一个默认值"}},
        {"7", Mat::Wood, {lineB + "7这个值, 将返回一个默认值"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        platform::Log::ClearHistory();
        CurrentRow row(RowCells{{"Num2Start", c.cell}});
        EXPECT_EQ(row.row().GetEnum<Mat>("Num2Start"), c.value);
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(RefTableTest, AMissingEnumColumnLogsLineAThenLineB) {
    CurrentRow row(RowCells{{"Name", "Axe"}});
    EXPECT_EQ(row.row().GetEnum<Mat>("Num2Start"), Mat::Wood);
    // The missing column is reported first. The enum conversion then gets an empty text and
    // complains too, which is why nothing stands between the two halves of its line, whereas an
    // empty cell in an existing column logs nothing.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  kErrorA, "字段名Num2Start:填写错误 Mat枚举不存在这个值, 将返回一个默认值"}));
}

TEST_F(RefTableTest, CellsParseTheSameUnderACommaDecimalLocale) {
    std::vector<std::string> candidates = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8",
                                           "fr_FR.utf8",  "nl_NL.UTF-8", "ru_RU.UTF-8"};
    // The names listed by the system are added to the fixed ones. If the command cannot be run,
    // the fixed list is still tried.
    if (FILE* p = popen("locale -a 2>/dev/null", "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p) != nullptr) {
            std::string name(buf);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            candidates.push_back(name);
        }
        pclose(p);
    }
    std::string chosen;
    for (const std::string& name : candidates) {
        try {
            // The constructor throws runtime_error for a locale that is not installed; the empty
            // handler moves on to the next name.
            std::locale loc(name);
            if (std::use_facet<std::numpunct<char>>(loc).decimal_point() == ',') {
                chosen = name;
                break;
            }
        } catch (const std::runtime_error&) {
        }
    }
    if (chosen.empty()) GTEST_SKIP() << "no installed locale writes decimals with a comma";

    // Both the C++ and the C locale are switched, so the parser is tested against either kind of
    // dependence.
    std::locale::global(std::locale(chosen));
    std::setlocale(LC_ALL, chosen.c_str());
    const float parsed = celltext::ParseFloat("1.5").value_or(-1);
    const bool commaRejected = !celltext::ParseFloat("1,5").has_value();
    // The default locale is restored before the results are checked, so a failed check cannot
    // leave the comma locale on for later tests.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    EXPECT_FLOAT_EQ(parsed, 1.5f);
    EXPECT_TRUE(commaRejected);
}

// --- building rows --------------------------------------------------------

TEST_F(RefTableTest, TheSameNumberWrittenTwiceReplacesTheRowInItsPlace) {
    auto& map = RefUpgrade::cacheMap();
    const TableRows rows = Parse(
        "desc\nItemId\tName\tIcon\tDesc\n"
        "7\tfirst\ta\tda\n"
        "8\tsecond\tb\tdb\n"
        "07\tthird\tc\tdc\n");
    // Parsing compares the first cells as text, so "7" and "07" are different keys and all three
    // rows survive this stage.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(D2TableMgr::LoadByTable(map, rows));
    ASSERT_EQ(map.size(), 2u);
    // Building compares the parsed numbers, so "07" replaces the row of 7 but keeps its place at
    // index 0. The line number shows the change: 5 for the replacement, 4 for the untouched row 8.
    EXPECT_EQ(map.at(0).first, 7);
    EXPECT_EQ(map.at(0).second.Name, "third");
    EXPECT_EQ(map.at(0).second.line, 5);
    EXPECT_EQ(map.at(1).second.Name, "second");
    EXPECT_EQ(map.at(1).second.line, 4);
    // The loader must not leave the shared pointer aimed at the cells of the last row.
    EXPECT_EQ(RefBase::lineValue, nullptr);
    // The count is the size of the finished map, 2, and not the three rows that went in.
    EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"LoadTable:<upgrade> end !!! cnt:2"});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RefTableTest, ARowThatCannotBeBuiltIsDroppedAndTheRestLoad) {
    OrderedMap<int32_t, RefBroken> map;
    const TableRows rows = Parse("desc\nItemId\tName\n1\tgood\n2\tbad\n3\tfine\n");
    EXPECT_TRUE(D2TableMgr::LoadByTable(map, rows));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(1).second.Name, "fine");
    EXPECT_EQ(map.at(1).second.line, 5);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "row 2 is bad", "broken表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"}));
    EXPECT_TRUE(Logged(LogLevel::Info, "LoadTable:<broken> end !!! cnt:2"));
}

TEST_F(RefTableTest, AMissingKeyColumnFilesTheRowUnderZero) {
    OrderedMap<int32_t, RefBuildTips> map;
    D2TableMgr::LoadByTable(map, Parse("desc\nType\tTips\nBuild\tfirst\nWait\tsecond\n"));
    // Without an ItemId column both rows get the number 0, so the second replaces the first and
    // one row remains.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(0).first, 0);
    EXPECT_EQ(map.at(0).second.tips, "second");
    EXPECT_EQ(map.at(0).second.tipType, BuildTipType::Wait);
}

// --- loading at boot ------------------------------------------------------

TEST_F(RefTableTest, InitBasicLoadsTipsThenBuildThenUpgrade) {
    UseRefdata("basic");
    RefDataMgr::Instance().InitBasic();
    // The whole Info log is compared, so the tables must load one after another, each start
    // followed by its own end, in exactly this order.
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{
                                         "LoadTable:<buildtips> start ...",
                                         "LoadTable:<buildtips> end !!! cnt:3",
                                         "LoadTable:<build> start ...",
                                         "LoadTable:<build> end !!! cnt:2",
                                         "LoadTable:<upgrade> start ...",
                                         "LoadTable:<upgrade> end !!! cnt:2",
                                     }));
    EXPECT_TRUE(Errors().empty());

    // Checks a complete row, field by field, so a column read into the wrong member would show up.
    const RefBuild& axe = RefBuild::cacheMap().at(0).second;
    EXPECT_EQ(axe.ItemID, 100);
    EXPECT_EQ(axe.Name, "Axe");
    EXPECT_EQ(axe.Icon, "icon_axe");
    EXPECT_EQ(axe.Mat1, Mat::Wood);
    EXPECT_FLOAT_EQ(axe.Num1, 2.5f);
    EXPECT_EQ(axe.Mat2, Mat::Stone);
    EXPECT_FLOAT_EQ(axe.Num2, 1.25f);
    EXPECT_EQ(axe.Num2Start, 3);
    EXPECT_EQ(axe.Mat3, Mat::Metal);
    EXPECT_FLOAT_EQ(axe.Num3, 0.5f);
    EXPECT_EQ(axe.Num3Start, 6);
    EXPECT_EQ(axe.Tips, "Craft an axe");
    EXPECT_EQ(axe.Desc, "Cuts trees faster");
    EXPECT_EQ(RefBuild::cacheMap().at(1).first, 101);

    const auto& tips = RefBuildTips::cacheMap();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips.at(1).second.tipType, BuildTipType::Wait);
    EXPECT_EQ(tips.at(2).second.tipType, BuildTipType::Friend);
    EXPECT_EQ(RefUpgrade::cacheMap().at(1).second.Desc, "Chop faster");
}

TEST_F(RefTableTest, AMissingTableFileLeavesItEmptyAndTheOthersLoad) {
    UseRefdata("missing_build");
    RefDataMgr::Instance().InitBasic();
    std::vector<std::string> build;
    // Searching for "build>" keeps the lines of the build table and leaves out buildtips, whose
    // name runs on past "build". The second pattern catches the failed path.
    for (const auto& l : platform::Log::History())
        if (l.text.find("build>") != std::string::npos ||
            l.text.find("/build") != std::string::npos)
            build.push_back(std::string(platform::LogLevelName(l.level)) + " " + l.text);
    // The closing line still appears after the failure, with a count of 0, and the other two
    // tables load as usual.
    EXPECT_EQ(build, (std::vector<std::string>{
                         "info LoadTable:<build> start ...",
                         "error Failed Load_RefData from refdata/build",
                         "info LoadTable:<build> end !!! cnt:0",
                     }));
    EXPECT_TRUE(RefBuild::cacheMap().empty());
    EXPECT_EQ(RefUpgrade::cacheMap().size(), 2u);
    EXPECT_EQ(RefBuildTips::cacheMap().size(), 3u);
}

TEST_F(RefTableTest, AMissingColumnIsReportedOncePerRow) {
    UseRefdata("no_num2start");
    RefDataMgr::Instance().LoadGeneric(RefBuild::cacheMap());
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "表\"RefBuild\"：第3行第Num2Start列数据填写错误: ",
                            "表\"RefBuild\"：第4行第Num2Start列数据填写错误: ",
                        }));
    ASSERT_EQ(RefBuild::cacheMap().size(), 2u);
    // The missing column reads as 0 and does not stop the row: Num3Start is still filled in.
    EXPECT_EQ(RefBuild::cacheMap().at(0).second.Num2Start, 0);
    EXPECT_EQ(RefBuild::cacheMap().at(1).second.Num3Start, 8);
}

}  // namespace
