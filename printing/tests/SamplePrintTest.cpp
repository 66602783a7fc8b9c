// The sample business printed through the stand-in content module and the
// real print module: the Business Income Statement's job list, its text page,
// laser printer text and drawn runs, its statements, row values through the
// value callback, and the sample print-form files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "printing/CFormPrintMap.h"
#include "printing/CModuleBody.h"
#include "printing/CModuleNote.h"
#include "printing/CPrintItemList.h"
#include "printing/GetPrintValue.h"
#include "printing/PrintFormFile.h"
#include "printing/tests/GoldenFile.h"
#include "printing/tests/MapRuns.h"
#include "printing/tests/SampleBinding.h"

namespace sample_print_test {

constexpr WORD kIncome = 2, kWorksheet = 3, kVehicles = 111, kMileage = 113;

struct SamplePrint : ::testing::Test, SampleBinding {
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BindSample(printfixture::BinDir())); }
    void TearDown() override { UnbindSample(); }

    void Text(WORD form, BYTE copy, WORD field, const char* text) {
        holder.SetTextValue(form, copy, field, reinterpret_cast<DWORD_PTR>(text));
    }
    void Number(WORD form, BYTE copy, WORD field, LONG value, WORD id) {
        holder.SetNumberValue(form, copy, field, static_cast<DWORD_PTR>(value));
        holder.FieldChanged(form, copy, id);
    }
    // Two vehicles and three trips for the row map, and the worksheet whose
    // first line decides whether it prints.
    void AddRows() {
        Text(kVehicles, 1, 1, "Delivery van");
        Number(kVehicles, 1, 1, 12000, 2);
        Number(kVehicles, 1, 2, 15000, 3);
        Number(kVehicles, 1, 3, 450000, 5);
        Text(kVehicles, 2, 1, "Owner's car");
        Number(kVehicles, 2, 1, 3000, 2);
        Number(kVehicles, 2, 2, 12000, 3);
        Number(kVehicles, 2, 3, 380000, 5);
        const char* trips[] = {"Mill run", "Market", "Catering"};
        for (BYTE c = 1; c <= 3; ++c) {
            Text(kMileage, c, 1, trips[c - 1]);
            Number(kMileage, c, 1, 40 * c, 3);
        }
        Number(kWorksheet, 1, 1, 79500, 1); // whole dollars
    }

    static std::string Describe(const PrintItem& item) {
        char line[400];
        std::snprintf(
            line, sizeof line,
            "type %u %-5s %-6s form %u/%u target %u/%u statement %u.%u flags 0x%02X\n",
            static_cast<unsigned>(item.type), item.layoutName, item.laserName,
            static_cast<unsigned>(item.form), static_cast<unsigned>(item.copy),
            static_cast<unsigned>(item.targetForm), static_cast<unsigned>(item.targetCopy),
            static_cast<unsigned>(item.statementPart), static_cast<unsigned>(item.statementField),
            static_cast<unsigned>(item.flags));
        return line;
    }
    std::string JobList(WORD selection) {
        CPrintItemList list(&holder);
        EXPECT_EQ(list.LoadTask(1, kIncome, 1, selection, nullptr), 1)
            << list.LastError().Describe();
        std::string out;
        for (WORD n = 1; n <= list.GetCount(); ++n) {
            PrintItem item;
            list.GetItem(n, &item);
            out += Describe(item);
        }
        return out;
    }
    static std::string Lines(CPrintRecord& record, bool attributes) {
        std::string out;
        for (WORD n = 1; n <= record.GetLineCount(); ++n) {
            char line[CPrintRecord::kTextSize];
            record.GetLine(line, n);
            out += "|" + Visible(line) + "|\n";
            if (attributes) {
                BYTE bytes[CPrintRecord::kAttributeSize];
                record.GetLineAttributes(bytes, n);
                std::string marks;
                for (size_t i = 0; i < std::strlen(line); ++i)
                    marks += static_cast<char>('0' + (bytes[i] & 0x0F));
                out += " " + marks + "\n";
            }
        }
        return out;
    }
    static std::string Runs(CFormPrintMap& map) {
        std::string out;
        for (const auto& [r, text] : MapRuns(map)) {
            char line[400];
            if (r.kind == PclRecord::kRectangle)
                std::snprintf(line, sizeof line,
                              "rect  font %2u at %4u,%4u size %4ux%-4u shade %u\n", r.font, r.rectX,
                              r.rectY, r.rectWidth, r.rectHeight, r.shade);
            else
                std::snprintf(line, sizeof line, "text  font %2u at %4u,%4u \"%s\"\n", r.font, r.x,
                              r.y, Visible(text).c_str());
            out += line;
        }
        return out;
    }
};

TEST_F(SamplePrint, TheIncomeStatementsJobListTakesPagesSupportingFormsAndStatements) {
    AddRows();
    ExpectGolden("sample-jobs-text.txt", JobList(PRINT_SELECT_TEXT));
    ExpectGolden("sample-jobs-laser.txt", JobList(PRINT_SELECT_LASER | PRINT_SELECT_GRAPHIC));

    CPrintItemList list(&holder);
    // Copy 4 of form 5 holds no data: its task adds nothing unless every
    // page is asked for.
    EXPECT_EQ(list.LoadTask(1, 5, 4, 0, nullptr), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.LoadTask(1, 5, 4, PRINT_SELECT_ALL, nullptr), 1);
    EXPECT_EQ(list.GetCount(), 1);
    // Copy 1, the deck oven, holds data: its task's text page is taken.
    CPrintItemList oven(&holder);
    EXPECT_EQ(oven.LoadTask(1, 5, 1, 0, nullptr), 1);
    ASSERT_EQ(oven.GetCount(), 1);
    PrintItem item;
    oven.GetItem(1, &item);
    const unsigned target = item.targetForm, copy = item.copy;
    EXPECT_EQ(target, 5u);
    EXPECT_EQ(item.type, static_cast<WORD>(PRINT_ITEM_TEXT));
    EXPECT_EQ(copy, 1u);
    EXPECT_EQ(list.LoadTask(1, 116, 1, PRINT_SELECT_ALL, nullptr), 0); // no TASK116
    EXPECT_EQ(list.GetCount(), 0); // a failed load empties the list
}

// Print on any form of the forms list gives a page, in the graphic mode the
// form view prints in; the forms without a laser form print a text page
// whose captions and values stand apart on their lines.
TEST_F(SamplePrint, EveryFormOfTheFormsListPrintsAPageWithItsCaptionsAndValues) {
    const struct {
        WORD form;
        BYTE copy;
        const char* caption;
        const char* value;
    } cases[] = {
        {1, 1, "1  Legal name", ""},
        {3, 1, "1  Net earnings", ""},
        {4, 1, "3  Wages paid", ""},
        {5, 1, "1  Description", "Deck oven"},
        {5, 2, "3  Cost", "3,800.00"},
        {6, 1, "6  County", ""},
        {7, 1, "1  Taxable sales", ""},
        {8, 1, "1  Legal name", "Harbor Light Bakery Inc."},
        {9, 1, "4  Monthly withholding", ""},
        {10, 1, "2  Cash sales", "96,000"},
        {10, 1, "10 Cash at the end", "24,500"},
        {109, 1, "Company name", "Harbor Light Bakery"},
        {110, 1, "6  Total income", "102,000"},
        {111, 1, "4  Business use (percent)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form * 10 + c.copy);
        CPrintItemList list(&holder);
        ASSERT_EQ(
            list.LoadTask(1, c.form, c.copy, PRINT_SELECT_GRAPHIC | PRINT_SELECT_ALL, nullptr), 1)
            << list.LastError().Describe();
        ASSERT_GE(list.GetCount(), 1);
        PrintItem item;
        list.GetItem(1, &item);
        EXPECT_EQ(item.type, static_cast<WORD>(PRINT_ITEM_TEXT));
        CFormPrintMap map(&holder);
        ASSERT_EQ(map.Load(1, item.layoutName, "", c.form, c.copy, item.targetForm, item.targetCopy,
                           1, 0),
                  1)
            << map.LastError().Describe();
        const std::string page = Lines(map, false);
        // The caption ends before its value begins: a blank follows it.
        EXPECT_NE(page.find(std::string("|  ") + c.caption + " "), std::string::npos) << page;
        if (*c.value) {
            EXPECT_NE(page.find(std::string(" ") + c.value), std::string::npos) << page;
        }
    }
}

// The self-survey prints its answers on a text page in any print mode:
// each reason whole on a line of its own, the numbers beside their
// captions.
TEST_F(SamplePrint, TheSelfSurveyPrintsItsAnswers) {
    constexpr WORD kSurvey = 115;
    const char* reason = "To be my own boss and to bake the bread I grew up on, daily";
    Text(kSurvey, 1, 1, reason);
    Text(kSurvey, 1, 4, "My sister Ana");
    Number(kSurvey, 1, 1, 45, 4);
    Number(kSurvey, 1, 2, 9, 6);
    for (WORD selection : {PRINT_SELECT_TEXT, PRINT_SELECT_GRAPHIC, PRINT_SELECT_LASER}) {
        SCOPED_TRACE(selection);
        CPrintItemList list(&holder);
        ASSERT_EQ(list.LoadTask(1, kSurvey, 1, selection, nullptr), 1)
            << list.LastError().Describe();
        ASSERT_EQ(list.GetCount(), 1);
        PrintItem item;
        list.GetItem(1, &item);
        EXPECT_EQ(item.type, static_cast<WORD>(PRINT_ITEM_TEXT));
        CFormPrintMap map(&holder);
        ASSERT_EQ(
            map.Load(1, item.layoutName, "", kSurvey, 1, item.targetForm, item.targetCopy, 1, 0), 1)
            << map.LastError().Describe();
        const std::string page = Lines(map, false);
        EXPECT_NE(page.find(std::string("|  1  ") + reason + "|"), std::string::npos) << page;
        EXPECT_NE(page.find("|     My sister Ana|"), std::string::npos) << page;
        // The line that begins with the caption.
        auto line = [&](const std::string& caption) {
            const size_t at = page.find("|  " + caption + " ");
            return at == std::string::npos ? std::string()
                                           : page.substr(at, page.find('\n', at) - at);
        };
        const std::string hours = line("Hours a week for the business");
        ASSERT_GE(hours.size(), 4u) << page;
        EXPECT_EQ(hours.substr(hours.size() - 4), " 45|") << page;
        const std::string months = line("Months without a salary");
        ASSERT_GE(months.size(), 3u) << page;
        EXPECT_EQ(months.substr(months.size() - 3), " 9|") << page;
    }
    // A survey nobody answered has nothing to print unless every page is
    // asked for.
    holder.RemoveCopy(kSurvey, 1);
    CPrintItemList empty(&holder);
    EXPECT_EQ(empty.LoadTask(1, kSurvey, 1, PRINT_SELECT_TEXT, nullptr), 1);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(SamplePrint, TheTextPageMatchesItsGolden) {
    AddRows();
    CFormPrintMap map(&holder);
    ASSERT_EQ(map.Load(1, "PL2T", "", kIncome, 1, kIncome, 1, 1, 0), 1)
        << map.LastError().Describe();
    // The map keeps 49 characters of the title.
    EXPECT_EQ(map.Title(), "Form 2       Business Income Statement, Copy 1  M");
    ExpectGolden("sample-text-page.txt", Lines(map, true));
}

TEST_F(SamplePrint, TheLaserPagesPrinterTextAndRunsMatchTheirGoldens) {
    AddRows();
    CFormPrintMap sent(&holder);
    ASSERT_EQ(sent.Load(3, "PL2", "LSR2", kIncome, 1, kIncome, 1, 1, 0x02), 1)
        << sent.LastError().Describe();
    ExpectGolden("sample-printer-text.txt", Visible(sent.PrinterText()) + "\n");
    EXPECT_EQ(sent.GetPrinterTextLength(), sent.PrinterText().size() + 1);
    EXPECT_EQ(Lines(sent, false), "|<FF>|\n");

    CFormPrintMap drawn(&holder);
    ASSERT_EQ(drawn.Load(2, "PL2", "LSR2", kIncome, 1, kIncome, 1, 1, 0x02), 1)
        << drawn.LastError().Describe();
    ExpectGolden("sample-runs.txt", Runs(drawn));
}

TEST_F(SamplePrint, RowValuesAnswerOneRowARangeAndATotalThroughTheCallback) {
    AddRows();
    // A page load ends by letting the module clear the mileage log's print
    // copies, so the map is loaded on its own here.
    CFormPrintMap map(&holder);
    ASSERT_EQ(map.LoadMap(1), 1) << map.LastError().Describe();
    auto ask = [&](BYTE first, BYTE last, BYTE column) {
        PrintFieldRecord request{};
        request.width = 10;
        request.formCode = 2001;
        request.address = {1, first, last, column, 0};
        char out[kPrintTextSize] = {};
        GetPrintValue(PV_ROW_VALUE, out,
                      reinterpret_cast<DWORD_PTR>(static_cast<CPrintRowSource*>(&map)),
                      reinterpret_cast<DWORD_PTR>(&request), 0, 0, 0);
        return std::string(out);
    };
    // Rows: the two vehicles (the limit is the eight employees), then the
    // three trips.
    EXPECT_EQ(ask(1, 1, 1), "Delivery van");
    EXPECT_EQ(ask(2, 2, 1), "Owner's car");
    EXPECT_EQ(ask(3, 3, 1), "Mill run");
    EXPECT_EQ(ask(5, 5, 1), "Catering");
    EXPECT_EQ(ask(1, 1, 2), "360000"); // 80% of 4,500.00
    EXPECT_EQ(ask(1, 5, 2), std::to_string(360000 + 95000 + 40 + 80 + 120));
    EXPECT_EQ(ask(4, 4, 3), std::to_string(360000 + 95000 + 40 + 80 + 120));
    EXPECT_EQ(ask(6, 6, 1), "");
}

TEST_F(SamplePrint, TheRegisterAndTheNoteMatchTheirGoldens) {
    CModuleBody body(&holder);
    ASSERT_EQ(body.Load(PRINT_ITEM_REGISTER, kIncome, 1, 2, 6, 1, PRINT_FLAG_STATEMENT), 1);
    char title[CPrintRecord::kTextSize];
    body.GetSubtitle(title);
    EXPECT_STREQ(title, "6");
    ExpectGolden("sample-register.txt", Lines(body, false));
    CModuleNote note(&holder);
    ASSERT_EQ(note.Load(PRINT_ITEM_NOTE, kIncome, 1, 2, 6, body.GetEndLine(), PRINT_FLAG_STATEMENT),
              1);
    ExpectGolden("sample-note.txt", Lines(note, false));
}

TEST_F(SamplePrint, TheSamplePrintFormsAndLaserFormsLoadAsPages) {
    CFormPrintMap file(&holder);
    ASSERT_EQ(file.Load(2, "", "PAYROLL", 3, 0, 0, 0, 1, PRINT_FLAG_FILE_PAGE), 1)
        << file.LastError().Describe();
    EXPECT_EQ(file.Title(), "Blank Payroll Record");
    EXPECT_GT(file.RunCount(), 2u);
    CFormPrintMap past(&holder);
    EXPECT_EQ(past.Load(2, "", "MILEAGE", 3, 0, 0, 0, 1, PRINT_FLAG_FILE_PAGE), 0);

    CFormPrintMap resource(&holder);
    ASSERT_EQ(resource.Load(2, "", "LSR2O", 2, 0, 0, 0, 1, PRINT_FLAG_RESOURCE_PAGE), 1)
        << resource.LastError().Describe();
    EXPECT_EQ(resource.Title(), "Business Income Statement (overlay)");
    EXPECT_GT(resource.RunCount(), 2u);
    EXPECT_FALSE(holder.GetPrintFile() && holder.GetPrintFile()->IsOpen());

    void* data = nullptr;
    size_t size = 0;
    // The program's folder of the test binary has no print forms.
    EXPECT_FALSE(PreparePrintFormFile(&data, &size, "PAYROLL", 1, TRUE, nullptr));
    EXPECT_EQ(data, nullptr);
}

} // namespace sample_print_test
