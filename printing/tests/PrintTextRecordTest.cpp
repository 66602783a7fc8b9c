// Text records drawn on a device context: form-feed page breaks, the font
// of each attribute, the trailing blank left out, the Courier fallback, and
// the printer's orientation and resolution as the INI fixtures set them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "printing/CPreview.h"
#include "printing/CPrintFormView.h"
#include "printing/CPrintItemList.h"
#include "printing/CPrintRecord.h"
#include "printing/PrintTextRecord.h"
#include "printing/tests/LinesRecord.h"
#include "printing/tests/PrintFixture.h"

namespace print_text_record_test {

// The log without font selections, each text call cut after its text.
std::vector<std::string> Calls(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        if (line.rfind("SelectObject", 0) == 0)
            continue;
        const size_t font = line.find(" font=");
        out.push_back(font == std::string::npos ? line : line.substr(0, font));
    }
    return out;
}

std::string FontOf(const std::vector<std::string>& log, const std::string& text) {
    for (const std::string& line : log)
        if (line.find("\"" + text + "\"") != std::string::npos) {
            const size_t at = line.find("font=");
            return line.substr(at, line.find(" #", at) - at);
        }
    return "";
}

class TextRecordTest : public PrintFixture {};

TEST_F(TextRecordTest, FormFeedLinesBreakPagesAndPrintNothing) {
    LinesRecord record({"Alpha", "\f", "Beta", "\f"}, {});
    HDC dc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
    ASSERT_NE(dc, nullptr);
    std::vector<std::string> log;
    CRecordingDC::Record(*CDC::FromHandle(dc), &log);
    ASSERT_TRUE(CPreview::StartPrintDoc(dc, FALSE, nullptr));
    EXPECT_TRUE(PrintTextRecord(dc, &record, nullptr, FALSE));
    EXPECT_TRUE(CPreview::EndPrintDoc(dc, nullptr));
    CRecordingDC::Record(*CDC::FromHandle(dc), nullptr);
    CPreview::EndPrinting(dc, nullptr);
    // The last break ends the page and opens no new one.
    EXPECT_EQ(Calls(log),
              (std::vector<std::string>{"StartDoc Quorvane", "StartPage",
                                        "ExtTextOut 0,200 \"Alpha\"", "EndPage", "StartPage",
                                        "ExtTextOut 0,200 \"Beta\"", "EndPage", "EndDoc"}));
}

TEST_F(TextRecordTest, EachAttributeTakesItsFontAndATrailingBlankIsLeftOut) {
    CRecordingDC dc;
    CRecordingDC::MakePrinter(dc, 300, 2550, 3300, 75);
    LinesRecord record({"Plain under small both", "AB "},
                       {std::string(6, '\0') + std::string(6, '\x02') + std::string(6, '\x04') +
                            std::string(4, '\x06'),
                        std::string("\x02\x02\0", 3)},
                       3);
    ASSERT_TRUE(PrintTextRecord(dc.m_hDC, &record, &dc, FALSE));
    const std::vector<std::string>& log = dc.Lines();
    // Large runs advance 120 units a character, small ones 71; the record
    // starts on its own line (3), 200 units a line.
    EXPECT_EQ(Calls(log), (std::vector<std::string>{
                              "ExtTextOut 0,600 \"Plain \"", "ExtTextOut 720,600 \"under \"",
                              "ExtTextOut 1440,600 \"small \"", "ExtTextOut 1866,600 \"both\"",
                              "ExtTextOut 0,800 \"AB\""}));
    // No Courier device font is offered: the TrueType Courier New stands in.
    EXPECT_EQ(FontOf(log, "Plain "), "font=Courier New/-200/400/w120");
    EXPECT_EQ(FontOf(log, "under "), "font=Courier New/-200/400/w120/u");
    EXPECT_EQ(FontOf(log, "small "), "font=Courier New/-117/400/w71");
    EXPECT_EQ(FontOf(log, "both"), "font=Courier New/-117/400/w71/u");
}

TEST_F(TextRecordTest, ALandscapeDefaultIsTurnedToPortraitOnceWithAWarning) {
    WriteFile("QOR.INI", printfixture::ReadAll(std::string(QOR_PRINTING_SOURCE_DIR) +
                                               "/tests/fixtures/LANDSCAPE.INI"));
    platform::PrinterList::Configure({});
    app->UpdatePrinterSelection(TRUE);
    for (int run = 0; run < 2; ++run) {
        HDC dc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
        ASSERT_NE(dc, nullptr);
        EXPECT_LT(::GetDeviceCaps(dc, HORZRES), ::GetDeviceCaps(dc, VERTRES));
        CPreview::EndPrinting(dc, nullptr);
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Tax forms should only print in Portrait mode."});
    // Raw laser output keeps the printer as it is set up.
    HDC raw = CPreview::GetPrinterDC(FALSE, nullptr, TRUE, nullptr);
    ASSERT_NE(raw, nullptr);
    CPreview::EndPrinting(raw, nullptr);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(TextRecordTest, TheSixHundredDotPrinterComesFromItsIni) {
    WriteFile("QOR.INI", printfixture::ReadAll(std::string(QOR_PRINTING_SOURCE_DIR) +
                                               "/tests/fixtures/PRINT600.INI"));
    platform::PrinterList::Configure({});
    app->UpdatePrinterSelection(TRUE);
    HDC dc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(::GetDeviceCaps(dc, LOGPIXELSX), 600);
    CPreview::EndPrinting(dc, nullptr);
}

TEST_F(TextRecordTest, APreviewHasAPageForEachFormPageAndNoneForStatements) {
    CPrintItemList list(&holder);
    for (WORD type : {PRINT_ITEM_TEXT, PRINT_ITEM_NOTE, PRINT_ITEM_GRAPHIC, PRINT_ITEM_REGISTER}) {
        PrintItem item{};
        item.type = type;
        item.print = 1;
        item.holder = &holder;
        list.AddItem(&item);
    }
    EXPECT_EQ(CPrintFormView::CountPages(&list), 2u);
    EXPECT_EQ(CPrintFormView::CountPages(nullptr), 0u);
}

} // namespace print_text_record_test
