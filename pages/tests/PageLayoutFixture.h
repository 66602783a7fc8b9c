// Pages built line by line and laid out on the recording DC, for the
// screen (96 dpi) or a 300 or 600 dpi printer, with test pictures of known
// sizes and a visited-links list of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tests/ControlsTestUtil.h"
#include "pages/CHTMLPage.h"
#include "platform/core/CStringList.h"
#include "platform/gdi/CRecordingDC.h"

class PageLayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Pictures by size: a 40 x 30 block, a 100 x 60 picture, a 10 x 10
        // dot and a 40 x 1100 strip taller than a printed page.
        AddPicture("T_BLOCK", 40, 30);
        AddPicture("T_WIDE", 100, 60);
        AddPicture("T_DOT", 10, 10);
        AddPicture("T_TALL", 40, 1100);
        AddPicture("T_HUGE", 2000, 20);
        m_pictures.Register();
        page.SetBitmapLibrary(&m_library);
        page.SetVisitedLinks(&visited);
    }

    void AddPicture(const std::string& name, int w, int h) {
        m_pictures.Add(name, ctltest::PackedDib(w, h, {RGB(255, 0, 255), RGB(0, 0, 200)},
                                                [](int x, int y) { return (x + y) % 2; }));
    }

    // The page made of `body` inside <HTML><BODY>.
    void SetBody(const std::string& body) {
        page.Clear();
        page.SetBitmapLibrary(&m_library);
        page.SetVisitedLinks(&visited);
        page.AppendLine("<HTML><BODY>");
        page.AppendLine(body.c_str());
        page.AppendLine("</BODY></HTML>");
    }

    BOOL LayoutScreen(int width = 400) {
        return page.Layout(&screen, 0, 0, width, 600, FALSE, FALSE);
    }

    static void MakePrinter(CRecordingDC& dc, int dpi) {
        CRecordingDC::MakePrinter(dc, dpi, dpi * 17 / 2, dpi * 11, dpi / 4);
    }

    // Text of each screen item, in order.
    std::vector<std::string> Texts(BOOL printing = FALSE) const {
        std::vector<std::string> out;
        for (const HTMLTextItem& item : page.GetTextItems(printing))
            out.emplace_back(item.text, static_cast<size_t>(item.length));
        return out;
    }

    CHTMLPage page;
    CStringList visited;
    CRecordingDC screen{800, 600};

private:
    ctltest::Pictures m_pictures;
    ctltest::ProgramLibrary m_library;
};
