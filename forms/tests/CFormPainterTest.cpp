/*
 * Checks how a form's records and the module's values are drawn. Each test lists records in a
 * WevBuilder, turns them into bytes and loads these into the fixture's header, then paints and
 * looks at the outcome. Most search the call log of a recording DC for texts, places and colours;
 * the last paints on a bitmap and counts pixels. The drawing resources, the header and the
 * module's fields are shared through the fixture, and the layout must be loaded before it is
 * painted or its records are changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/testing/HolderFixture.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormPainter.h"
#include "forms/tests/WevBuilder.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CRecordingDC.h"

using namespace layout;

namespace c_form_painter_test {

class CFormPainterTest : public HolderFixture {
protected:
    // The 1, 2 and 5 given to AddField return as the third argument of SetText and SetNumber.
    // Their fourth is the number that follows the field in WevBuilder::Field, which is how a value
    // finds its record. Copy 1 here matches their second argument.
    void SetUp() override {
        HolderFixture::SetUp();
        Bind();
        form = module.AddForm("I0QOUSAA", {}, 1);
        name = module.AddField(form, "NAME", 1);
        amount = module.AddField(form, "AMT", 2, 2);
        calc = module.AddField(form, "TOT", 2, 2);
        check = module.AddField(form, "CHK", 5);
        res.Create();
        header.form = form;
        header.copy = 1;
    }
    // A layout that is refused fails with its own error text. The ASSERT leaves only this helper,
    // so the test goes on after it.
    void Load(WevBuilder& b) {
        const std::string bytes = b.Build();
        CString error;
        ASSERT_TRUE(header.layout.Assign(bytes.data(), static_cast<DWORD>(bytes.size()), error))
            << error.GetString();
    }
    // The DC is new on each call, so the log holds this one painting only and a second Paint can
    // be checked for what is absent. The hot spots are built from the loaded header first.
    std::string Paint(RECT update = {0, 0, 800, 600}, int mode = CFormPainter::MODE_NORMAL) {
        CRecordingDC dc;
        CFormPainter painter(res);
        painter.BuildHotSpots(header);
        painter.Paint(&dc, header, &holder, update, mode);
        return dc.Text();
    }
    static bool Has(const std::string& log, const std::string& part) {
        return log.find(part) != std::string::npos;
    }

    CFormDrawRes res;
    FormHeader header;
    WORD form = 0, name = 0, amount = 0, calc = 0, check = 0;
};

TEST_F(CFormPainterTest, PaintsTextsAndValuesFromTheModule) {
    WevBuilder b;
    // Runs advance by the width given with them, not by measured text: 10 + 40 + a tab of 10 puts
    // "here" at 60. The new line adds 16 to y and returns to x 10.
    b.Text(9, {10, 10, 200, 30},
           WevBuilder::Items()
               .Run(0, "Name", 40)
               .Tab(10)
               .Run(1, "here", 30)
               .NewLine(16)
               .Run(0, "x", 5));
    b.Field(TYPE_TEXT_FIELD, 5, {60, 40, 300, 56}, name, 1, 0, 0, 0, 0x08);
    b.Field(TYPE_NUMBER, 12, {60, 60, 300, 76}, amount, 1, 0, 2);
    module.SetText(form, 1, 1, 1, "Harbor Light");
    // The number is held in hundredths, and the field's two decimals turn 41250000 into
    // 412,500.00.
    module.SetNumber(form, 1, 2, 1, 41250000u);
    Load(b);
    const std::string log = Paint();
    // The text's items: blue runs advancing by their widths, a new line.
    EXPECT_TRUE(Has(log, "TextOut 10,10 \"Name \"")) << log;
    EXPECT_TRUE(Has(log, "TextOut 60,10 \"here \"")) << log;
    EXPECT_TRUE(Has(log, "TextOut 10,26 \"x \"")) << log;
    EXPECT_TRUE(Has(log, "#0000FF")) << log;
    // A text value is cut to the field's length and underlined.
    EXPECT_TRUE(Has(log, "\"Harbo \"")) << log;
    EXPECT_TRUE(Has(log, "LineTo 60,56 300,56")) << log;
    EXPECT_TRUE(Has(log, "\"412,500.00 \"")) << log;
}

TEST_F(CFormPainterTest, ValueColoursFollowTheDisplayClass) {
    WevBuilder b;
    const WORD plain = b.Field(TYPE_NUMBER, 12, {60, 60, 300, 76}, amount, 1, 0, 2);
    const WORD calculated =
        b.Field(TYPE_NUMBER, 12, {60, 80, 300, 96}, calc, 2, ATTR_CALCULATED, 2);
    const WORD prot = b.Field(TYPE_TEXT_FIELD, 12, {60, 100, 300, 116}, name, 1, ATTR_PROTECTED);
    Load(b);
    const FormLayout& l = header.layout;
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, plain, 0, 0), 1);
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, plain, FIELD_RESTRICTED, 0), 5);
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, calculated, 0, 0), 4);
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, calculated, FIELD_OVERRIDDEN, 0), 3);
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, prot, 0, 0), 5);
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, plain, 0, CFormPainter::MODE_CLEAR_MARK), 2);
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, plain, 0, CFormPainter::MODE_ERASE_MARKED), 1);
    // The mark is a bit in the record's first word, so it is added with OR to keep the others.
    // MODE_ERASE_MARKED gives class 2 only to records that carry it, and l refers to the same
    // layout, so it sees the change.
    header.layout.SetWord(plain, static_cast<WORD>(header.layout.Word(plain) | kRefreshMark));
    EXPECT_EQ(CFormPainter::GetDisplayClass(l, plain, 0, CFormPainter::MODE_ERASE_MARKED), 2);

    module.SetNumber(form, 1, 2, 2, 500);
    const std::string log = Paint();
    EXPECT_TRUE(Has(log, "\"5.00 \"")) << log;
    EXPECT_TRUE(Has(log, "#008000")) << log; // calculated: green
}

TEST_F(CFormPainterTest, ShapesAreasAndChecks) {
    WevBuilder b;
    // For a box the low half of the second argument picks the pen and the high half the inside: 0
    // leaves it open, 1 hatches it. For an area 0 means the hatch, and a colour is one less than
    // the number: 3 gives colour 2.
    b.Shape(TYPE_BOX, 0x10, {10, 10, 50, 30});  // hatched box, pen 0
    b.Shape(TYPE_BOX, 0x02, {10, 40, 50, 60});  // outlined only, pen 2
    b.Shape(TYPE_BOX, 0xa0, {10, 70, 50, 90});  // fill colour 8: blue
    b.Shape(TYPE_AREA, 0x00, {60, 10, 90, 30}); // hatch on silver
    b.Shape(TYPE_AREA, 0x03, {60, 40, 90, 60}); // colour 2: black
    b.Shape(TYPE_RULE, 0x03, {0, 100, 400, 100});
    b.Shape(TYPE_ELLIPSE, 0x00, {100, 10, 120, 30});
    b.Field(TYPE_CHECK, 1, {200, 10, 214, 24}, check, 1);
    module.SetNumber(form, 1, 5, 1, 1);
    Load(b);
    const std::string log = Paint();
    // Rectangle leaves out its right and bottom edge, so boxes are drawn one further, to 51,31, to
    // cover their stored corner. Areas and ellipses pass their corners on unchanged.
    EXPECT_TRUE(Has(log, "Rectangle 10,10,51,31")) << log;
    EXPECT_TRUE(Has(log, "Rectangle 10,40,51,61")) << log;
    EXPECT_TRUE(Has(log, "Rectangle 10,70,51,91")) << log;
    EXPECT_TRUE(Has(log, "FillRect 60,10,90,30")) << log;
    EXPECT_TRUE(Has(log, "FillRect 60,40,90,60")) << log;
    EXPECT_TRUE(Has(log, "LineTo 0,100 400,100")) << log;
    EXPECT_TRUE(Has(log, "Ellipse 100,10,120,30")) << log;
    // The mark is drawn in the field's box narrowed by 2 on the left and right: 200 to 214 becomes
    // 202 to 212.
    EXPECT_TRUE(Has(log, "DrawText 202,10,212,24 \"\\xA2\"")) << log;
}

TEST_F(CFormPainterTest, OnlyRecordsNearTheUpdateAreaAndNotBeingEditedArePainted) {
    WevBuilder b(600, 2000);
    b.Text(0, {10, 10, 100, 30}, WevBuilder::Items().Run(0, "top", 20));
    b.Text(0, {10, 1500, 100, 1530}, WevBuilder::Items().Run(0, "bottom", 20));
    const WORD hidden = b.Text(0, {10, 40, 100, 60}, WevBuilder::Items().Run(0, "hidden", 20));
    // The page is 2000 high, so this record lies below it. Scrolled by 2000 it would land at y
    // 100, inside the update area, and must still stay out.
    b.Text(0, {10, 2100, 100, 2130}, WevBuilder::Items().Run(0, "offpage", 20));
    Load(b);
    // The bit for a record being edited is set after loading, and painting then passes the record
    // over although it lies in the update area.
    header.layout.SetWord(hidden, static_cast<WORD>(header.layout.Word(hidden) | kBeingEdited));
    std::string log = Paint({0, 0, 600, 400});
    EXPECT_TRUE(Has(log, "\"top \"")) << log;
    EXPECT_FALSE(Has(log, "bottom")) << log;
    EXPECT_FALSE(Has(log, "hidden")) << log;
    header.scrollY = 1400;
    log = Paint({0, 0, 600, 400});
    // The place on the screen is the record's y less the scroll: 1500 - 1400 = 100.
    EXPECT_TRUE(Has(log, "TextOut 10,100 \"bottom \"")) << log;
    EXPECT_FALSE(Has(log, "top")) << log;
    header.scrollY = 2000;
    log = Paint({0, 0, 600, 400});
    EXPECT_FALSE(Has(log, "offpage")) << log;
}

TEST_F(CFormPainterTest, EmptyOrUnknownFontsAndPensDoNotStopThePainting) {
    WevBuilder b;
    // Each odd font or pen is followed by the next record, and the checks run down to the last
    // one, so painting that broke off at any of them would show.
    b.Text(0, {10, 10, 100, 30}, WevBuilder::Items().Run(31, "odd", 20).Run(2, "empty", 20));
    b.Shape(TYPE_RULE, 0x0f, {0, 50, 100, 50});
    b.Field(TYPE_TEXT_FIELD, 20, {60, 60, 300, 76}, name, 1, 0, 0, 23);
    module.SetText(form, 1, 1, 1, "value");
    Load(b);
    const std::string log = Paint();
    EXPECT_TRUE(Has(log, "\"odd \"")) << log;
    EXPECT_TRUE(Has(log, "\"empty \"")) << log;
    EXPECT_TRUE(Has(log, "LineTo 0,50 100,50")) << log;
    EXPECT_TRUE(Has(log, "\"value \"")) << log;
}

// A white 32-bit memory page to paint on and read back.
struct PixelPage {
    CDC dc;
    CBitmap bm;
    CBitmap* old = nullptr;
    // The page is filled with white first, because a bitmap created without bits has no defined
    // contents to count against.
    PixelPage(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bm.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bm);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    // A bitmap must not be deleted while it is selected, so the old one goes back before the
    // members are destroyed; bm then goes before dc.
    ~PixelPage() { dc.SelectObject(old); }
    // How many pixels of the box have the colour.
    int Count(RECT r, COLORREF c) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dc.GetPixel(x, y) == c;
        return n;
    }
};

TEST_F(CFormPainterTest, HatchedAreasLieOnSilverAndFillsTakeTheirColour) {
    WevBuilder b(200, 200);
    b.Shape(TYPE_AREA, 0x00, {0, 0, 40, 40});   // hatch on silver
    b.Shape(TYPE_AREA, 0x09, {50, 0, 90, 40});  // colour 8: blue
    b.Shape(TYPE_BOX, 0x10, {100, 0, 140, 40}); // hatched box
    b.Shape(TYPE_BOX, 0x00, {150, 0, 190, 40}); // outline only
    Load(b);
    PixelPage page(200, 50);
    CFormPainter painter(res);
    painter.Paint(&page.dc, header, &holder, RECT{0, 0, 200, 50});
    const RECT area = {0, 0, 40, 40};
    const int black = page.Count(area, RGB(0, 0, 0));
    const int silver = page.Count(area, RGB(192, 192, 192));
    EXPECT_GT(black, 40);
    EXPECT_GT(silver, 400);
    // The hatch may vary within the loose bounds above, but black and silver together must fill
    // all 1600 pixels, so no white page shows through.
    EXPECT_EQ(black + silver, 1600);
    EXPECT_EQ(page.Count(RECT{50, 0, 90, 40}, RGB(0, 0, 255)), 1600);
    // Starts 2 pixels in and stops short of the right and bottom lines, so the outline does not
    // count as hatch. The same cut leaves 37 by 37 white pixels in the open box.
    const RECT inside = {102, 2, 139, 39};
    EXPECT_GT(page.Count(inside, RGB(0, 0, 0)), 40);
    EXPECT_GT(page.Count(inside, RGB(255, 255, 255)), 400);
    EXPECT_EQ(page.Count(RECT{152, 2, 189, 39}, RGB(255, 255, 255)), 37 * 37);
}

} // namespace c_form_painter_test
