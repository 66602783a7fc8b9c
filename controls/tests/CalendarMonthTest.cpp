/*
 * Checks the date arithmetic behind a calendar page: month lengths, weekdays, day counts, the grid
 * of cells, and moves by button, arrow and character key. The page holds one selected date, which
 * each move replaces. Tables list a start, a move and the expected date, and a step may also go on
 * from where the previous one ended. Weekdays and cells count from Sunday as 0.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "controls/CalendarMonth.h"

namespace calendar_month_test {

CalendarMonth::Date D(int day, int month, int year) {
    // The casts narrow without a check, so day and month must fit a BYTE and the year a WORD.
    return {static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

// The page's moves, as steps of a table.
template <int N> void Back(CalendarMonth& page) {
    page.MonthsBack(N);
}
// The count is a template argument, here as in Back and Cells, so that Forward<12> is a plain
// function whose address fits Step::move.
template <int N> void Forward(CalendarMonth& page) {
    page.MonthsForward(N);
}
template <int N> void Cells(CalendarMonth& page) {
    // Negative counts go back in time; 7 is one row of the grid.
    page.MoveCells(N);
}
void PageBack(CalendarMonth& page) {
    page.PageBack();
}
void PageForward(CalendarMonth& page) {
    page.PageForward();
}

// Where a step leaves the page from: a date, or where the step before left it.
constexpr CalendarMonth::Date kWhereItIs{};

struct Month : ::testing::Test {
    void At(int day, int month, int year) { page.SetDate(D(day, month, year)); }
    void Expect(int day, int month, int year) {
        EXPECT_EQ(page.GetDate().day, day);
        EXPECT_EQ(page.GetDate().month, month);
        EXPECT_EQ(page.GetDate().year, year);
    }
    struct Step {
        CalendarMonth::Date from;
        void (*move)(CalendarMonth&);
        CalendarMonth::Date to;
    };
    void Walk(std::initializer_list<Step> steps) {
        int n = 0;
        for (const Step& s : steps) {
            // The trace lasts until the end of this pass, so a failure inside Expect names the
            // step it came from.
            SCOPED_TRACE("step " + std::to_string(n++));
            // Day 0 occurs in no real date, so it marks kWhereItIs and leaves the page as the step
            // before left it.
            if (s.from.day)
                page.SetDate(s.from);
            s.move(page);
            Expect(s.to.day, s.to.month, s.to.year);
        }
    }
    CalendarMonth page;
};

TEST(CalendarDays, LeapYearsAndWeekdays) {
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(CalendarMonth::DaysInMonth(2, 1900), 28);
    EXPECT_EQ(CalendarMonth::DaysInMonth(2, 2000), 29);
    EXPECT_EQ(CalendarMonth::DaysInMonth(2, 2023), 28);
    EXPECT_EQ(CalendarMonth::DaysInMonth(9, 2023), 30);
    // Month 13 gives 0 days, so a caller must not count on a positive length.
    EXPECT_EQ(CalendarMonth::DaysInMonth(13, 2023), 0);
    EXPECT_EQ(CalendarMonth::Weekday(1, 1, 2000), 6); // a Saturday
    EXPECT_EQ(CalendarMonth::Weekday(6, 5, 2024), 1); // a Monday
    EXPECT_EQ(CalendarMonth::Weekday(1, 3, 1900), 4); // after a February of 28 days
    EXPECT_FALSE(CalendarMonth::IsValid(D(29, 2, 1900)));
    EXPECT_TRUE(CalendarMonth::IsValid(D(29, 2, 2000)));
    EXPECT_FALSE(CalendarMonth::IsValid(D(0, 0, 0)));
}

// The dates sit around leap days, year ends and century years, where an error of one day in either
// direction of the conversion would show.
TEST(CalendarDays, TheDayCountTurnsBackIntoItsDate) {
    const CalendarMonth::Date dates[] = {D(1, 1, 1),     D(31, 12, 1899), D(29, 2, 2000),
                                         D(1, 3, 2000),  D(31, 12, 2099), D(28, 2, 2100),
                                         D(15, 6, 3999), D(6, 5, 2024)};
    for (const auto& d : dates) {
        const auto back =
            CalendarMonth::FromDayCount(CalendarMonth::DayCount(d.day, d.month, d.year));
        EXPECT_EQ(back.day, d.day);
        EXPECT_EQ(back.month, d.month);
        EXPECT_EQ(back.year, d.year);
    }
    // The difference is 2 because 29 February 2000 lies between them.
    EXPECT_EQ(CalendarMonth::DayCount(1, 3, 2000) - CalendarMonth::DayCount(28, 2, 2000), 2u);
    // A count of 0 stands for no date: it turns into one that IsValid refuses.
    EXPECT_FALSE(CalendarMonth::IsValid(CalendarMonth::FromDayCount(0)));
}

TEST_F(Month, CellsAndRows) {
    At(15, 1, 2000);
    // 1 January 2000 is a Saturday, so the month starts in cell 6 and its 31 days end in cell 6 +
    // 31 - 1 = 36, which is in the sixth row of seven.
    EXPECT_EQ(page.GetFirstCell(), 6);
    EXPECT_EQ(page.GetLastCell(), 36);
    EXPECT_EQ(page.GetRows(), 6);
    At(10, 3, 2024); // 31 days from a Friday
    EXPECT_EQ(page.GetRows(), 6);
    At(10, 2, 2015); // 28 days from a Sunday
    EXPECT_EQ(page.GetFirstCell(), 0);
    EXPECT_EQ(page.GetLastCell(), 27);
    // Cells 0 to 27 would fit in four rows, yet five are expected.
    EXPECT_EQ(page.GetRows(), 5);
    At(1, 6, 2024); // 30 days from a Saturday: cell 35 needs a sixth row
    EXPECT_EQ(page.GetLastCell(), 35);
    EXPECT_EQ(page.GetRows(), 6);
}

// Going back lands on the last day of the target month and going forward on its first, whatever
// day was selected: 10 January 2024 less twelve months is 31 January 2023.
TEST_F(Month, ArrowButtonsMoveByMonthsAndYears) {
    Walk({
        {D(15, 3, 2024), Back<1>, D(29, 2, 2024)},
        {D(15, 3, 2023), Back<1>, D(28, 2, 2023)},
        {D(31, 1, 2024), Forward<1>, D(1, 2, 2024)},
        {D(10, 1, 2024), Back<12>, D(31, 1, 2023)},
        {kWhereItIs, Forward<12>, D(1, 1, 2024)},
        {D(20, 12, 2023), Forward<1>, D(1, 1, 2024)},
    });
}

// Cell moves count real days, so 3 January less 7 is 27 December. PageBack differs from MonthsBack
// in landing on the first of the earlier month: 10 May goes to 1 April.
TEST_F(Month, ArrowKeysCrossMonthAndYearEdges) {
    Walk({
        {D(1, 3, 2024), Cells<-1>, D(29, 2, 2024)},
        {D(1, 1, 2000), Cells<-1>, D(31, 12, 1999)},
        {D(3, 1, 2000), Cells<-7>, D(27, 12, 1999)},
        {D(28, 12, 1999), Cells<7>, D(4, 1, 2000)},
        {D(31, 12, 1999), Cells<1>, D(1, 1, 2000)},
        {D(10, 5, 2024), PageBack, D(1, 4, 2024)},
        {kWhereItIs, PageForward, D(1, 5, 2024)},
    });
}

// 'm' and 'h' go to the start and end of the month, 'y' and 'r' to those of the year. Already
// there, they go one further: 'm' on 1 January 2024 gives 1 December 2023, and 'h' on 31 January
// gives 29 February. Both letter cases work.
TEST_F(Month, CharacterKeys) {
    const CalendarMonth::Date today = D(6, 5, 2024);
    struct Case {
        CalendarMonth::Date from;
        char key;
        CalendarMonth::Date to;
    } cases[] = {
        {D(31, 12, 1999), '+', D(1, 1, 2000)},  {D(31, 1, 2024), '=', D(1, 2, 2024)},
        {D(1, 1, 2000), '-', D(31, 12, 1999)},  {D(1, 3, 2024), '_', D(29, 2, 2024)},
        {D(9, 9, 1999), 't', D(6, 5, 2024)},    {D(9, 9, 1999), 'T', D(6, 5, 2024)},
        {D(15, 3, 2024), 'm', D(1, 3, 2024)},   {D(1, 1, 2024), 'm', D(1, 12, 2023)},
        {D(15, 1, 2024), 'h', D(31, 1, 2024)},  {D(31, 1, 2024), 'H', D(29, 2, 2024)},
        {D(15, 6, 2024), 'y', D(1, 1, 2024)},   {D(1, 1, 2024), 'Y', D(1, 1, 2023)},
        {D(15, 6, 2024), 'r', D(31, 12, 2024)}, {D(31, 12, 2024), 'R', D(31, 12, 2025)},
    };
    for (const Case& c : cases) {
        page.SetDate(c.from);
        // The return value tells whether the key was recognised; today matters just to the 't'
        // rows.
        EXPECT_TRUE(page.CharKey(c.key, today));
        EXPECT_EQ(page.GetDate().day, c.to.day) << c.key;
        EXPECT_EQ(page.GetDate().month, c.to.month) << c.key;
        EXPECT_EQ(page.GetDate().year, c.to.year) << c.key;
    }
    EXPECT_FALSE(page.CharKey('q', today));
}

} // namespace calendar_month_test
