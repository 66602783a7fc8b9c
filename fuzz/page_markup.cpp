// Feeds arbitrary bytes to the page reader as a help-file entry's text: the
// lines are cut, joined and expanded, every tag and entity is read, and the
// word search and highlighting run over the result.  The page is then laid
// out for the screen and a printer, paginated and printed, and exported as
// text and RTF into memory.  Nothing may read past the text or overflow the
// font and list stacks, and every output stays bounded by the input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pages/CHTMLPage.h"
#include "pages/HTMLFontStack.h"
#include "pages/HTMLFontWord.h"
#include "pages/HTMLListStack.h"
#include "pages/HTMLMarkup.h"
#include "pages/MarkupLines.h"
#include "platform/gdi/CRecordingDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CHTMLPage page;
    SplitMarkupEntry(reinterpret_cast<const char*>(data), size,
                     [&](CString& line) { page.AppendLine(line); });

    const std::string text = page.GetText();
    HTMLFontStack fonts(kHTMLDefaultFontWord);
    HTMLListStack lists;
    lists.Reset();
    for (size_t i = 0; i < text.size(); ++i) {
        const char* p = text.c_str() + i;
        char character;
        if (*p == '&') {
            ReadHTMLEntity(p, character);
            continue;
        }
        if (*p != '<')
            continue;
        switch (ClassifyBodyTag(p)) {
        case HTMLTag::Font:
            fonts.Push(ApplyFontTag(fonts.GetTop(), p, FALSE));
            break;
        case HTMLTag::BaseFont:
            fonts.SetBase(ApplyFontTag(fonts.GetBase(), p, TRUE));
            break;
        case HTMLTag::EndFont:
            fonts.Pop();
            break;
        case HTMLTag::BulletList:
            lists.Push(HTML_LIST_BULLET);
            break;
        case HTMLTag::NumberedList:
            lists.Push(HTMLListStack::OrderedType(GetHTMLAttribute(p, "TYPE")));
            break;
        case HTMLTag::DefinitionList:
            lists.Push(HTML_LIST_DEFINITION);
            break;
        case HTMLTag::EndList:
            lists.Pop();
            break;
        case HTMLTag::ListItem:
            lists.NextItem();
            break;
        case HTMLTag::Anchor:
        case HTMLTag::Popup:
            GetHTMLAttribute(p, "HREF");
            HTMLColorIndexFromName(GetHTMLAttribute(p, "COLOR"));
            break;
        default:
            break;
        }
    }

    CString title;
    page.GetTitle(title);
    // Words taken from the input itself, with and without stars.
    const std::string word = size > 4 ? std::string(reinterpret_cast<const char*>(data), 4) : "tax";
    for (const std::string& w : {word, "*" + word, word + "*", "*" + word + "*"}) {
        page.FindWord(w.c_str());
        page.HighlightWord(w.c_str());
    }

    const size_t length = page.GetLength();
    CRecordingDC screen(640, 480);
    if (page.Layout(&screen, 0, 0, 640, 480, FALSE, FALSE)) {
        screen.Clear();
        page.Paint(&screen, CRect(0, 0, 640, 480), 0, 0);
        page.CountLinks();
        page.HitTestLink(100, 100);
        page.GetPopupHeight("A");
    }
    CRecordingDC printer;
    CRecordingDC::MakePrinter(printer, 300, 2550, 3300, 75);
    if (page.LayoutForPrint(&printer)) {
        const int pages = page.CountPrintPages(&printer);
        // Each page holds at least one line of pixels of the content.
        if (pages < 1 || static_cast<size_t>(pages) > 64 * (length + 1))
            std::abort();
        for (int n = 1; n <= pages && n <= 8; ++n) {
            printer.Clear();
            page.PrintPage(&printer, n);
        }
    }
    std::string out;
    if (page.BuildTextExport(&screen, out) && out.size() > 256 * (length + 1))
        std::abort();
    page.BuildRTFExport(out);
    if (out.size() > 208 + 24 * (length + 1))
        std::abort();
    return 0;
}
