// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;
using platform::ScrollList;

namespace {

// Exercises a list that keeps objects only for the cells in view and fills them through a callback
// as they appear. The fixture builds a 350-unit view with 100-unit cells, and its callback records
// each number it is given and writes it into the cell's label. Tests set a count, scroll, then
// compare the shown numbers and the recorded calls. Init has to come before SetCount, because
// setting the count already fills cells.
class ScrollListTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* layer = Layer("normal", 0, Root());
        nlohmann::json cell = Box("cell", {{"size", {300, 100}}}, {{{"type", "Image"}}});
        // The callback looks this child up by name, so the name here and the one given to Find
        // have to match.
        cell["children"] =
            nlohmann::json::array({Box("label", {{"size", {300, 100}}}, {{{"type", "Text"}}})});
        GameObject* obj = Make(Box("Scroll", {{"size", {300, 350}}},
                                   {{{"type", "ScrollList"}, {"cellHeight", 100}, {"cell", cell}}}),
                               layer);
        list = obj->GetComponent<ScrollList>();
        list->Init([this](GameObject* c, int number) {
            calls.push_back(number);
            c->Find("label")->GetComponent<platform::Text>()->text = std::to_string(number);
        });
    }

    // Cell numbers start at 1, and CellAt gives null for a number that is not in view. The result
    // is in ascending order, whichever objects hold the cells.
    std::vector<int> ShownNumbers() const {
        std::vector<int> out;
        for (int n = 1; n <= list->count(); ++n)
            if (list->CellAt(n) != nullptr) out.push_back(n);
        return out;
    }

    ScrollList* list = nullptr;
    std::vector<int> calls;
};

TEST_F(ScrollListTest, KeepsOnlyTheCellsInView) {
    list->SetCount(20);
    // The view covers units 0 to 350 and cell 4 spans 300 to 400, so it counts as shown although
    // only half of it is visible.
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list->cellObjectCount(), 4u);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);

    // The first cell hangs from the top edge.
    auto area = platform::UiLayout::ScreenRect(list->gameObject());
    auto first = platform::UiLayout::ScreenRect(list->CellAt(1));
    ASSERT_TRUE(area && first);
    EXPECT_NEAR(first->y + first->h, area->y + area->h, 0.01f);
}

TEST_F(ScrollListTest, ScrollingToTheEndReusesTheCellObjects) {
    list->SetCount(20);
    std::vector<GameObject*> before;
    for (int n = 1; n <= 4; ++n) before.push_back(list->CellAt(n));
    // Forgets the calls made while the list was first filled, so that only the refills caused by
    // scrolling are compared.
    calls.clear();

    // 1 is the top and 0 the end. The content is 2000 units high, so the view now covers 1650 to
    // 2000, and cell 17, spanning 1600 to 1700, is the first one partly in it.
    list->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{17, 18, 19, 20}));
    EXPECT_EQ(calls, (std::vector<int>{17, 18, 19, 20}));
    EXPECT_EQ(list->cellObjectCount(), 4u);
    // The same four objects must come back, but which of them carries which number is left open.
    for (GameObject* c : before)
        EXPECT_TRUE(c == list->CellAt(17) || c == list->CellAt(18) || c == list->CellAt(19) ||
                    c == list->CellAt(20));
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollListTest, RefreshFillsEveryShownCellAgain) {
    list->SetCount(20);
    list->ScrollBy(150);  // cells 2..5 are in view
    calls.clear();
    list->RefreshCells();
    EXPECT_EQ(calls, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(ScrollListTest, AShorterListHidesTheCellsItNoLongerHas) {
    list->SetCount(20);
    list->SetCount(2);
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(list->shownCount(), 2);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);  // it fits: nothing to scroll
    // A negative count is logged as an error and treated as an empty list.
    list->SetCount(-3);
    EXPECT_EQ(list->shownCount(), 0);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "ScrollList count below zero: -3"));
}

TEST_F(ScrollListTest, ACellTouchingTheViewOnlyAtAnEdgeIsNotShown) {
    // 100-unit cells in a 350-unit view, scrolled down from the top by `scroll`.
    const struct {
        float scroll;
        std::vector<int> shown;
    } cases[] = {
        {100, {2, 3, 4, 5}},    // cell 1's bottom lies exactly at the view's top
        {99, {1, 2, 3, 4, 5}},  // one unit of cell 1 still shows
        {50, {1, 2, 3, 4}},     // cell 5's top lies exactly at the view's bottom
        {51, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scroll);
        list->SetCount(20);
        // ScrollBy moves from the current place and the list is shared by the cases, so each one
        // goes back to the top first.
        list->SetVerticalNormalizedPosition(1);
        list->ScrollBy(c.scroll);
        EXPECT_EQ(ShownNumbers(), c.shown);
        EXPECT_EQ(list->shownCount(), static_cast<int>(c.shown.size()));
    }
}

TEST_F(ScrollListTest, CellsAreClippedToTheScrollArea) {
    list->SetCount(20);
    std::vector<platform::UiDrawItem> items;
    platform::BuildUiDrawList(items);
    auto area = platform::UiLayout::ScreenRect(list->gameObject());
    ASSERT_TRUE(area);
    int cells = 0;
    for (const auto& it : items) {
        // The labels add Text items of their own. Skipping them leaves one Rect per cell, from the
        // cell's Image.
        if (it.kind != platform::UiDrawItem::Rect) continue;
        ++cells;
        EXPECT_TRUE(it.clip);
        // The clip is the list's own rectangle, not the cell's, so the half-visible fourth cell is
        // cut at the view's bottom edge.
        EXPECT_FLOAT_EQ(it.clipY, area->y);
        EXPECT_FLOAT_EQ(it.clipH, area->h);
    }
    // Also makes sure the loop really checked something: with no Rect items its expectations would
    // pass unseen.
    EXPECT_EQ(cells, 4);
}

TEST_F(ScrollListTest, AWheelOverTheListScrollsIt) {
    list->SetCount(20);
    auto area = platform::UiLayout::ScreenRect(list->gameObject());
    ASSERT_TRUE(area);
    platform::Vec2 inside{area->x + area->w / 2, area->y + area->h / 2};
    EXPECT_TRUE(platform::UiInput::ScrollAt(inside, 250));
    // The amount is in canvas units, positive towards the end. The view covers 250 to 600: cell 3
    // is half visible, cell 6 ends exactly at the bottom, and cell 7 only touches the edge.
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_FALSE(platform::UiInput::ScrollAt({1, 1}, 250));
    // A list under the pointer takes the scroll even when it has less room than asked for, so the
    // result is still true.
    EXPECT_TRUE(platform::UiInput::ScrollAt(inside, -1000));  // clamped at the top
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
}

TEST_F(UiTest, AListWithoutACellTemplateSaysSoOnce) {
    GameObject* layer = Layer("normal", 0, Root());
    auto* list = Make(Box("Scroll", {{"size", {300, 350}}}, {{{"type", "ScrollList"}}}), layer)
                     ->GetComponent<ScrollList>();
    list->SetCount(5);
    // Runs into the missing template a second time; the message must not be repeated.
    list->RefreshCells();
    EXPECT_EQ(list->shownCount(), 0);
    // Counts all error lines, so an unrelated error logged during the test would fail it too.
    EXPECT_EQ(Lines(platform::LogLevel::Error).size(), 1u);
}

}  // namespace
