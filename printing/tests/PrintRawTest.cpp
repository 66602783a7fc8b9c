// The raw printer language the engine sends: the sample form in laser mode
// (read back with the PCL interpreter), text pages with underline escapes,
// blank print-form pages, and blocks longer than one pass-through escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "interfaces/CPrintModule.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "printing/CFormPrintMap.h"
#include "printing/CPreview.h"
#include "printing/CPrintItemList.h"
#include "printing/CPrintRecord.h"
#include "printing/PclInterpreter.h"
#include "printing/PrintFormFile.h"
#include "printing/tests/GoldenFile.h"
#include "printing/tests/LinesRecord.h"
#include "printing/tests/PdfPages.h"
#include "printing/tests/PrintFixture.h"

namespace print_raw_test {

namespace fs = std::filesystem;

struct PageRun {
    PclRecord record;
    std::string text;
};

class Collect : public PclRecordSink {
public:
    std::vector<PageRun> runs;
    int EmitText(const char* text, const BYTE description[PclRecord::kPackedSize]) override {
        runs.push_back(PageRun{PclRecord::Unpack(description), text ? text : ""});
        return 1;
    }
};

class PrintRaw : public PrintFixture {
protected:
    // The bytes a raw document of `body` leaves in a print-to-file output.
    std::string RawDocument(const std::function<void(HDC)>& body,
                            std::vector<std::string>* log = nullptr) {
        const std::string out = (root / "raw.prn").string();
        fs::remove(out);
        HDC dc = CPreview::GetPrinterDC(TRUE, PathResolver::ToWindows(out), TRUE, nullptr);
        EXPECT_NE(dc, nullptr);
        if (!dc)
            return std::string();
        if (log)
            CRecordingDC::Record(*CDC::FromHandle(dc), log);
        EXPECT_TRUE(CPreview::StartPrintDoc(dc, TRUE, nullptr));
        body(dc);
        EXPECT_TRUE(CPreview::EndPrintDoc(dc, nullptr));
        CRecordingDC::Record(*CDC::FromHandle(dc), nullptr);
        CPreview::SetPrintStatus(PRINT_STATUS_WRITE); // no batch file for these
        CPreview::EndPrinting(dc, nullptr);
        return printfixture::ReadAll(out);
    }
    // The bytes of a whole run of `list` printed to a file.
    std::string PrintToFile(CPrintItemList& list, const char* name, WORD copies = 1,
                            BOOL passThrough = TRUE) {
        const std::string out = (root / name).string();
        HDC dc = CPreview::GetPrinterDC(TRUE, PathResolver::ToWindows(out), passThrough, nullptr);
        EXPECT_NE(dc, nullptr);
        EXPECT_TRUE(CPreview::PrintLoop(dc, &list, copies, nullptr, nullptr));
        CPreview::EndPrinting(dc, nullptr);
        return printfixture::ReadAll(out);
    }
    std::string Entry(const char* name) {
        EXPECT_TRUE(holder.OpenPrintResources());
        std::string bytes;
        EXPECT_TRUE(holder.GetPrintFile()->ReadWholeEntry(name, bytes)) << name;
        holder.ClosePrintResources();
        return bytes;
    }
    static std::string Escape(const char* family, const char* form) {
        char buffer[512] = {};
        CFormModule::GetPrintModule()->GetPclFontEscape(0, family, form, buffer);
        return buffer;
    }
};

TEST_F(PrintRaw, TheSampleFormInLaserModeSendsFontsOverlayTextAndPageEnd) {
    CPrintItemList list(&holder);
    ASSERT_EQ(list.LoadTask(1, kIncome, 1, PRINT_SELECT_LASER | PRINT_SELECT_GRAPHIC, nullptr), 1);
    // The form's laser page alone; its statements print as text pages.
    CPrintItemList page(&holder);
    PrintItem first;
    list.GetItem(1, &first);
    const WORD firstType = first.type;
    ASSERT_EQ(firstType, PRINT_ITEM_LASER);
    page.AddItem(&first);
    page.SetLoadFlags(PRINT_SELECT_LASER | PRINT_SELECT_GRAPHIC);
    const std::string bytes = PrintToFile(page, "sample.prn");
    ExpectGolden("sample-laser.prn", bytes);

    // ESC E, then the soft fonts in the order the module lists them.
    std::string expected = "\x1b"
                           "E";
    char names[256] = {};
    CFormModule::GetPrintModule()->GetSoftFontNames("LX", names);
    int fonts = 0;
    for (const char* name = names; *name; name += std::strlen(name) + 1, ++fonts)
        expected += Entry(name);
    EXPECT_GT(fonts, 0);
    // The overlay with the page's printer text, the page's font, the
    // default font before the last line, and the page end.
    CFormPrintMap map(&holder);
    ASSERT_EQ(map.Load(3, first.layoutName, first.laserName, first.form, first.copy,
                       first.targetForm, first.targetCopy, 1, first.flags),
              1);
    expected += Entry(first.laserName) + map.PrinterText() + std::string(1, '\0');
    expected += Escape(map.GetFamily(), map.GetFormName());
    expected += Escape("XX", "XXXX") + "\f";
    EXPECT_EQ(Visible(bytes), Visible(expected));
    // The form and its values share one sheet: the page's last line ends it.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1);

    // Read back, the values stand where the layout put them: the business
    // name at 1,944 decipoints across and 450 down is at 810 dots by 188.
    Collect sink;
    PclInterpreter interpreter(&sink);
    EXPECT_TRUE(interpreter.Run(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
    bool found = false;
    for (const PageRun& run : sink.runs) {
        if (run.text.find("HARBOR LIGHT BAKERY") != std::string::npos) {
            found = true;
            EXPECT_EQ(run.record.x, 810);
            EXPECT_EQ(run.record.y, 188);
        }
    }
    EXPECT_TRUE(found);
}

// A file takes one document: the copies of a run to a file all land in it,
// one after the other, whether they go out raw or are drawn.
TEST_F(PrintRaw, EveryCopyOfARunToAFileIsInTheFile) {
    CPrintItemList laser(&holder);
    ASSERT_EQ(laser.LoadTask(1, kIncome, 1, PRINT_SELECT_LASER, nullptr), 1);
    const std::string one = PrintToFile(laser, "one.prn");
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(PrintToFile(laser, "two.prn", 2), one + one);

    CPrintItemList graphic(&holder);
    ASSERT_EQ(graphic.LoadTask(1, kIncome, 1, PRINT_SELECT_GRAPHIC, nullptr), 1);
    const int pages = printfixture::CountPdfPages(PrintToFile(graphic, "one.pdf", 1, FALSE));
    ASSERT_GT(pages, 0);
    EXPECT_EQ(printfixture::CountPdfPages(PrintToFile(graphic, "three.pdf", 3, FALSE)), 3 * pages);
}

TEST_F(PrintRaw, TextPagesMarkTheirUnderlineWithEscapes) {
    // Characters 5 to 9 of the second line are underlined; the last line
    // is a page break that ends the record.
    LinesRecord record({"Header", "Line of text", "\f"},
                       {"", std::string(4, '\0') + "\x02\x02\x02\x02\x02"});
    const std::string bytes =
        RawDocument([&](HDC dc) { EXPECT_TRUE(CPreview::PrintTextPageRaw(dc, &record, nullptr)); });
    EXPECT_EQ(Visible(bytes), Visible("\r\nHeader\r\nLine\x1b&d0D of t\x1b&d@ext\r\n\f"));

    // Underline up to the line's end is closed before it; a line longer
    // than the 160 attribute bytes a record gives prints its rest plain.
    const std::string longLine(200, 'x');
    std::string marks(200, '\0');
    marks[150] = marks[151] = marks[190] = marks[191] = 0x02;
    LinesRecord wide({longLine, "ab"}, {marks, std::string("\0\x02", 2)}, 3);
    const std::string wideBytes =
        RawDocument([&](HDC dc) { EXPECT_TRUE(CPreview::PrintTextPageRaw(dc, &wide, nullptr)); });
    EXPECT_EQ(wideBytes, std::string(150, 'x') + "\x1b&d0Dxx\x1b&d@" + std::string(48, 'x') +
                             "\r\na\x1b&d0Db\x1b&d@\r\n");
}

TEST_F(PrintRaw, BlocksPastOnePassThroughGoOutInSeveralWhole) {
    std::string big(70000, 'a');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    std::vector<std::string> log;
    const std::string bytes = RawDocument(
        [&](HDC dc) { EXPECT_TRUE(CPreview::SendBytes(dc, big.data(), big.size(), nullptr)); },
        &log);
    EXPECT_EQ(bytes, big);
    std::vector<std::string> escapes;
    for (const std::string& line : log)
        if (line.rfind("Escape", 0) == 0)
            escapes.push_back(line);
    EXPECT_EQ(escapes,
              (std::vector<std::string>{"Escape PASSTHROUGH 65535", "Escape PASSTHROUGH 4465"}));
}

TEST_F(PrintRaw, ALaserPageThatStartsMidPageBeginsANewOne) {
    CFormPrintMap map(&holder);
    ASSERT_EQ(map.Load(3, "PL2", "LSR2", kIncome, 1, kIncome, 1, 7, 0x08), 1);
    const std::string bytes = RawDocument(
        [&](HDC dc) { EXPECT_TRUE(CPreview::PrintLaserFormPage(dc, "LSR2", &map, nullptr)); });
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], '\f');
    EXPECT_EQ(bytes.compare(1, 4, Entry("LSR2").substr(0, 4)), 0);
}

TEST_F(PrintRaw, BlankFormPagesSendTheDownloadedPages) {
    auto print = [&](const char* name) {
        CPrintItemList list(&holder);
        AddFilePages(list, PRINT_ITEM_LASER, name, 2, &holder);
        list.SetLoadFlags(PRINT_SELECT_LASER);
        return PrintToFile(list, "blank.prn");
    };
    const std::string bytes = print("PAYROLL");
    ExpectGolden("blank-forms.prn", bytes);
    // A downloaded file of a longer name prints the same pages.
    fs::copy_file(program / "PAYROLL.XWD", program / "PAYROLL2026.XWD");
    EXPECT_EQ(print("PAYROLL2026"), bytes);
    // Each page: its expanded PCL, the default font, then its page end,
    // so each page takes one sheet.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
    EXPECT_EQ(bytes.compare(0, 2,
                            "\x1b"
                            "E"),
              0);
}

// A downloaded file cut short after its header is still listed; printing it
// fails with the engine's fixed text, followed by the file and what is
// wrong with it, whether its pages go out raw or are drawn.
TEST_F(PrintRaw, ADamagedDownloadedFileIsNamedWithItsDamage) {
    const std::string whole = printfixture::ReadAll(program / "PAYROLL.XWD");
    ASSERT_GT(whole.size(), 300u);
    ctest::WriteAll(program / "PAYCUT.XWD", whole.substr(0, 300));
    const struct {
        WORD type;
        WORD select;
        const char* fixedText;
    } cases[] = {
        {PRINT_ITEM_LASER, PRINT_SELECT_LASER,
         "Unable to continue printing due to low memory or lack of disk space."},
        {PRINT_ITEM_GRAPHIC, PRINT_SELECT_GRAPHIC, "Unable to print due to low memory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        platform::MessageBoxScript::Reset();
        CPrintItemList list(&holder);
        AddFilePages(list, c.type, "PAYCUT", 1, &holder);
        list.SetLoadFlags(c.select);
        const std::string out = (root / "cut.prn").string();
        HDC dc = CPreview::GetPrinterDC(TRUE, PathResolver::ToWindows(out),
                                        c.type == PRINT_ITEM_LASER, nullptr);
        ASSERT_NE(dc, nullptr);
        EXPECT_FALSE(CPreview::PrintLoop(dc, &list, 1, nullptr, nullptr));
        CPreview::EndPrinting(dc, nullptr);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind(c.fixedText, 0), 0u) << boxes[0];
        EXPECT_NE(boxes[0].find(PathResolver::ToDisplay(
                      PrintFormFile::Path("PAYCUT", holder.GetProgramDir()))),
                  std::string::npos)
            << boxes[0];
        EXPECT_NE(boxes[0].find("past the file's end at 300"), std::string::npos) << boxes[0];
    }
    // The detail belongs to its run: the next failure without one shows the
    // fixed text alone.
    platform::MessageBoxScript::Reset();
    CPreview::SetPrintStatus(PRINT_STATUS_NO_FORMS);
    CPreview::ReportPrintError();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"There are no forms to print."});
    CPreview::SetPrintStatus(0);
}

} // namespace print_raw_test
