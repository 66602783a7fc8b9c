// The sample pages through layout, painting, printing and both exports:
// every run measures as the DC draws it, the tag tour draws as stored (text
// logs and one picture), the long page prints to a PDF of the counted
// pages, and the exports read back in pandoc with the page's words.
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "controls/CBMPLibrary.h"
#include "pages/CHTMLPage.h"
#include "pages/HTMLPagePrinting.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/SampleBitmaps.h"
#include "platform/core/CStringList.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/GoldenFiles.h"
#include "platform/testing/MemoryDC.h"

namespace fs = std::filesystem;

namespace sample_pages_test {

std::string BinDir() {
    return SampleBinDir();
}

// The stored files are found under the QOR_SOURCE_DIR macro, so an update run writes into the
// source tree, while failed output goes below BinDir() and leaves the stored files alone.
fs::path GoldenDir() {
    return fs::path(QOR_SOURCE_DIR) / "pages" / "tests" / "golden";
}

fs::path FailureDir() {
    return fs::path(BinDir()) / "golden-failures";
}

using ctest::ReadAll;
using ctest::WriteAll;

// Compares with the stored file, or stores it when asked to.
void ExpectGolden(const std::string& name, const std::string& actual) {
    ctest::ExpectGoldenText(
        GoldenDir() / name, FailureDir(), actual, [&](const std::string& expected) {
            // Makes the failure message by walking both texts to the first byte that differs.
            // "abc" against "abd" gives 2; where one text is the start of the other, as "abc" and
            // "abcd", it stops at the shorter length, 3.
            size_t at = 0;
            while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
                ++at;
            std::ostringstream said;
            said << name << " differs from byte " << at << "; the new one is in " << FailureDir();
            return said.str();
        });
}

// The words of a text, in order: runs of letters and digits (bytes above
// 0x7F count as letters, so that UTF-8 and Windows-1252 words stay whole).
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        // isalnum takes an int that must fit an unsigned char, so a negative plain char has to be
        // cast first or the call is undefined.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    // A text that ends in a letter or digit has no separator after its last word, so that word is
    // stored here. "Tax 2" gives "Tax" and "2".
    if (!word.empty())
        out.push_back(word);
    return out;
}

// The text a reader sees in a page's body: tags left out, the three
// entities as their characters, any other '&' dropped.
std::string BodyText(const std::string& markup) {
    std::string out;
    // The walk starts on the BODY tag itself, so its attributes are dropped by the tag branch
    // below. A page with no such tag gives npos, the loop does not run and the text is empty.
    size_t i = markup.find("<BODY");
    while (i != std::string::npos && i < markup.size()) {
        if (markup.compare(i, 7, "</BODY>") == 0)
            break;
        if (markup[i] == '<') {
            // Line and paragraph breaks and list items part words; fonts,
            // links and pictures do not.
            static const char* const kBreaks[] = {"<BR",  "<P>",  "<P ", "<PGBR", "<LI",
                                                  "<DD",  "<HR",  "<UL", "<OL",   "<DL",
                                                  "</UL", "</OL", "</DL"};
            // The match is by prefix and by upper case, and at most one space is added for a tag.
            // "Savings<BR>account" becomes "Savings account", while "pay<B>roll</B>" stays the
            // single word "payroll". "<P" is listed with what follows it, so that other tags
            // starting with P do not part words.
            for (const char* tag : kBreaks) {
                if (markup.compare(i, std::strlen(tag), tag) == 0) {
                    out += ' ';
                    break;
                }
            }
            // Skips to just after the tag. A tag that is not closed leaves i at npos, which ends
            // the loop, so the rest of the markup counts as tag and not as text.
            i = markup.find('>', i);
            if (i != std::string::npos)
                ++i;
        } else if (markup[i] == '&') {
            // A space is enough here, because Words() breaks at the character anyway. The entity
            // is matched without its semicolon; one that follows is copied as text and then
            // dropped by Words().
            if (markup.compare(i, 3, "&gt") == 0 || markup.compare(i, 3, "&lt") == 0) {
                out += ' ';
                i += 3;
            } else if (markup.compare(i, 4, "&amp") == 0) {
                out += ' ';
                i += 4;
            } else {
                // Unlike the entities, a lone '&' leaves no space behind, so "R&D" comes out as
                // the one word "RD".
                ++i;
            }
        } else {
            out += markup[i++];
        }
    }
    return out;
}

// Each page is given pointers to the fixture's bitmaps and visited list. The tests hold their
// pages in locals of the test body, which are destroyed before the fixture's members, so the
// pointers stay good for a page's whole life.
class SamplePages : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        BindTo(BinDir());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to lay out
        // pages without the bitmap library.
        ASSERT_TRUE(bitmaps.IsOpen());
    }
    std::unique_ptr<CHTMLPage> Load(const std::string& name) {
        auto page = std::make_unique<CHTMLPage>();
        page->SetBitmapLibrary(&bitmaps);
        page->SetVisitedLinks(&visited);
        // A function that returns a value cannot use ASSERT, so a failed load is reported here and
        // the page is still returned; the test goes on with it.
        EXPECT_TRUE(page->Load((Dir() + name).c_str())) << name;
        return page;
    }
    std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        for (CResourceFile* file : {holder.GetHelpFile(), holder.GetFormHelpFile()}) {
            // Starts at the first name and asks again with a space added, which sorts after the
            // name just found but before any longer name such as "CASH2" after "CASH". An empty
            // answer ends the file's walk.
            for (CString name = file->FindNameAtOrAfter(""); !name.IsEmpty();
                 name = file->FindNameAtOrAfter(name + " ")) {
                if (name != "ABOUT.TXT")
                    names.push_back(name.GetString());
            }
        }
        return names;
    }
    static void MakePrinter(CRecordingDC& dc, int dpi) {
        // The multiplication comes first to keep the half inch in whole numbers: 300 * 17 / 2 is
        // 2550, while 17 / 2 taken first would give 8. At 300 dpi the sheet is 2550 by 3300 dots,
        // 8.5 by 11 inches.
        CRecordingDC::MakePrinter(dc, dpi, dpi * 17 / 2, dpi * 11, dpi / 4);
    }

    SampleBitmaps bitmaps;
    CStringList visited;
};

// Every run's width in the layout equals what the DC measures for it, on
// the screen and on both printers.
TEST_F(SamplePages, EveryPageLaysOutAndMeasuresAsTheDCDraws) {
    const std::vector<std::string> names = PageNames();
    // Guards against a walk that finds few or no pages, which would let the loop below pass
    // without measuring anything.
    ASSERT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto page = Load(name);
        for (int dpi : {96, 300, 600}) {
            SCOPED_TRACE(dpi);
            CRecordingDC dc(640, 480);
            if (dpi != 96)
                MakePrinter(dc, dpi);
            const BOOL printing = dpi != 96;
            ASSERT_TRUE(printing ? page->LayoutForPrint(&dc)
                                 : page->Layout(&dc, 0, 0, 640, 480, FALSE, FALSE));
            const auto& items = page->GetTextItems(printing);
            ASSERT_FALSE(items.empty());
            for (const HTMLTextItem& item : items) {
                if (item.IsPageBreak())
                    continue;
                // CreatePageFont selects the new font and gives back the one it replaced.
                // Selecting that one again returns the new font, which is then deleted while no
                // longer in use by the DC. The check comes afterwards, so a failure does not leave
                // the font behind.
                CFont* previous = CHTMLPage::CreatePageFont(&dc, item.fontWord, printing);
                const int width = dc.GetTextExtent(item.text, item.length).cx;
                delete dc.SelectObject(previous);
                ASSERT_EQ(item.rect.Width(), width)
                    << std::string(item.text, static_cast<size_t>(item.length));
            }
        }
    }
}

TEST_F(SamplePages, TagTourDrawsAsStoredOnScreenAndPaper) {
    auto page = Load("TAGTOUR");
    CRecordingDC screen(640, 480);
    ASSERT_TRUE(page->Layout(&screen, 0, 0, 640, 480, FALSE, FALSE));
    // Drops whatever the layout recorded while measuring, so that the stored log holds the
    // painting alone.
    screen.Clear();
    page->Paint(&screen, CRect(0, 0, 640, 480), 0, 0);
    ExpectGolden("tagtour_screen.log", screen.Text());

    CRecordingDC printer;
    MakePrinter(printer, 300);
    ASSERT_TRUE(page->LayoutForPrint(&printer));
    const int pages = page->CountPrintPages(&printer);
    EXPECT_GE(pages, 2);
    printer.Clear();
    // Pages are numbered from 1, and each has a stored log of its own. The log is cleared before
    // each page, or page 2 would be compared with the drawing of both.
    for (int n = 1; n <= pages; ++n) {
        printer.Clear();
        page->PrintPage(&printer, n);
        const std::string log = printer.Text();
        EXPECT_NE(log.find("Page " + std::to_string(n)), std::string::npos) << n;
        ExpectGolden("tagtour_print" + std::to_string(n) + ".log", log);
    }
    printer.Clear();
    page->PrintPage(&printer, pages + 1);
    EXPECT_TRUE(printer.Lines().empty()) << "a page past the end draws nothing";
}

TEST_F(SamplePages, TagTourScreenLooksAsStored) {
    auto page = Load("TAGTOUR");
    const int w = 640, h = 480;
    platform::MemoryDC memory(w, h, RGB(255, 255, 255));
    ASSERT_TRUE(page->Layout(&memory.dc, 0, 0, w, h, FALSE, FALSE));
    page->Paint(&memory.dc, CRect(0, 0, w, h), 0, 0);
    // The picture is copied into a cairo surface so that it can be written and compared as a PNG.
    // The stride is in bytes, hence the division by 4 to step through 32-bit pixels; rows are
    // addressed by stride and not by width.
    cairo_surface_t* actual = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(actual));
    const int stride = cairo_image_surface_get_stride(actual) / 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = memory.dc.GetPixel(x, y);
            // COLORREF keeps red in the low byte and cairo's RGB24 keeps blue there, so the
            // channels are put together anew: RGB(255, 0, 0) is 0x0000FF as a COLORREF and
            // 0xFF0000 here.
            px[y * stride + x] = (static_cast<uint32_t>(GetRValue(c)) << 16) |
                                 (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    // The pixels were written behind cairo's back; it must be told before the surface is used
    // again.
    cairo_surface_mark_dirty(actual);
    const fs::path golden = GoldenDir() / "tagtour_screen.png";
    if (ctest::UpdatingGolden()) {
        cairo_surface_write_to_png(actual, golden.c_str());
        cairo_surface_destroy(actual);
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    // Cairo hands back an error surface and not null when the file cannot be read, so the status
    // is what tells. The size checks that follow keep the pixel loop inside the stored picture.
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << golden;
    ASSERT_EQ(cairo_image_surface_get_width(expected), w);
    ASSERT_EQ(cairo_image_surface_get_height(expected), h);
    auto* ex = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(expected));
    const int exStride = cairo_image_surface_get_stride(expected) / 4;
    int bad = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t a = px[y * stride + x], e = ex[y * exStride + x];
            // A pixel is bad when one of its three channels is off by more than 64, so 64 passes
            // and 65 does not, and the break counts it once. The top byte is left out, as RGB24
            // does not define it.
            for (int shift : {0, 8, 16}) {
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                             static_cast<int>((e >> shift) & 0xFF)) > 64) {
                    ++bad;
                    break;
                }
            }
        }
    }
    // One pixel in a hundred may be bad: 640 * 480 / 100 is 3072. This leaves room for small
    // differences in how glyph edges are drawn.
    if (bad > w * h / 100) {
        fs::create_directories(FailureDir());
        cairo_surface_write_to_png(actual, (FailureDir() / "tagtour_screen.png").c_str());
    }
    EXPECT_LE(bad, w * h / 100) << "pixels differ; the new picture is in " << FailureDir();
    cairo_surface_destroy(expected);
    cairo_surface_destroy(actual);
}

TEST_F(SamplePages, LongPagePrintsToAPdfOfTheCountedPages) {
    auto page = Load("LONGPAGE");
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(page->LayoutForPrint(&printer));
    const int counted = page->CountPrintPages(&printer);
    // The count comes from a DC of its own, closed before the real print. PrintWhole() is then
    // held to the same number, and so is the page count that pdfinfo reads from the file.
    printer.DeleteDC();
    EXPECT_GE(counted, 4);
    const std::string pdf = Path("LONGPAGE.pdf");
    ASSERT_EQ(HTMLPagePrinting::PrintWhole(*page, nullptr, pdf.c_str(), "A Long Page"), counted);
    ASSERT_TRUE(fs::exists(pdf));
    // The skip stands after the print itself, so a machine without the tools still checks the page
    // count and that the PDF exists.
    if (!ctest::HaveTool("pdfinfo") || !ctest::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::string info = ctest::ShellOutput("pdfinfo '" + pdf + "'");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")));
    EXPECT_EQ(std::stoi(m[1]), counted);
    const std::string text = ctest::PdfText(pdf);
    for (int n = 1; n <= counted; ++n)
        EXPECT_NE(text.find("Page " + std::to_string(n)), std::string::npos) << n;
    for (const char* words : {"A Long Page", "Paragraph 1 of the long page", "Paragraph 22",
                              "read the bank statement every month"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

TEST_F(SamplePages, TagTourExportsAsStored) {
    auto page = Load("TAGTOUR");
    const std::string txt = Path("tagtour.txt"), rtf = Path("tagtour.rtf");
    ASSERT_TRUE(page->ExportText(txt.c_str()));
    ASSERT_TRUE(page->ExportRTF(rtf.c_str()));
    const std::string text = ReadAll(txt), bytes = ReadAll(rtf);
    ExpectGolden("tagtour.txt", text);
    ExpectGolden("tagtour.rtf", bytes);
    // The text: a page feed, bullets as '*' and rules as '-'.
    EXPECT_NE(text.find("\r\n\f\r\n"), std::string::npos);
    EXPECT_NE(text.find("* A bullet item"), std::string::npos);
    EXPECT_NE(text.find("-----"), std::string::npos);
    // The RTF: its header, escapes and no mark-up.
    ASSERT_GE(bytes.size(), 205u);
    EXPECT_EQ(bytes.substr(203, 2), "\r\n");
    EXPECT_EQ(bytes.find("<BODY"), std::string::npos);
    EXPECT_NE(bytes.find("\\\\ \\{ \\}"), std::string::npos);
    EXPECT_NE(bytes.find("caf\\'e9"), std::string::npos);
    EXPECT_NE(bytes.find("\\li1080\\fi-360"), std::string::npos) << "lists three deep";
}

TEST_F(SamplePages, EveryPageExportsRtfThatPandocReadsWithItsWords) {
    if (!ctest::HaveTool("pandoc"))
        GTEST_SKIP() << "pandoc is not installed";
    for (const std::string& name : PageNames()) {
        SCOPED_TRACE(name);
        auto page = Load(name);
        const std::string rtf = Path(name + ".rtf"), txt = Path(name + ".txt");
        ASSERT_TRUE(page->ExportRTF(rtf.c_str()));
        ASSERT_TRUE(page->ExportText(txt.c_str()));
        const std::string read = ctest::ShellOutput("pandoc -f rtf -t plain '" + rtf + "'");
        const std::vector<std::string> fromRtf = Words(read);
        const std::vector<std::string> fromPage = Words(BodyText(page->GetText()));
        // When pandoc gives no words at all, the RTF is copied to the failure directory before the
        // assertion ends the test.
        if (fromRtf.empty()) {
            fs::create_directories(FailureDir());
            WriteAll(FailureDir() / (name + ".rtf"), ReadAll(rtf));
        }
        ASSERT_FALSE(fromRtf.empty()) << "see " << FailureDir();
        // Every word of the page comes back, in order; list labels may
        // stand between them.
        size_t at = 0;
        // Takes the first match at or after the last one. With "pay tax" on the page and "1 pay 2
        // tax" read back, it stops at 1 and 3, and the labels are passed over.
        for (const std::string& word : fromPage) {
            while (at < fromRtf.size() && fromRtf[at] != word)
                ++at;
            ASSERT_LT(at, fromRtf.size()) << "missing or out of order: " << word << "\n"
                                          << read << ReadAll(rtf);
            // Steps past the word just matched, so a word that stands twice on the page must also
            // come back twice.
            ++at;
        }
    }
}

} // namespace sample_pages_test
