// qorbmp_draw <output.cpp> [<folder>]: draws the bitmap library's pictures,
// each name in a 256-colour ("L256_" + name) and a 16-colour ("L16_" +
// name) variant, and writes the library's resource table (see
// platform/core/ResourceTable.h) as a C++ source.  With a folder it also writes
// each picture there as a BMP file, to look at.  The pixel data goes into
// string literals, which compile far faster than lists of numbers.  The pictures are plain shapes
// of our own; what matters to the program is each name, its kind (button strip, tile strip,
// animation, background, picture, mark) and the frame layout that kind implies.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "sample/bitmaps/BitmapPainter.h"

namespace fs = std::filesystem;
using standin::BitmapPainter;

namespace {

constexpr uint32_t kKey = BitmapPainter::kMagenta;

enum class Kind {
    Push9,      // push button, style 1: 9 frames (1, 1, 1, 3, 3)
    Push5,      // push button, style 2: 5 frames (1 each)
    Radio4,     // radio button, style 4: 4 frames (1, 1, 0, 1, 1)
    Radio8,     // radio mark, style 3: 8 frames (1, 1, 0, 3, 3)
    Stage8,     // radio button drawn as a push button, style 3: 8 frames (1, 1, 0, 3, 3)
    Check8,     // check-box mark, style 5: 8 frames (1, 1, 0, 3, 3)
    Spin,       // scroll-bar tiles: two rows of four 16 x 16 tiles
    Animation,  // six frames one above the other
    Background, // tiled behind dialogs and pages
    Picture,    // drawn at its own size, magenta transparent
    Mark,       // a small symbol on magenta
    TestStyle,  // "TEST_STYLE<n>": the frames of picture-button style n, each its own colour
};

struct Spec {
    const char* name;
    Kind kind;
    int width;  // of one frame
    int height; // of one frame
};

const Spec kSpecs[] = {
    // Start page
    {"PRELIMINARY", Kind::Stage8, 96, 64},
    {"STARTING", Kind::Stage8, 96, 64},
    {"OPERATING", Kind::Stage8, 96, 64},
    {"PUZ_ONE_PRE", Kind::Push9, 96, 52},
    {"PUZ_TWO_PRE", Kind::Push9, 96, 52},
    {"PUZ_THREE_PRE", Kind::Push9, 96, 52},
    {"PUZ_FOUR_PRE", Kind::Push9, 96, 52},
    {"PUZ_FIVE_PRE", Kind::Push9, 96, 52},
    {"PUZ_SIX_PRE", Kind::Push9, 96, 52},
    {"PUZ_ONE", Kind::Push9, 96, 52},
    {"PUZ_TWO", Kind::Push9, 96, 52},
    {"PUZ_THREE", Kind::Push9, 96, 52},
    {"PUZ_FOUR", Kind::Push9, 96, 52},
    {"PUZ_FIVE", Kind::Push9, 96, 52},
    {"PUZ_SIX", Kind::Push9, 96, 52},
    {"PUZ_ONE_OPER", Kind::Push9, 96, 52},
    {"PUZ_TWO_OPER", Kind::Push9, 96, 52},
    {"PUZ_THREE_OPER", Kind::Push9, 96, 52},
    {"PUZ_FOUR_OPER", Kind::Push9, 96, 52},
    {"PUZ_FIVE_OPER", Kind::Push9, 96, 52},
    {"PUZ_SIX_OPER", Kind::Push9, 96, 52},
    {"PUZZLE_SEARCH", Kind::Push9, 96, 40},
    {"PUZZLE_BOOKMARK", Kind::Push9, 96, 40},
    {"PUZ_TODO", Kind::Push9, 96, 40},
    {"PUZ_PAPERWORK", Kind::Push9, 96, 40},
    {"PUZ_CHECK", Kind::Push9, 96, 40},
    {"PUZ_ONLINE", Kind::Push9, 96, 40},
    {"PUZ_BCKG", Kind::Background, 64, 64},
    {"PUZ_OVAL", Kind::Picture, 180, 72},
    {"PUZZLE_TITLE", Kind::Picture, 300, 48},
    {"START", Kind::Picture, 120, 48},
    {"SPLASH", Kind::Picture, 240, 150},
    {"CREDITS", Kind::Picture, 412, 300},
    // Forms list, form view and notes
    {"FORMSLIST_OPEN", Kind::Push9, 88, 26},
    {"FORMSLIST_NEW", Kind::Push9, 88, 26},
    {"FORMSLIST_COPY", Kind::Picture, 88, 26},
    {"FORMSLIST_DELETE", Kind::Push9, 88, 26},
    {"FORMSLIST_HELP", Kind::Push9, 88, 26},
    {"FORMSLIST_JUMPTO", Kind::Push9, 88, 26},
    {"FORMSLIST_CLOSE", Kind::Push9, 88, 26},
    {"FORMSLIST_FORM", Kind::Picture, 110, 140},
    {"FORMSLIST_SHADOW1", Kind::Picture, 110, 8},
    {"FORMSLIST_SHADOW2", Kind::Picture, 8, 140},
    {"FORMSLIST_STEPONE", Kind::Picture, 120, 32},
    {"FORMSLIST_STEPTWO", Kind::Picture, 120, 32},
    {"FORMLIST_BCKG", Kind::Background, 64, 64},
    {"FORM_BCKG", Kind::Background, 64, 64},
    {"FORMS_NEW", Kind::Push9, 31, 30},
    {"FORMS_BACK", Kind::Push9, 31, 30},
    {"FORMS_NEXT", Kind::Push9, 31, 30},
    {"FORMS_PRINT", Kind::Push9, 31, 30},
    {"FORMS_NOTE", Kind::Push9, 31, 30},
    {"FORMS_BKPR", Kind::Push9, 31, 30},
    {"FORMS_GET", Kind::Push9, 31, 30},
    {"FORMS_HELP", Kind::Push9, 31, 30},
    {"FORMS_CLOSE", Kind::Push9, 31, 30},
    {"OK", Kind::Push9, 72, 24},
    {"CANCEL", Kind::Push9, 72, 24},
    {"NOTE_BCKG", Kind::Background, 402, 301},
    {"NOTE_TITLE", Kind::Picture, 200, 32},
    {"NOTE_TOPLINE", Kind::Picture, 300, 4},
    {"NOTE_BOTLINE", Kind::Picture, 300, 4},
    // Pages, search and bookmarks
    {"HTML_SEARCH", Kind::Push9, 88, 26},
    {"HTML_PRINT", Kind::Push9, 88, 26},
    {"HTML_PREV", Kind::Push9, 88, 26},
    {"HTML_CLOSE", Kind::Push9, 88, 26},
    {"BOOKMARK", Kind::Push9, 88, 26},
    {"BOOKMARK_ATTACH", Kind::Push9, 88, 26},
    {"PLAN_EXPORT", Kind::Push9, 88, 26},
    {"HTML_BCKG", Kind::Background, 64, 64},
    {"SPIN", Kind::Spin, 16, 16},
    {"POPUP_TIP", Kind::Picture, 360, 120},
    {"PAGE_LOGO", Kind::Picture, 120, 60},
    {"PAGE_SHOP", Kind::Picture, 160, 100},
    {"PAGE_CHART", Kind::Picture, 180, 120},
    {"PAGE_DOT", Kind::Mark, 12, 12},
    {"PAGE_WATERMARK", Kind::Background, 160, 120},
    {"PAGE_TALL", Kind::Picture, 40, 1100},
    {"SEARCH_BEGIN", Kind::Push9, 88, 26},
    {"SEARCH_JUMPTO", Kind::Push9, 88, 26},
    {"SEARCH_CANCEL", Kind::Push9, 88, 26},
    {"SEARCH_SAVE", Kind::Push9, 88, 26},
    {"SEARCH_OPEN", Kind::Push9, 88, 26},
    {"SEARCH_STOP", Kind::Push9, 88, 26},
    {"SEARCH_DELETE", Kind::Push9, 88, 26},
    {"SEARCH_OK", Kind::Push9, 72, 24},
    {"SEARCH_CANCEL2", Kind::Push9, 72, 24},
    {"CLOSE_X", Kind::Push9, 24, 24},
    {"SEARCH_DIVIDER", Kind::Picture, 400, 4},
    {"SEARCH_RESULTS", Kind::Picture, 160, 24},
    {"SEARCH_FOR", Kind::Picture, 120, 24},
    {"SEARCH_TITLE", Kind::Picture, 260, 40},
    {"ANIMATE_SEARCH", Kind::Animation, 32, 32},
    {"ANIMATE_PRINT", Kind::Animation, 32, 32},
    {"CHECKMARK", Kind::Mark, 16, 16},
    {"BOOKMRK_ARROW", Kind::Mark, 16, 16},
    {"BKMRK_BCKG", Kind::Background, 64, 64},
    {"BKMRK_TITLE", Kind::Picture, 260, 40},
    {"BKMRK_JUMPTO", Kind::Push9, 88, 26},
    {"BKMRK_DELETE", Kind::Push9, 88, 26},
    {"BKMRK_CANCEL", Kind::Push9, 88, 26},
    // Interviews
    {"INTV_NEXT", Kind::Push9, 88, 26},
    {"INTV_BACK", Kind::Push9, 88, 26},
    {"INTV_DONE", Kind::Push9, 88, 26},
    {"INTV_CLOSE", Kind::Push9, 88, 26},
    {"INTV_PREVIEW", Kind::Push9, 88, 26},
    {"INTV_NAVIGATOR", Kind::Push9, 88, 26},
    {"BUSPLAN_NAVIG", Kind::Push9, 88, 26},
    {"INTV_TURN", Kind::Picture, 48, 48},
    {"INTV_BCKG", Kind::Background, 64, 64},
    {"INTV_TIP_BCKG", Kind::Background, 64, 64},
    {"INTV_QUEST_BCKG", Kind::Background, 64, 64},
    {"BUSPLAN_ENTRY", Kind::Background, 64, 64},
    {"INTV_TIP_SYMBOL", Kind::Mark, 32, 32},
    {"INTV_QUEST_SYMBOL", Kind::Mark, 32, 32},
    {"INTV_ANSW_SYMBOL", Kind::Mark, 32, 32},
    {"BUSPLAN_INSTR", Kind::Mark, 32, 32},
    {"INTV_PUZZLE", Kind::Picture, 120, 120},
    {"BUSPLAN_PICTURE", Kind::Picture, 120, 120},
    {"RADIO", Kind::Radio8, 16, 16},
    {"CHECK", Kind::Check8, 16, 16},
    {"POPUP_START", Kind::Push9, 88, 26},
    {"POPUP_UNDEC", Kind::Push9, 88, 26},
    {"POPUP_RESUME", Kind::Push9, 88, 26},
    {"POPUP_BCKG", Kind::Background, 64, 64},
    {"NAVIGATOR_CANCEL", Kind::Push9, 88, 26},
    {"NAVIGATOR_JUMPTO", Kind::Push9, 88, 26},
    {"NAVIGATOR_TITLE", Kind::Picture, 260, 30},
    {"NAVIGATOR_BANNER", Kind::Picture, 300, 48},
    {"NAVIGATOR_BCKG", Kind::Background, 448, 352},
    {"INTPRT_CLOSE", Kind::Push9, 88, 26},
    {"INTPRT_PRINT", Kind::Push9, 88, 26},
    {"INTPRT_PREVIEW", Kind::Push9, 88, 26},
    {"INTPRT_RETURN", Kind::Push9, 88, 26},
    {"INTPRT_TODO", Kind::Push9, 88, 26},
    {"INTPRT_BOX", Kind::Picture, 200, 120},
    {"INTPRT_BANNER", Kind::Picture, 300, 48},
    {"INTPRT_INSTRUCT", Kind::Picture, 200, 60},
    // To-do list
    {"TODO_ADD", Kind::Push5, 72, 24},
    {"TODO_PRINT", Kind::Push5, 72, 24},
    {"TODO_DEL", Kind::Push5, 72, 24},
    {"TODO_NOW", Kind::Push5, 72, 24},
    {"TODO_DON", Kind::Push5, 72, 24},
    {"TODO_CLOSE", Kind::Push5, 72, 24},
    {"TODO_OPTIONS", Kind::Push5, 72, 24},
    {"TODO_NOTE", Kind::Push5, 72, 24},
    {"TODO_NOTCOMP", Kind::Push5, 72, 24},
    {"TODO_NEXT", Kind::Push5, 72, 24},
    {"TODO_DONE", Kind::Push5, 72, 24},
    {"TODO_BACK", Kind::Push5, 72, 24},
    {"OPT5", Kind::Push5, 72, 24},
    {"HELP_MARK", Kind::Push5, 24, 24},
    {"TODO_OPT_SORT1", Kind::Radio4, 20, 20},
    {"TODO_OPT_SORT2", Kind::Radio4, 20, 20},
    {"TODO_OPT_SORT3", Kind::Radio4, 20, 20},
    {"TODO_BCK", Kind::Background, 64, 64},
    {"TODO_LST", Kind::Background, 64, 64},
    {"TODO_ARW", Kind::Mark, 16, 16},
    {"TODO_BUL", Kind::Mark, 12, 12},
    {"TODO_BULNOTE", Kind::Mark, 12, 12},
    {"TODO_ASC", Kind::Mark, 12, 12},
    {"TODO_DESC", Kind::Mark, 12, 12},
    {"OPT1", Kind::Background, 64, 64},
    {"OPT2", Kind::Picture, 120, 40},
    {"OPT3", Kind::Picture, 80, 80},
    {"OPT4", Kind::Picture, 200, 8},
    {"TODO_OPT_PG2ASC", Kind::Mark, 24, 24},
    {"TODO_OPT_PG2DES", Kind::Mark, 24, 24},
    {"TODO_OPT3_EXBMP", Kind::Picture, 160, 60},
    // Test strips, one per picture-button style
    {"TEST_STYLE1", Kind::TestStyle, 48, 24},
    {"TEST_STYLE2", Kind::TestStyle, 48, 24},
    {"TEST_STYLE3", Kind::TestStyle, 48, 24},
    {"TEST_STYLE4", Kind::TestStyle, 48, 24},
    {"TEST_STYLE5", Kind::TestStyle, 48, 24},
    {"TEST_STYLE6", Kind::TestStyle, 48, 24},
    {"TEST_STYLE7", Kind::TestStyle, 48, 24},
};

// Frames per slot (disabled, normal, focused, hover, down) of each
// picture-button style.
constexpr int kStyleFrames[7][5] = {
    {1, 1, 1, 3, 3}, {1, 1, 1, 1, 1}, {1, 1, 0, 3, 3}, {1, 1, 0, 1, 1},
    {1, 1, 0, 3, 3}, {1, 1, 0, 1, 1}, {0, 1, 1, 1, 1},
};

// Frame i (from 0) of every test strip has this colour.
uint32_t TestFrameColour(int i) {
    static const uint32_t kColours[] = {0xC04040, 0x40A040, 0x4060C0, 0xC0A030, 0x30A0A0,
                                        0xA040A0, 0x806040, 0x408080, 0x6040A0};
    return kColours[i % 9];
}

// One base colour per name, so that neighbouring buttons differ.
uint32_t BaseColour(const std::string& name) {
    static const uint32_t kColours[] = {0x2F6DB5, 0x3C8D5A, 0xB5652F, 0x7A4FA8,
                                        0x2F8FA0, 0xA83F4F, 0x8A7A2F, 0x4F5FA8};
    unsigned h = 0;
    for (char c : name)
        h = h * 31 + static_cast<unsigned char>(c);
    return kColours[h % (sizeof kColours / sizeof kColours[0])];
}

// The word a button's picture carries: the program draws no caption on its
// push buttons, so the picture is all the user reads.  The form bar's small
// buttons carry a symbol over a word in the small face; the help mark and
// the close cross carry only their sign.
struct Word {
    const char* name;
    const char* word;
};
const Word kWords[] = {
    {"PRELIMINARY", "PRELIMINARY"},
    {"STARTING", "STARTING"},
    {"OPERATING", "OPERATING"},
    // The pieces name the page or interview they open.
    {"PUZ_ONE_PRE", "OWNING"},
    {"PUZ_TWO_PRE", "YOUR IDEA"},
    {"PUZ_THREE_PRE", "COSTS"},
    {"PUZ_FOUR_PRE", "SURVEY"},
    {"PUZ_SIX_PRE", "TRAITS"},
    {"PUZ_ONE", "BUSINESS"},
    {"PUZ_TWO", "MARKETING"},
    {"PUZ_THREE", "CASH FLOW"},
    {"PUZ_FOUR", "INTERVIEW"},
    {"PUZ_FIVE", "CONTACTS"},
    {"PUZ_SIX", "REGISTER"},
    {"PUZ_ONE_OPER", "LEGAL"},
    {"PUZ_TWO_OPER", "TAXES"},
    {"PUZ_THREE_OPER", "ACCOUNTING"},
    {"PUZ_FOUR_OPER", "EMPLOYEES"},
    {"PUZ_FIVE_OPER", "OTHER"},
    {"PUZ_SIX_OPER", "COMPANY"},
    {"PUZZLE_SEARCH", "SEARCH"},
    {"PUZZLE_BOOKMARK", "BOOKMARKS"},
    {"PUZ_TODO", "TO DO"},
    {"PUZ_PAPERWORK", "PAPERWORK"},
    {"PUZ_CHECK", "CHECKLISTS"},
    {"PUZ_ONLINE", "ONLINE"},
    {"OK", "OK"},
    {"CANCEL", "CANCEL"},
    {"FORMSLIST_OPEN", "OPEN"},
    {"FORMSLIST_NEW", "NEW"},
    {"FORMSLIST_COPY", "COPIES"},
    {"FORMSLIST_DELETE", "DELETE"},
    {"FORMSLIST_HELP", "HELP"},
    {"FORMSLIST_JUMPTO", "OPEN FORM"},
    {"FORMSLIST_CLOSE", "CLOSE"},
    {"HTML_SEARCH", "SEARCH"},
    {"HTML_PRINT", "PRINT"},
    {"HTML_PREV", "BACK"},
    {"HTML_CLOSE", "CLOSE"},
    {"BOOKMARK", "BOOKMARK"},
    // Shown in place of BOOKMARK once the page is bookmarked; it offers to
    // delete the bookmark or list them all.
    {"BOOKMARK_ATTACH", "BOOKMARKED"},
    {"PLAN_EXPORT", "EXPORT"},
    {"SEARCH_BEGIN", "SEARCH"},
    {"SEARCH_JUMPTO", "JUMP TO"},
    {"SEARCH_CANCEL", "CANCEL"},
    {"SEARCH_SAVE", "SAVE"},
    {"SEARCH_OPEN", "OPEN"},
    {"SEARCH_STOP", "STOP"},
    {"SEARCH_DELETE", "DELETE"},
    {"SEARCH_OK", "OK"},
    {"SEARCH_CANCEL2", "CANCEL"},
    {"SEARCH_TITLE", "SEARCH"},
    {"SEARCH_FOR", "SEARCH FOR"},
    {"SEARCH_RESULTS", "RESULTS"},
    {"BKMRK_JUMPTO", "JUMP TO"},
    {"BKMRK_DELETE", "DELETE"},
    {"BKMRK_CANCEL", "CANCEL"},
    {"INTV_NEXT", "NEXT"},
    {"INTV_BACK", "BACK"},
    {"INTV_DONE", "DONE"},
    {"INTV_CLOSE", "CLOSE"},
    {"INTV_PREVIEW", "PREVIEW"},
    {"INTV_NAVIGATOR", "NAVIGATOR"},
    {"BUSPLAN_NAVIG", "NAVIGATOR"},
    {"POPUP_START", "START"},
    {"POPUP_UNDEC", "UNDECIDED"},
    {"POPUP_RESUME", "RESUME"},
    {"NAVIGATOR_CANCEL", "CANCEL"},
    {"NAVIGATOR_JUMPTO", "JUMP TO"},
    {"INTPRT_CLOSE", "CLOSE"},
    {"INTPRT_PRINT", "PRINT"},
    {"INTPRT_PREVIEW", "PREVIEW"},
    {"INTPRT_RETURN", "RETURN"},
    {"INTPRT_TODO", "TO DO"},
    {"TODO_ADD", "ADD"},
    {"TODO_PRINT", "PRINT"},
    {"TODO_DEL", "DELETE"},
    {"TODO_NOW", "NOW"},
    {"TODO_DON", "DONE"},
    {"TODO_CLOSE", "CLOSE"},
    {"TODO_OPTIONS", "OPTIONS"},
    {"TODO_NOTE", "NOTE"},
    {"TODO_NOTCOMP", "NOT DONE"},
    {"TODO_NEXT", "NEXT"},
    {"TODO_DONE", "DONE"},
    {"TODO_BACK", "BACK"},
    {"OPT5", "CANCEL"},
    {"FORMS_NEW", "NEW"},
    {"FORMS_BACK", "BACK"},
    {"FORMS_NEXT", "NEXT"},
    {"FORMS_PRINT", "PRINT"},
    {"FORMS_NOTE", "NOTE"},
    {"FORMS_BKPR", "BKPR"},
    {"FORMS_GET", "GET"},
    {"FORMS_HELP", "HELP"},
    {"FORMS_CLOSE", "CLOSE"},
    {"HELP_MARK", "?"},
    // Pictures that say what they stand for.
    {"NOTE_TITLE", "NOTE"},
    {"BKMRK_TITLE", "BOOKMARKS"},
    {"NAVIGATOR_TITLE", "JUMP TO A QUESTION"},
    {"INTV_TURN", "NEXT"},
    // The interview window's marks beside the question, the tip and the
    // answers, and the plan interviews' instruction mark.
    {"INTV_QUEST_SYMBOL", "?"},
    {"INTV_TIP_SYMBOL", "TIP"},
    {"INTV_ANSW_SYMBOL", "YOU"},
    {"BUSPLAN_INSTR", "NOTE"},
};

// Lines of text a larger picture carries, each centred; an empty line is a
// gap.  The interview end page's pictures tell the user what to do next.
struct Lines {
    const char* name;
    const char* lines[4];
};
const Lines kLines[] = {
    {"INTPRT_BANNER", {"INTERVIEW COMPLETE", nullptr}},
    {"INTPRT_INSTRUCT",
     {"PREVIEW OR PRINT THE FORM", "RETURN TO THE QUESTIONS", "OR OPEN YOUR TO DO LIST",
      "CLOSE WHEN YOU ARE DONE"}},
    {"INTPRT_BOX", {"YOUR ANSWERS", "ARE IN THE FORM", nullptr}},
    {"INTV_PUZZLE", {"QUESTIONS", "AND", "ANSWERS", nullptr}},
    {"BUSPLAN_PICTURE", {"YOUR", "PLAN", nullptr}},
    {"NAVIGATOR_BANNER", {"INTERVIEW NAVIGATOR", nullptr}},
    {"PUZZLE_TITLE", {"YOUR BUSINESS", nullptr}},
    // Shown where a piece's hint goes while the pointer rests on none.
    {"PUZ_OVAL", {"POINT TO A PIECE", "TO SEE WHAT", "IT OPENS", nullptr}},
    {"FORMSLIST_STEPONE", {"STEP ONE", "PICK A FORM", nullptr}},
    {"FORMSLIST_STEPTWO", {"STEP TWO", "OPEN OR PRINT", nullptr}},
    {"FORMSLIST_FORM", {"FORMS", nullptr}},
    {"START", {"START HERE", nullptr}},
    {"SPLASH", {"QUORVANE", "", "SMALL BUSINESS", "ADVISER"}},
    {"OPT2", {"TO DO OPTIONS", nullptr}},
    {"TODO_OPT3_EXBMP", {"CALL THE BANK", "FILE THE FORMS", "PAY THE RENT", nullptr}},
};

const Lines* LinesOf(const std::string& name) {
    for (const Lines& l : kLines)
        if (name == l.name)
            return &l;
    return nullptr;
}

const char* WordOf(const std::string& name) {
    for (const Word& w : kWords)
        if (name == w.name)
            return w.word;
    return nullptr;
}

// The symbol over a form-bar button's word, centred on (cx, cy).
void Symbol(BitmapPainter& p, const std::string& word, int cx, int cy, uint32_t ink) {
    if (word == "BACK") {
        p.Triangle(cx + 4, cy - 5, cx + 4, cy + 5, cx - 5, cy, ink);
    } else if (word == "NEXT") {
        p.Triangle(cx - 4, cy - 5, cx - 4, cy + 5, cx + 5, cy, ink);
    } else if (word == "NEW") {
        p.FillRect(cx - 5, cy - 1, 11, 3, ink);
        p.FillRect(cx - 1, cy - 5, 3, 11, ink);
    } else if (word == "PRINT") {
        p.FrameRect(cx - 3, cy - 6, 7, 5, ink);
        p.FillRect(cx - 7, cy - 1, 15, 5, ink);
        p.FrameRect(cx - 3, cy + 4, 7, 3, ink);
    } else if (word == "NOTE" || word == "BKPR") {
        p.FrameRect(cx - 5, cy - 6, 11, 13, ink);
        for (int i = 0; i < 3; ++i)
            p.FillRect(cx - 3, cy - 3 + 3 * i, 7, 1, ink);
        if (word == "BKPR")
            p.FillRect(cx, cy - 6, 1, 13, ink);
    } else if (word == "GET") {
        p.FillRect(cx - 1, cy - 6, 3, 6, ink);
        p.Triangle(cx - 5, cy, cx + 5, cy, cx, cy + 6, ink);
    } else if (word == "HELP") {
        p.Text(cx - 4, cy - 6, "?", ink, 2);
    } else if (word == "CLOSE") {
        p.Line(cx - 5, cy - 5, cx + 5, cy + 5, ink, 2);
        p.Line(cx + 5, cy - 5, cx - 5, cy + 5, ink, 2);
    }
}

// One push-button frame: `look` 0 disabled, 1 normal, 2 focused, 3 hover,
// 4 down; `step` 1 to 3 runs the hover and press animations.
void PushFrame(BitmapPainter& p, int y, int w, int h, uint32_t base, int look, int step,
               const char* word) {
    const uint32_t white = 0xFFFFFF, black = 0x000000;
    uint32_t fill = base, border = BitmapPainter::Blend(base, black, 45);
    if (look == 0) {
        fill = 0xC0C0C0;
        border = 0x808080;
    } else if (look == 3) {
        fill = BitmapPainter::Blend(base, white, 12 * step);
    } else if (look == 4) {
        fill = BitmapPainter::Blend(base, black, 12 * step);
    }
    const int r = std::min(6, std::min(w, h) / 4);
    p.RoundRect(0, y, w, h, r, fill, border);
    if (look != 4)
        p.FillRect(r, y + 2, w - 2 * r, 1, BitmapPainter::Blend(fill, white, 40));
    if (look == 2)
        p.RoundRect(3, y + 3, w - 6, h - 6, std::max(0, r - 2), fill, white);
    const uint32_t ink = look == 0 ? 0x808080 : white;
    const uint32_t shadow = BitmapPainter::Blend(fill, black, 60);
    const int shift = look == 4 ? 1 : 0;
    if (word && w <= 32) {
        // The form bar's buttons, the help mark and the close cross: a
        // symbol, and under it the word in the small face when it is one.
        const bool sign = word[1] == '\0';
        if (sign) {
            // A sign alone is drawn at twice the size, to be read at a glance.
            const int x = (w - 2 * BitmapPainter::TextWidth(word)) / 2 + shift;
            const int ty = y + (h - 2 * BitmapPainter::kTextHeight) / 2 + shift;
            if (look != 0)
                p.Text(x + 1, ty + 1, word, shadow, 2);
            p.Text(x, ty, word, ink, 2);
            return;
        }
        Symbol(p, word, w / 2 + shift, y + 10 + shift, ink);
        const int x = (w - BitmapPainter::SmallTextWidth(word)) / 2 + shift;
        const int ty = y + h - BitmapPainter::kSmallTextHeight - 5 + shift;
        if (look != 0)
            p.SmallText(x + 1, ty + 1, word, shadow);
        p.SmallText(x, ty, word, ink);
        return;
    }
    if (!word && w <= 32) {
        // The close cross.
        const int m = w / 3;
        p.Line(m + shift, y + m + shift, w - 1 - m + shift, y + h - 1 - m + shift, ink, 2);
        p.Line(w - 1 - m + shift, y + m + shift, m + shift, y + h - 1 - m + shift, ink, 2);
        return;
    }
    // A small mark at the left identifies the button among its neighbours,
    // where the word leaves room for it.
    const int d = std::max(4, h / 4);
    const bool mark = !word || d / 2 + 3 + d + 2 + BitmapPainter::TextWidth(word) <= w - 4;
    if (mark)
        p.Ellipse(d / 2 + 3, y + (h - d) / 2, d, d, look == 0 ? 0xA0A0A0 : white,
                  look == 0 ? 0x808080 : border);
    if (word) {
        // Centred in the room right of the mark; a pressed button's word
        // sinks by a pixel, a disabled one's is grey.
        const int left = mark ? d / 2 + 3 + d + 2 : 2;
        const int x = left + std::max(0, (w - 2 - left - BitmapPainter::TextWidth(word)) / 2);
        const int ty = y + (h - BitmapPainter::kTextHeight) / 2;
        if (look != 0)
            p.Text(x + shift + 1, ty + shift + 1, word, shadow);
        p.Text(x + shift, ty + shift, word, ink);
    }
}

std::unique_ptr<BitmapPainter> Draw(const Spec& s) {
    std::unique_ptr<BitmapPainter> out;
    const std::string name = s.name;
    const uint32_t base = BaseColour(name);
    const int w = s.width, h = s.height;
    switch (s.kind) {
    case Kind::Push9:
    case Kind::Push5:
    case Kind::Stage8: {
        const bool stage = s.kind == Kind::Stage8;
        const bool animated = s.kind != Kind::Push5;
        const int frames = stage ? 8 : animated ? 9 : 5;
        out = std::make_unique<BitmapPainter>(w, h * frames, kKey);
        int y = 0;
        auto frame = [&](int look, int step) {
            PushFrame(*out, y, w, h, base, look, step, WordOf(name));
            y += h;
        };
        frame(0, 1);
        frame(1, 1);
        // A radio style has no focused look.
        if (!stage)
            frame(2, 1);
        for (int i = 1; i <= (animated ? 3 : 1); ++i)
            frame(3, animated ? i : 2);
        for (int i = 1; i <= (animated ? 3 : 1); ++i)
            frame(4, animated ? i : 2);
        break;
    }
    case Kind::Radio4:
    case Kind::Radio8:
    case Kind::Check8: {
        const bool animated = s.kind != Kind::Radio4;
        const bool round = s.kind != Kind::Check8;
        const int frames = animated ? 8 : 4;
        out = std::make_unique<BitmapPainter>(w, h * frames, kKey);
        int y = 0;
        // look: 0 disabled, 1 normal, 3 hover, 4 checked (slot 3 has none)
        auto frame = [&](int look, int step) {
            const uint32_t fill = look == 0   ? 0xD0D0D0
                                  : look == 3 ? BitmapPainter::Blend(0xFFFFFF, base, 10 * step)
                                              : 0xFFFFFF;
            const uint32_t border = look == 0 ? 0x808080 : 0x303030;
            if (round)
                out->Ellipse(0, y, w, h, fill, border);
            else
                out->RoundRect(0, y, w, h, 2, fill, border);
            if (look == 4) {
                const uint32_t ink = BitmapPainter::Blend(base, 0x000000, 10 * (3 - step));
                const int m = w / 2 - step - 1;
                if (round)
                    out->Ellipse(w / 2 - m / 2 - 1, y + h / 2 - m / 2 - 1, m + 2, m + 2, ink, ink);
                else {
                    out->Line(3, y + h / 2, w / 2 - 1, y + h - 4, ink, 2);
                    out->Line(w / 2 - 1, y + h - 4, w - 4, y + 3 + (3 - step), ink, 2);
                }
            }
            y += h;
        };
        frame(0, 1);
        frame(1, 1);
        for (int i = 1; i <= (animated ? 3 : 1); ++i)
            frame(3, animated ? i : 2);
        for (int i = 1; i <= (animated ? 3 : 1); ++i)
            frame(4, animated ? i : 3);
        break;
    }
    case Kind::TestStyle: {
        // Each frame is filled with its own colour and carries its number
        // (from 1) as a row of white dots; a magenta corner shows through.
        const int style = name.back() - '0';
        int frames = 0;
        for (int slot = 0; slot < 5; ++slot)
            frames += kStyleFrames[style - 1][slot];
        out = std::make_unique<BitmapPainter>(w, h * frames, kKey);
        for (int f = 0; f < frames; ++f) {
            const int y = f * h;
            out->FillRect(0, y, w, h, TestFrameColour(f));
            out->FillRect(0, y, 6, 6, kKey);
            for (int dot = 0; dot <= f; ++dot)
                out->FillRect(8 + dot * 4, y + h - 6, 2, 2, 0xFFFFFF);
        }
        break;
    }
    case Kind::Spin: {
        // Row 1: track, up pressed, up disabled, up normal; row 2: thumb,
        // down pressed, down disabled, down normal.
        out = std::make_unique<BitmapPainter>(4 * w, 2 * h, 0xC0C0C0);
        out->FillRect(0, 0, w, h, 0xE0E0E0);
        out->FillRect(w / 2 - 1, 0, 2, h, 0xB0B0B0);
        out->RoundRect(1, h + 1, w - 2, h - 2, 3, base, 0x303030);
        for (int row = 0; row < 2; ++row)
            for (int i = 1; i <= 3; ++i) {
                const int x = i * w, y = row * h;
                const uint32_t face = i == 1 ? 0x909090 : 0xD4D4D4;
                const uint32_t ink = i == 2 ? 0x909090 : 0x202020;
                out->FillRect(x, y, w, h, face);
                out->FrameRect(x, y, w, h, 0x606060);
                if (row == 0)
                    out->Triangle(x + 4, y + 10, x + 11, y + 10, x + 7, y + 5, ink);
                else
                    out->Triangle(x + 4, y + 6, x + 11, y + 6, x + 7, y + 11, ink);
            }
        break;
    }
    case Kind::Animation: {
        out = std::make_unique<BitmapPainter>(w, h * 6, kKey);
        for (int f = 0; f < 6; ++f) {
            const int y = f * h;
            out->Ellipse(2, y + 2, w - 4, h - 4, 0xF0F0F0, 0x404040);
            // A dot going round the dial, one sixth of a turn per frame.
            static const int kDx[6] = {0, 9, 9, 0, -9, -9};
            static const int kDy[6] = {-10, -5, 5, 10, 5, -5};
            out->Ellipse(w / 2 + kDx[f] - 3, y + h / 2 + kDy[f] - 3, 7, 7, base, base);
        }
        break;
    }
    case Kind::Background: {
        const uint32_t light = BitmapPainter::Blend(base, 0xFFFFFF, 85);
        out = std::make_unique<BitmapPainter>(w, h, light);
        const uint32_t line = BitmapPainter::Blend(base, 0xFFFFFF, 70);
        for (int i = 0; i < w; i += 8)
            out->Line(i, 0, i + h - 1, h - 1, line);
        for (int i = 8; i < h; i += 8)
            out->Line(0, i, h - 1 - i, h - 1, line);
        break;
    }
    case Kind::Picture: {
        out = std::make_unique<BitmapPainter>(w, h, kKey);
        if (w < 12 || h < 12) {
            out->Gradient(0, 0, w, h, 0x808080, 0x404040); // a rule or a shadow
            break;
        }
        const uint32_t dark = BitmapPainter::Blend(base, 0x000000, 40);
        if (name == "CREDITS") {
            // The credits dialog draws this opaque at its full size and
            // scrolls the credits page inside (66, 100)-(346, 240): the
            // picture fills every pixel and leaves that window plain white.
            out->FillRect(0, 0, w, h, BitmapPainter::Blend(base, 0xFFFFFF, 80));
            out->FrameRect(0, 0, w, h, dark);
            out->FillRect(1, 1, w - 2, 60, BitmapPainter::Blend(base, 0xFFFFFF, 50));
            const char* title = "CREDITS";
            out->Text((w - BitmapPainter::TextWidth(title)) / 2, 40, title, dark);
            out->FillRect(64, 98, 284, 144, dark);
            out->FillRect(66, 100, 280, 140, 0xFFFFFF);
            break;
        }
        const int r = std::min(10, std::min(w, h) / 5);
        out->RoundRect(0, 0, w, h, r, 0xFFFFFF, dark);
        const Lines* lines = LinesOf(name);
        // The tip bubble is what the program writes a hint into: a thin band
        // and white below it, with no mark or lines of its own under the words.
        const bool writtenOn = name == "POPUP_TIP";
        // A picture with lines of text keeps its band thin, so that the
        // text stands on white.
        out->Gradient(2, 2, w - 4, lines || writtenOn ? 4 : std::max(2, h / 3),
                      BitmapPainter::Blend(base, 0xFFFFFF, 30),
                      BitmapPainter::Blend(base, 0xFFFFFF, 80));
        if (writtenOn)
            break;
        if (lines) {
            int count = 0;
            while (count < 4 && lines->lines[count])
                ++count;
            const int step = BitmapPainter::kTextHeight + 4;
            int ty = (h - count * step + 4) / 2;
            for (int i = 0; i < count; ++i, ty += step)
                out->Text((w - BitmapPainter::TextWidth(lines->lines[i])) / 2, ty, lines->lines[i],
                          dark);
            break;
        }
        const char* word = WordOf(name);
        const int wordLeft = w / 8 + h / 3 + 6;
        if (word && wordLeft + BitmapPainter::TextWidth(word) > w - 4) {
            out->Text((w - BitmapPainter::TextWidth(word)) / 2,
                      (h - BitmapPainter::kTextHeight) / 2, word, dark);
            break;
        }
        out->Ellipse(w / 8, h / 2 - h / 6, h / 3, h / 3, base, base);
        if (word) {
            out->Text(wordLeft, (h - BitmapPainter::kTextHeight) / 2, word, dark);
            break;
        }
        for (int i = 0; i < 3 && h / 2 + i * 6 + 4 < h - 3; ++i)
            out->FillRect(w / 8 + h / 3 + 8, h / 2 + i * 6, w / 2 - i * w / 10, 2,
                          BitmapPainter::Blend(base, 0xFFFFFF, 40));
        break;
    }
    case Kind::Mark: {
        out = std::make_unique<BitmapPainter>(w, h, kKey);
        if (name == "CHECKMARK") {
            out->Line(2, h / 2, w / 2 - 1, h - 3, 0x008000, 2);
            out->Line(w / 2 - 1, h - 3, w - 3, 2, 0x008000, 2);
        } else if (name == "TODO_ASC" || name == "TODO_OPT_PG2ASC") {
            out->Triangle(1, h - 2, w - 2, h - 2, w / 2, 1, 0x202020);
        } else if (name == "TODO_DESC" || name == "TODO_OPT_PG2DES") {
            out->Triangle(1, 1, w - 2, 1, w / 2, h - 2, 0x202020);
        } else if (name == "BOOKMRK_ARROW" || name == "TODO_ARW") {
            out->Triangle(2, 1, 2, h - 2, w - 2, h / 2, 0xC00000);
        } else if (name == "TODO_BULNOTE") {
            out->Ellipse(0, 0, w, h, 0xFFD000, 0x806000);
        } else {
            out->Ellipse(0, 0, w, h, base, BitmapPainter::Blend(base, 0x000000, 40));
            if (const char* word = WordOf(name))
                out->Text((w - BitmapPainter::TextWidth(word)) / 2,
                          (h - BitmapPainter::kTextHeight) / 2, word, 0xFFFFFF);
        }
        break;
    }
    }
    return out;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f.flush());
}

// A C++ string literal of the bytes, split into lines.
void AppendLiteral(std::string& out, const std::vector<uint8_t>& bytes, size_t from) {
    out += "\"";
    size_t column = 0;
    for (size_t i = from; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out += static_cast<char>(b);
            ++column;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", b);
            out += esc;
            column += 4;
        }
        if (column >= 100 && i + 1 < bytes.size()) {
            out += "\"\n    \"";
            column = 0;
        }
    }
    out += "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: qorbmp_draw <output.cpp> [<folder>]\n", stderr);
        return 2;
    }
    std::error_code ec;
    if (argc == 3) {
        fs::remove_all(argv[2], ec);
        fs::create_directories(argv[2], ec);
        if (ec) {
            std::fprintf(stderr, "qorbmp_draw: cannot create %s\n", argv[2]);
            return 1;
        }
    }
    std::string source = "// Generated by qorbmp_draw; do not edit.\n"
                         "#include \"platform/core/ResourceTable.h\"\n\nnamespace {\n";
    std::string table = "const QOR_RESOURCE kEntries[] = {\n";
    // The pictures of one colour depth lie together: a display reads one
    // depth only, and the pages around a picture it reads (which the system
    // maps with it) are then pictures it reads as well.
    std::string depths[2];
    size_t count = 0;
    for (const Spec& s : kSpecs) {
        const std::unique_ptr<BitmapPainter> picture = Draw(s);
        for (const char* prefix : {"L256_", "L16_"}) {
            const std::string name = prefix + std::string(s.name);
            const std::vector<uint8_t> bmp = picture->EncodeBmp(prefix[1] == '2' ? 8 : 4);
            if (argc == 3 && !WriteFile(fs::path(argv[2]) / (name + ".bmp"),
                                        std::string(bmp.begin(), bmp.end()))) {
                std::fprintf(stderr, "qorbmp_draw: cannot write %s\n", name.c_str());
                return 1;
            }
            // The resource holds the DIB: the file without its 14-byte header.
            std::string id = "k";
            id += std::to_string(count++);
            std::string& data = depths[prefix[1] == '2' ? 0 : 1];
            data += "alignas(4) const char " + id + "[] =\n    ";
            AppendLiteral(data, bmp, 14);
            data += ";\n";
            table += "    {\"#2\", \"" + name + "\", reinterpret_cast<const BYTE*>(" + id + "), " +
                     std::to_string(bmp.size() - 14) + "},\n";
        }
    }
    source += depths[0] + depths[1] + table + "};\nconst QOR_RESOURCE_TABLE kTable = {" +
              std::to_string(count) +
              ", kEntries};\n} // namespace\n\n"
              "extern \"C\" __attribute__((visibility(\"default\"))) const QOR_RESOURCE_TABLE* "
              "QorResourceTable() { return &kTable; }\n";
    if (!WriteFile(argv[1], source)) {
        std::fprintf(stderr, "qorbmp_draw: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
