/*
 * Checks how UIPickerView keeps its selection and titles in step with a data source whose row
 * count changes. Wheel serves as both data source and delegate: the tests change its rows, reload
 * the picker and read the selection back. Choices made by a finger are collected in chosen, which
 * must stay empty when code makes the selection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/uikit/UIPickerView.h"

namespace {

// One wheel of numbered rows; the delegate hears what a finger chooses.
class Wheel : public uikit::UIPickerViewDataSource, public uikit::UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(uikit::UIPickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(uikit::UIPickerView&, int) override { return rows; }
    std::optional<std::string> pickerViewTitleForRowForComponent(uikit::UIPickerView&, int row,
                                                                 int) override {
        return "row " + std::to_string(row);
    }
    void pickerViewDidSelectRowInComponent(uikit::UIPickerView&, int row, int component) override {
        chosen.emplace_back(row, component);
    }

    // The tests change this behind the picker's back; the picker has to be reloaded to take up the
    // new number.
    int rows = 0;
    // Pairs of row and component, in the order they were chosen.
    std::vector<std::pair<int, int>> chosen;
};

// The picker is given plain pointers to the wheel, so the wheel must outlive it. The tests declare
// the wheel first for that reason.
std::shared_ptr<uikit::UIPickerView> pickerOn(Wheel& wheel) {
    auto picker = std::make_shared<uikit::UIPickerView>();
    picker->setDataSource(&wheel);
    picker->setDelegate(&wheel);
    return picker;
}

TEST(UIPickerViewTest, SelectionStaysOnARowTheWheelStillHas) {
    struct Case {
        const char* name;
        int rowsBefore;
        std::optional<int> selectedByCode;
        int rowsAfter;
        int expectedRow;
    };
    // With 5 rows and row 4 selected, a reload with 2 rows moves the selection to row 1, the last
    // one left. Without rows it is -1, and when rows arrive it becomes 0. Row 7 of 3 is never
    // taken, so the selection stays at 0.
    const std::vector<Case> cases{
        {"first row before any choice", 3, std::nullopt, 3, 0}, {"kept while its row exists", 5, 4, 6, 4},
        {"last row once the rows shrink below it", 5, 4, 2, 1}, {"none on a wheel without rows", 3, 1, 0, -1},
        {"first row once rows arrive", 0, std::nullopt, 2, 0},  {"a row past the end is ignored", 3, 7, 3, 0},
    };
    for (const Case& c : cases) {
        Wheel wheel;
        wheel.rows = c.rowsBefore;
        const auto picker = pickerOn(wheel);
        // An empty value means that no selection is made, which differs from selecting row 0.
        if (c.selectedByCode) {
            picker->selectRowInComponent(*c.selectedByCode, 0, false);
        }
        wheel.rows = c.rowsAfter;
        picker->reloadAllComponents();
        EXPECT_EQ(picker->selectedRowInComponent(0), c.expectedRow) << c.name;
        EXPECT_EQ(picker->numberOfRowsInComponent(0), c.rowsAfter) << c.name;
        // Neither a selection by code nor one moved by the reload is told to the delegate.
        EXPECT_TRUE(wheel.chosen.empty()) << c.name;
    }
}

TEST(UIPickerViewTest, AFingerChoosesOnlyARowOfAVisiblePickerAndTellsTheDelegate) {
    struct Case {
        const char* name;
        bool hidden;
        int row;
        bool chosen;
    };
    // Rows count from 0, so with three rows row 3 is the first that does not exist. Row 1 does
    // exist and is refused just because the picker is hidden.
    const std::vector<Case> cases{
        {"a row of the wheel", false, 2, true},
        {"past the last row", false, 3, false},
        {"on a hidden picker", true, 1, false},
    };
    for (const Case& c : cases) {
        Wheel wheel;
        wheel.rows = 3;
        const auto picker = pickerOn(wheel);
        picker->setHidden(c.hidden);
        EXPECT_EQ(picker->spinToRowForTesting(c.row, 0), c.chosen) << c.name;
        // A refused spin leaves the selection on the first row.
        EXPECT_EQ(picker->selectedRowInComponent(0), c.chosen ? c.row : 0) << c.name;
        using Choices = std::vector<std::pair<int, int>>;
        const Choices expected = c.chosen ? Choices{{c.row, 0}} : Choices{};
        EXPECT_EQ(wheel.chosen, expected) << c.name;
    }
}

TEST(UIPickerViewTest, ShowsTheTitlesItWasGivenUntilReloaded) {
    Wheel wheel;
    wheel.rows = 2;
    const auto picker = pickerOn(wheel);
    // Titles can be read without a reload once the data source and delegate are set.
    EXPECT_EQ(picker->titleForRowForComponent(1, 0), "row 1");
    wheel.rows = 3;
    // The wheel could already name row 2, but the picker still goes by the two rows it knows.
    EXPECT_EQ(picker->titleForRowForComponent(2, 0), std::nullopt);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->titleForRowForComponent(2, 0), "row 2");
    // The wheel has one component, so component 1 has no title, even for a row that exists.
    EXPECT_EQ(picker->titleForRowForComponent(0, 1), std::nullopt);
}

}  // namespace
