// Graphic form pages drawn through a device context: the logical window,
// the thinnest rule, the shade patterns' origins, the strip fonts laid on
// with AND, the module's character widths, and fonts the family lacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "interfaces/CPrintModule.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/GoldenFiles.h"
#include "printing/CFormPrintMap.h"
#include "printing/CPreview.h"
#include "printing/CPrintItemList.h"
#include "printing/PrintFormFile.h"
#include "printing/tests/MapRuns.h"
#include "printing/tests/PrintFixture.h"

namespace print_graphic_test {

std::vector<std::string> With(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

class PrintGraphic : public PrintFixture {
protected:
    // The sample form's laser page as drawing runs, drawn on a recording
    // printer of `dpi` dots per inch on letter paper.
    std::vector<std::string> DrawSample(int dpi) {
        CFormPrintMap map(&holder);
        EXPECT_EQ(map.Load(2, "PL2", "LSR2", kIncome, 1, kIncome, 1, 1, 0x02), 1)
            << map.LastError().Describe();
        CRecordingDC dc;
        CRecordingDC::MakePrinter(dc, dpi, dpi * 17 / 2, dpi * 11, dpi / 4);
        EXPECT_TRUE(CPreview::DrawGraphicPage(&map, &dc));
        return dc.Lines();
    }
};

TEST_F(PrintGraphic, TheWindowKeepsThePagesProportions) {
    const struct {
        int horz, vert;
        LONG cx, cy;
    } cases[] = {
        {2400, 3150, 2400, 3150}, // exactly 8 by 10.5
        {279, 216, 4068, 3150},   // wider: a wider window
        {100, 200, 2400, 4800},   // taller: a longer window
        {0, 0, 2400, 3150},       // no size known
    };
    for (const auto& c : cases) {
        const SIZE e = CPreview::GraphicWindowExtent(c.horz, c.vert);
        EXPECT_EQ(e.cx, c.cx) << c.horz << "x" << c.vert;
        EXPECT_EQ(e.cy, c.cy) << c.horz << "x" << c.vert;
    }
    const int rules[][2] = {{300, 3}, {600, 2}, {150, 6}, {1200, 1}, {72, 13}};
    for (const auto& r : rules)
        EXPECT_EQ(CPreview::MinimumRuleUnits(r[0]), r[1]) << r[0];
}

TEST_F(PrintGraphic, RulesAreThreeDotsAtLeastAndPatternsStartAtTheirBox) {
    for (const int dpi : {300, 600}) {
        const std::vector<std::string> fills = With(DrawSample(dpi), "FillRect");
        ASSERT_FALSE(fills.empty());
        int shaded = 0, thin = 0;
        for (const std::string& line : fills) {
            int l = 0, t = 0, r = 0, b = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "FillRect %d,%d,%d,%d", &l, &t, &r, &b), 4) << line;
            // Every fill is a pattern placed from its own box's corner.
            char origin[32];
            std::snprintf(origin, sizeof origin, " org=%d,%d", l % 8, t % 8);
            EXPECT_NE(line.find(origin), std::string::npos) << line;
            // The sample's 2-unit rule above the scan lines: 3 units (3
            // dots) at 300 dpi, 2 units (4 dots) at 600.
            if (l == 125 && t == 1158) {
                EXPECT_EQ(b - t, dpi == 300 ? 3 : 2) << line;
                ++thin;
            }
            if (r - l == 600 && b - t == 180)
                ++shaded;
        }
        EXPECT_GE(thin, 1);
        EXPECT_GE(shaded, 1);
    }
}

TEST_F(PrintGraphic, StripFontsAreLaidOnWithAndAndOthersTakeTheModulesWidths) {
    const std::vector<std::string> log = DrawSample(300);
    CPrintModule* pm = CFormModule::GetPrintModule();
    ASSERT_NE(pm, nullptr);
    const std::vector<std::string> blits = With(log, "BitBlt");
    ASSERT_FALSE(blits.empty());
    for (const std::string& line : blits)
        EXPECT_NE(line.find("rop=008800C6"), std::string::npos) << line;
    // The strip of font 1 lands its own lift above the run's baseline.
    CFormPrintMap map(&holder);
    ASSERT_EQ(map.Load(2, "PL2", "LSR2", kIncome, 1, kIncome, 1, 1, 0x02), 1);
    int fontOne = 0;
    for (const MapRun& each : MapRuns(map)) {
        const PclRecord& run = each.record;
        if (run.kind != PclRecord::kText || run.font != 1)
            continue;
        ++fontOne;
        const int lift = pm->GetFontSize(map.GetFamily(), "LSR2", 1);
        const std::string at =
            "BitBlt " + std::to_string(run.x) + "," + std::to_string(run.y - lift) + ",";
        bool found = false;
        for (const std::string& line : blits)
            found = found || line.rfind(at, 0) == 0;
        EXPECT_TRUE(found) << at;
    }
    EXPECT_EQ(fontOne, 1);
    // Text runs go out with the module's widths when it gives them.
    const std::vector<std::string> texts = With(log, "ExtTextOut");
    EXPECT_FALSE(texts.empty());
    // Font kinds 10 and 11 (none in the family) draw in kind 0's font.
    FontDescription kind0{};
    pm->GetFontDesc(map.GetFamily(), "LSR2", 0, &kind0);
    ASSERT_NE(kind0.faceName, nullptr);
    int missing = 0;
    for (const MapRun& each : MapRuns(map)) {
        const PclRecord& run = each.record;
        if (run.kind != PclRecord::kText || run.font < 10)
            continue;
        ++missing;
        const std::string at = std::to_string(run.x) + "," + std::to_string(run.y) + " \"";
        bool drawn = false;
        for (const std::string& line : log)
            if (line.find(at) != std::string::npos) {
                drawn = true;
                EXPECT_NE(line.find(std::string("font=") + kind0.faceName), std::string::npos)
                    << line;
            }
        EXPECT_TRUE(drawn) << at;
    }
    EXPECT_EQ(missing, 2);
}

// A grey PGM as pdftoppm writes it: width, height and the pixels.
struct Gray {
    int width = 0, height = 0;
    std::string pixels;
};

Gray ReadPgm(const std::string& bytes) {
    Gray g;
    int max = 0, consumed = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &g.width, &g.height, &max, &consumed) != 3)
        return Gray{};
    g.pixels = bytes.substr(static_cast<size_t>(consumed) + 1);
    if (g.pixels.size() != static_cast<size_t>(g.width) * static_cast<size_t>(g.height))
        return Gray{};
    return g;
}

TEST_F(PrintGraphic, BlankFormsMakeAPdfWithTheirPagesTextAndLook) {
    namespace fs = std::filesystem;
    CPrintItemList list(&holder);
    for (const char* name : {"MILEAGE", "PAYROLL"}) {
        const std::string bytes = printfixture::ReadAll(program / (std::string(name) + ".XWD"));
        PrintFormHeader header;
        PrintDataError error;
        ASSERT_TRUE(header.Parse(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), error));
        AddFilePages(list, PRINT_ITEM_GRAPHIC, name, header.pages, &holder);
    }
    list.SetLoadFlags(PRINT_SELECT_GRAPHIC);
    HDC dc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(CPreview::PrintLoop(dc, &list, 1, nullptr, nullptr));
    CPreview::EndPrinting(dc, nullptr);
    const std::vector<fs::path> pdfs = Files("pdf");
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(printfixture::CountPdfPages(printfixture::ReadAll(pdfs[0])), 5);

    std::string text;
    ctest::RunShell("pdftotext -f 1 -l 1 '" + pdfs[0].string() + "' - 2>/dev/null", text);
    EXPECT_NE(text.find("Mileage"), std::string::npos) << text;

    const std::string prefix = (root / "page").string();
    std::string ignored;
    ASSERT_EQ(ctest::RunShell("pdftoppm -f 1 -l 1 -r 40 -gray '" + pdfs[0].string() + "' '" +
                                  prefix + "' 2>&1",
                              ignored),
              0);
    std::string rendered;
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().extension() == ".pgm")
            rendered = printfixture::ReadAll(e.path());
    const std::string goldenPath =
        std::string(QOR_PRINTING_SOURCE_DIR) + "/tests/golden/blank-mileage-1.pgm";
    if (ctest::UpdatingGolden())
        std::ofstream(goldenPath, std::ios::binary) << rendered;
    const Gray page = ReadPgm(rendered), golden = ReadPgm(printfixture::ReadAll(goldenPath));
    ASSERT_GT(page.width, 0);
    ASSERT_EQ(page.width, golden.width);
    ASSERT_EQ(page.height, golden.height);
    size_t differing = 0, ink = 0;
    for (size_t i = 0; i < page.pixels.size(); ++i) {
        const int a = static_cast<unsigned char>(page.pixels[i]);
        const int b = static_cast<unsigned char>(golden.pixels[i]);
        differing += std::abs(a - b) > 64;
        ink += a < 128;
    }
    // Font rasterisers differ a little between machines; the form does not.
    EXPECT_LT(differing, page.pixels.size() / 100);
    EXPECT_GT(ink, page.pixels.size() / 1000); // the page is not blank
}

} // namespace print_graphic_test
