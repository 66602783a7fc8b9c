// The controls in a real window: picture buttons of all seven styles (radio
// groups side by side, check boxes with wrapped captions, two overlapping
// buttons), a framed ground, button controls with a tip, a pop button, a
// pop-up menu, the "Pick" list on the sample QOR.OVL, a toolbar with balloon
// tips over its buttons and over a child control, the bitmap scroll bar,
// calculator controls in currency, percent and number mode with their
// keypad, calendar controls in the four date formats with the month
// pop-down, state controls by code, name and a free list, and mask edits.
// Without a display (or with --headless) a script drives every control on
// the virtual screen and saves what the screen shows after each step.
//
//   controls_demo_controls [--headless] [--screenshot FILE]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CResourceFile.h"
#include "controls/CAnimTimer.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPLibrary.h"
#include "controls/CBitmapScrollBar.h"
#include "controls/CBkgndWnd.h"
#include "controls/CBtnCtrl.h"
#include "controls/CCalculatorControl.h"
#include "controls/CCalendarControl.h"
#include "controls/CFrameWndEx.h"
#include "controls/CMaskEdit.h"
#include "controls/CPickList.h"
#include "controls/CPopBttn.h"
#include "controls/CPopupMenu.h"
#include "controls/CStateControl.h"
#include "controls/CToolBarEx.h"
#include "controls/CalcText.h"
#include "platform/core/Library.h"
#include "platform/core/Resource.h"
#include "platform/demo/DemoSession.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;

namespace {

constexpr UINT kCmdOpen = 32771, kCmdSave = 32772, kCmdPrint = 32773, kFieldId = 1200;
constexpr UINT kMenuButton = 2001, kPickButton = 2002, kTipButton = 2003, kPopButton = 1025;

const char* kDialog159 = "DIALOG 0, 0, 200, 62\n"
                         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
                         "CAPTION \"Pick List\"\n"
                         "FONT 8, \"MS Sans Serif\"\n"
                         "BEGIN\n"
                         "    COMBOBOX 1005, 10, 10, 180, 90, CBS_DROPDOWNLIST | WS_VSCROLL | "
                         "WS_TABSTOP\n"
                         "    DEFPUSHBUTTON \"OK\", IDOK, 44, 40, 50, 14, WS_GROUP\n"
                         "    PUSHBUTTON \"Cancel\", IDCANCEL, 106, 40, 50, 14\n"
                         "END\n";

// The demo's own resources: command strings and the pick-list dialog.
struct Resource {
    const char* type;
    const char* name;
    const char* text;
};
const Resource kResources[] = {
    {"#6", "#32771", "Open a business file\nOpen"},
    {"#6", "#32772", "Save the business file\nSave"},
    {"#6", "#32773", "Print the form"},
    {"#6", "#1200", "Type a form number\nForm number"},
    {"#5", "#159", kDialog159},
};

const QOR_RESOURCE_TABLE* DemoResources() {
    static std::vector<QOR_RESOURCE> entries;
    static QOR_RESOURCE_TABLE table{};
    if (entries.empty()) {
        for (const Resource& r : kResources)
            entries.push_back({r.type, r.name, reinterpret_cast<const BYTE*>(r.text),
                               static_cast<DWORD>(std::strlen(r.text))});
        table = {static_cast<DWORD>(entries.size()), entries.data()};
    }
    return &table;
}

// The page that holds the controls; it reports what they do in its title
// line.
class CControlsPage : public CWnd {
public:
    CControlsPage(CBMPLibrary& library, CAnimTimer& timer, CResourceFile& picks)
        : m_library(library), m_timer(timer), m_picks(picks), m_scroll(library, timer) {
        for (int i = 0; i < 9; ++i)
            m_buttons.push_back(std::make_unique<CBMPButton>(library, timer));
    }

    CString status = "Ready";
    CBitmapScrollBar& Scroll() { return m_scroll; }
    CBMPButton& Button(int i) { return *m_buttons[static_cast<size_t>(i)]; }
    CBtnCtrl m_tipButton, m_menuButton, m_pickButton;
    CPopBttn m_pop;
    CBkgndWnd m_ground;
    CEdit m_pickText;
    CCalculatorControl m_currency, m_percent, m_number;
    CCalendarControl m_dates[4];
    CStateControl m_codes, m_names, m_freeList;
    CMaskEdit m_phone, m_upper;

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        // Overlapping push buttons, a radio group of each radio style side
        // by side, check boxes with captions that wrap.
        Button(0).Create(1, "Push", 10, 10, this, 101, "TEST_STYLE1", TRUE);
        Button(1).Create(2, "Plain", 40, 22, this, 102, "TEST_STYLE2", TRUE);
        Button(2).Create(7, "Seven", 100, 10, this, 107, "TEST_STYLE7", TRUE);
        Button(3).Create(3, "First", 10, 70, this, 103, "RADIO", TRUE);
        Button(4).Create(3, "Second", 10, 95, this, 104, "RADIO", FALSE);
        Button(5).Create(4, "Sort by date", 150, 70, this, 105, "TODO_OPT_SORT1", TRUE);
        Button(6).Create(4, "Sort by name", 150, 95, this, 106, "TODO_OPT_SORT2", FALSE);
        Button(7).Create(5, "A check box whose caption wraps over lines", 10, 130, this, 108,
                         "CHECK", TRUE, 0, 0, 0, 110);
        Button(8).Create(6, "Plain check", 150, 130, this, 109, "TEST_STYLE6", TRUE);
        Button(3).SetCheck(TRUE);
        Button(5).SetCheck(TRUE);
        m_pickText.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(304, 14, 440, 36), this, 301);
        m_pickText.SetWindowText("cash");
        m_pop.Create("v", CRect(444, 14, 466, 36), this, kPopButton);
        m_pop.ShowWindow(SW_SHOW);
        m_ground.Create(CRect(300, 10, 470, 40), this, 300);
        m_ground.ShowWindow(SW_SHOW);
        // The ground lies under the edit and the drop button it frames.
        ::SetWindowPos(m_ground.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_tipButton.Create("Hover me", CRect(300, 60, 400, 90), this, kTipButton);
        m_tipButton.SetTip("A button control shows its tip after a quarter of a second");
        m_tipButton.ShowWindow(SW_SHOW);
        m_menuButton.Create("Menu", CRect(300, 100, 400, 130), this, kMenuButton);
        m_menuButton.ShowWindow(SW_SHOW);
        m_pickButton.Create("Pick", CRect(410, 100, 470, 130), this, kPickButton);
        m_pickButton.ShowWindow(SW_SHOW);
        m_scroll.Create(CRect(500, 10, 516, 200), this, 400);
        m_scroll.SetRange(0, 200, 0);
        m_scroll.SetTrack(TRUE);
        m_scroll.SetNotifyWnd(this);
        // Calculators, calendars, state pickers and mask edits, a row each.
        m_currency.Create(CRect(10, 210, 150, 234), this, 501);
        m_percent.Create(CRect(160, 210, 280, 234), this, 502);
        m_percent.SetFormat(CalcText::kPercent, 2);
        m_percent.SetValue(5);
        m_number.Create(CRect(290, 210, 400, 234), this, 503);
        m_number.SetFormat(2, 3);
        const int formats[4] = {CCalendarControl::kFormatLong, CCalendarControl::kFormatShort,
                                CCalendarControl::kFormatMonthYear,
                                CCalendarControl::kFormatFullYear};
        const int left[5] = {10, 190, 290, 370, 480};
        for (int i = 0; i < 4; ++i) {
            m_dates[i].Create(CRect(left[i], 244, left[i + 1] - 10, 268), this,
                              static_cast<UINT>(511 + i));
            m_dates[i].SetDateFormat(formats[i]);
        }
        m_codes.Create(CRect(10, 278, 80, 302), this, 521);
        m_codes.SetMode(C3DPopdownState::kModeCodes);
        m_names.Create(CRect(90, 278, 250, 302), this, 522);
        m_names.SetMode(C3DPopdownState::kModeNames);
        m_freeList.Create(CRect(260, 278, 400, 302), this, 523);
        m_freeList.SetMode(C3DPopdownState::kModeFreeList);
        for (const char* item : {"Sole proprietor", "Partnership", "S corporation", "C corporation",
                                 "Limited liability company"})
            m_freeList.GetPopdownList().GetList().AddString(item);
        for (CWnd* w : std::initializer_list<CWnd*>{&m_currency, &m_percent, &m_number, &m_codes,
                                                    &m_names, &m_freeList, &m_dates[0], &m_dates[1],
                                                    &m_dates[2], &m_dates[3]})
            w->ShowWindow(SW_SHOW);
        m_phone.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(410, 210, 500, 234), this, 531);
        m_phone.SetMask("999/-9999", TRUE);
        m_upper.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(410, 278, 500, 302), this, 532);
        m_upper.SetMask("UU/-99", TRUE);
        return 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        if (id == kMenuButton) {
            CMenu menu;
            menu.CreatePopupMenu();
            menu.AppendMenu(MF_STRING | MF_GRAYED, 0, "Business file");
            menu.AppendMenu(MF_STRING, kCmdOpen, "Open...");
            menu.AppendMenu(MF_STRING, kCmdSave, "Save");
            menu.AppendMenu(MF_STRING | MF_GRAYED, kCmdPrint, "Print");
            CPopupMenu popup(m_library);
            const UINT chosen =
                popup.Track(0, 300, 132, this, &m_menuButton, menu.GetSafeHmenu(), TRUE);
            status.Format("Menu chose %u", chosen);
            return TRUE;
        }
        if (id == kPickButton || id == kPopButton) {
            char value[64] = {};
            m_pickText.GetWindowText(value, sizeof value);
            const BOOL picked = DoPick(&m_picks, 3, value, sizeof value, id == kPopButton, this);
            if (picked)
                m_pickText.SetWindowText(value);
            status.Format("Pick gave \"%s\"%s", value, picked ? "" : " (nothing chosen)");
            return TRUE;
        }
        if (id == kTipButton) {
            status = "Button control clicked";
            return TRUE;
        }
        // The composites report as one edit under their own ids.
        if (id >= 501 && id <= 532 && HIWORD(wParam) == EN_CHANGE)
            status.Format("Field %u changed", id);
        return CWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_BUTTON_HINT)
            status.Format("Hint %d for button %d", static_cast<int>(lParam),
                          static_cast<int>(wParam));
        if (message == WM_BITMAP_SCROLL)
            status.Format("Scrolled to %d", static_cast<int>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CBMPLibrary& m_library;
    CAnimTimer& m_timer;
    CResourceFile& m_picks;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBitmapScrollBar m_scroll;
};

// The frame drives the animation registry with its timer 9999.
class CDemoControlsFrame : public CFrameWndEx {
public:
    CAnimTimer* timer = nullptr;
    CControlsPage* page = nullptr;

    // Open and Save (the toolbar's first buttons, the pop-up menu's items)
    // report themselves; Print has no handler and stays grey.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (page && (nID == kCmdOpen || nID == kCmdSave)) {
            if (nCode == CN_UPDATE_COMMAND_UI) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                if (!pHandlerInfo)
                    page->status.Format("Command %u", nID);
                return TRUE;
            }
        }
        return CFrameWndEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    void OnTimer(UINT_PTR nIDEvent) override {
        if (!CAnimTimer::TickFor(timer, nIDEvent))
            CFrameWndEx::OnTimer(nIDEvent);
    }
    void PostNcDestroy() override {}
};

struct Demo {
    CDemoControlsFrame* frame;
    CControlsPage* page;
    CToolBarEx* bar;
    CEdit* field;
};

// The toolbar's pictures: the normal look (the second of nine frames) of
// the sample's push buttons that carry the commands' words, side by side on
// the button face.  Null when no strip could be made.
HBITMAP ToolbarStrip(const CBMPLibrary& library, CWnd& wnd, const std::vector<LPCTSTR>& names,
                     CSize image) {
    CClientDC screen(&wnd);
    CDC mem;
    CBitmap strip;
    const int width = image.cx * static_cast<int>(names.size());
    if (!mem.CreateCompatibleDC(&screen) || !strip.CreateCompatibleBitmap(&screen, width, image.cy))
        return nullptr;
    CBitmap* old = mem.SelectObject(&strip);
    const CRect all(0, 0, width, image.cy);
    mem.FillSolidRect(&all, ::GetSysColor(COLOR_BTNFACE));
    for (size_t i = 0; i < names.size(); ++i) {
        CBMPImage picture;
        if (library.LoadBitmap(names[i], picture))
            picture.DrawTransparent(&mem, static_cast<int>(i) * image.cx, 0, image.cx, image.cy, 0,
                                    picture.GetHeight() / 9, RGB(255, 0, 255));
    }
    mem.SelectObject(old);
    return static_cast<HBITMAP>(strip.Detach());
}

// The toolbar buttons that show a picture: something on them besides the
// face and the 3-D edges an empty button has.
int ButtonsWithPictures(CToolBar& bar) {
    int pictured = 0, buttons = 0;
    const COLORREF plain[] = {::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                              ::GetSysColor(COLOR_BTNSHADOW)};
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (bar.GetButtonStyle(i) & TBBS_SEPARATOR)
            continue;
        ++buttons;
        CRect r;
        bar.GetItemRect(i, &r);
        bar.ClientToScreen(&r);
        int other = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x)
                other += std::find(std::begin(plain), std::end(plain), Desktop::Pixel(x, y)) ==
                         std::end(plain);
        pictured += other > r.Width() * r.Height() / 20;
    }
    std::printf("Toolbar buttons with pictures: %d of %d\n", pictured, buttons);
    return pictured;
}

void Tick(int n) {
    for (int i = 0; i < n; ++i) {
        Desktop::Advance(CAnimTimer::kInterval);
        Desktop::PumpUntilIdle();
    }
}

POINT At(const CWnd& w, int x, int y) {
    return Desktop::ScreenPoint(w.m_hWnd, x, y);
}

void Save(const std::string& base, int step, std::vector<std::string>& saved) {
    std::string name = base;
    const size_t dot = name.rfind('.');
    name.insert(dot == std::string::npos ? name.size() : dot, "_" + std::to_string(step));
    if (Desktop::SaveScreenshot(name))
        saved.push_back(name);
}

void ClickAt(const CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    Desktop::Click(r.CenterPoint().x, r.CenterPoint().y);
    Desktop::PumpUntilIdle();
}

std::string TextOf(const CWnd& w) {
    CString text;
    w.GetWindowText(text);
    return text.GetString();
}

// The calculator, its keypad, the calendar, the state picker and the mask
// edits, typed and clicked as a user would.
void PlayPickers(CControlsPage& page, const std::string& screenshot,
                 std::vector<std::string>& saved) {
    // An amount typed and left: regrouped, then written as currency.
    ClickAt(page.m_currency.GetEdit());
    Desktop::Type("1234567");
    Desktop::PumpUntilIdle();
    std::printf("Currency while typing \"%s\"\n", TextOf(page.m_currency.GetEdit()).c_str());
    ClickAt(page.m_phone);
    std::printf("Currency shows \"%s\"\n", TextOf(page.m_currency.GetEdit()).c_str());
    Save(screenshot, 7, saved);
    // A negative amount keeps its sign.
    ClickAt(page.m_currency.GetEdit());
    page.m_currency.GetEdit().SetSel(0, -1);
    Desktop::Key(VK_DELETE);
    Desktop::Type("-12.50");
    ClickAt(page.m_phone);
    std::printf("Currency shows \"%s\", GetValue gives %g\n",
                TextOf(page.m_currency.GetEdit()).c_str(), page.m_currency.GetValue());
    // The keypad: 2 + 3 x 4 = by clicking its keys.
    ClickAt(page.m_currency.GetEdit());
    ClickAt(page.m_currency.GetButton());
    C3DPopdownCalc& pad = page.m_currency.GetKeypad();
    std::printf("Keypad %s\n", pad.IsWindowVisible() ? "open" : "closed");
    for (int id : std::initializer_list<int>{CalcKeypad::kDigit0 + 2, CalcKeypad::kAdd,
                                             CalcKeypad::kDigit0 + 3, CalcKeypad::kMultiply,
                                             CalcKeypad::kDigit0 + 4}) {
        ClickAt(*pad.GetKey(id));
    }
    Save(screenshot, 8, saved);
    ClickAt(*pad.GetKey(CalcKeypad::kEquals));
    std::printf("Keypad %s, the field shows \"%s\"\n", pad.IsWindowVisible() ? "open" : "closed",
                TextOf(page.m_currency.GetEdit()).c_str());
    // The calendar: open it on today and click the 20th.
    CCalendarControl& date = page.m_dates[3];
    ClickAt(date.GetEdit());
    ClickAt(date.GetButton());
    C3DPopdownCalndr& month = date.GetCalendar();
    Save(screenshot, 9, saved);
    const CalendarMonth& m = month.GetMonth();
    CRect cell = month.GetCellRect(m.GetFirstCell() + 19);
    month.ClientToScreen(&cell);
    Desktop::Click(cell.CenterPoint().x, cell.CenterPoint().y);
    Desktop::PumpUntilIdle();
    std::printf("Calendar %s, the field shows \"%s\"\n",
                month.IsWindowVisible() ? "open" : "closed", TextOf(date.GetEdit()).c_str());
    // The state picker completes a code; the free list a longest start.
    ClickAt(page.m_codes.GetEdit());
    Desktop::Type("N");
    Desktop::PumpUntilIdle();
    int start = 0, end = 0;
    page.m_codes.GetEdit().GetSel(start, end);
    std::printf("State shows \"%s\" with %d to %d selected\n",
                TextOf(page.m_codes.GetEdit()).c_str(), start, end);
    ClickAt(page.m_codes.GetButton());
    Save(screenshot, 10, saved);
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    ClickAt(page.m_freeList.GetEdit());
    Desktop::Type("c");
    Desktop::PumpUntilIdle();
    std::printf("Free list shows \"%s\"\n", TextOf(page.m_freeList.GetEdit()).c_str());
    // Mask edits.
    ClickAt(page.m_phone);
    Desktop::Type("555x1234");
    ClickAt(page.m_upper);
    Desktop::Type("AB12");
    Desktop::PumpUntilIdle();
    std::printf("Masks show \"%s\" and \"%s\"\n", TextOf(page.m_phone).c_str(),
                TextOf(page.m_upper).c_str());
    Save(screenshot, 11, saved);
}

// Every control in turn, as a user would try them.
void PlayScript(Demo& d, const std::string& screenshot, std::vector<std::string>& saved) {
    CControlsPage& page = *d.page;
    Desktop::PumpUntilIdle();
    Tick(1);
    // Hover the overlapping push buttons until the hint comes.
    POINT p = At(page.Button(0), 20, 20);
    Desktop::MoveMouse(p.x, p.y);
    Tick(6);
    Save(screenshot, 1, saved);
    // Radios of both styles and the check boxes.
    for (int i : {4, 6, 7, 8}) {
        p = At(page.Button(i), 5, 5);
        Desktop::Click(p.x, p.y);
        Tick(4);
    }
    Save(screenshot, 2, saved);
    // The button control's tip, then a click.
    p = At(page.m_tipButton, 20, 10);
    Desktop::MoveMouse(p.x, p.y);
    Desktop::Advance(300);
    Desktop::PumpUntilIdle();
    Save(screenshot, 3, saved);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    // The pop-up menu: choose "Save".
    platform::DialogDriver::Script({[&] {
        CPopupList& list = CPopupMenu::GetOpen()->GetList();
        CRect r;
        list.GetItemRect(2, &r);
        list.ClientToScreen(&r);
        Desktop::MoveMouse(r.CenterPoint().x, r.CenterPoint().y);
        Desktop::PumpUntilIdle();
        Desktop::SaveScreenshot(screenshot.substr(0, screenshot.rfind('.')) + "_menu.png");
        Desktop::Click(r.CenterPoint().x, r.CenterPoint().y);
    }});
    p = At(page.m_menuButton, 20, 10);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    std::printf("%s\n", static_cast<LPCTSTR>(page.status));
    // "Pick": "cash" is known and written as "Cash" without a dialog; the
    // pop button asks, and the dialog's choice ("Accrual") comes back.
    p = At(page.m_pickButton, 20, 10);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    platform::DialogDriver::Script({[] { platform::DialogDriver::Choose(1005, "Accrual"); },
                                    [] { platform::DialogDriver::Click(IDOK); }});
    std::printf("%s\n", static_cast<LPCTSTR>(page.status));
    p = At(page.m_pop, 8, 8);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    std::printf("%s\n", static_cast<LPCTSTR>(page.status));
    for (const auto& m : platform::MessageBoxScript::Shown())
        std::printf("box: %s\n", m.text.c_str());
    // The scroll bar: hold the down arrow, then drag the thumb.
    p = At(page.Scroll(), 8, 185);
    Desktop::ButtonDown(p.x, p.y);
    Tick(4);
    Desktop::ButtonUp(p.x, p.y);
    Desktop::PumpUntilIdle();
    Save(screenshot, 4, saved);
    // The toolbar: every button with its picture, Open working and Print
    // grey; a bubble after a second, the next at once, one under the child
    // control.
    ButtonsWithPictures(*d.bar);
    CRect r;
    d.bar->GetItemRect(0, &r);
    d.bar->ClientToScreen(&r);
    Desktop::Click(r.CenterPoint().x, r.CenterPoint().y);
    Desktop::PumpUntilIdle();
    std::printf("Toolbar: %s; Print %s\n", static_cast<LPCTSTR>(page.status),
                (d.bar->GetButtonStyle(d.bar->CommandToIndex(kCmdPrint)) & TBBS_DISABLED)
                    ? "grey"
                    : "enabled");
    d.bar->GetItemRect(0, &r);
    d.bar->ClientToScreen(&r);
    Desktop::MoveMouse(r.CenterPoint().x, r.CenterPoint().y);
    Desktop::Advance(1100);
    Desktop::PumpUntilIdle();
    d.bar->GetItemRect(1, &r);
    d.bar->ClientToScreen(&r);
    Desktop::MoveMouse(r.CenterPoint().x, r.CenterPoint().y);
    Desktop::PumpUntilIdle();
    Save(screenshot, 5, saved);
    d.field->GetWindowRect(&r);
    Desktop::MoveMouse(r.CenterPoint().x, r.CenterPoint().y);
    Desktop::PumpUntilIdle();
    Save(screenshot, 6, saved);
    PlayPickers(page, screenshot, saved);
}

} // namespace

int main(int argc, char** argv) {
    CDemoSession session;
    session.screenshot = "demo_controls.png";
    if (!session.ParseArguments(argc, argv))
        return 2;
    CWinApp app("Controls demo");
    session.Open("QOR controls demo");
    platform::RegisterProgramResources(DemoResources());

    CBMPLibrary library;
    if (!library.Open()) {
        std::fprintf(stderr, "The bitmap library QORBMP.DLL is not beside the demo.\n");
        return 1;
    }
    library.ReadDisplayCaps();
    char path[260] = {};
    GetModuleFileName(nullptr, path, sizeof path);
    std::string folder(path);
    folder = folder.substr(0, folder.find_last_of("\\/") + 1);
    CResourceFile picks;
    if (!picks.Open((folder + "QOR.OVL").c_str()))
        std::fprintf(stderr, "The sample QOR.OVL is not beside the demo; Pick finds nothing.\n");

    CAnimTimer timer;
    CDemoControlsFrame frame;
    frame.timer = &timer;
    if (!frame.Create(nullptr, "QOR controls demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                      CRect(0, 0, 600, 400))) {
        std::fprintf(stderr, "The demo frame could not be created.\n");
        return 1;
    }
    app.m_pMainWnd = &frame;
    timer.SetMainWindow(frame.m_hWnd);
    CToolBarEx bar;
    bar.Create(&frame);
    const UINT buttons[] = {kCmdOpen, kCmdSave, ID_SEPARATOR, kCmdPrint};
    bar.SetButtons(buttons, 4);
    // A button without a picture looks broken: each shows its command's word.
    const CSize image(88, 26);
    bar.SetSizes(CSize(image.cx + 6, image.cy + 6), image);
    bar.SetBitmap(
        ToolbarStrip(library, frame, {"FORMSLIST_OPEN", "SEARCH_SAVE", "HTML_PRINT"}, image));
    CRect last;
    bar.GetItemRect(bar.GetCount() - 1, &last);
    CEdit field;
    field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER,
                 CRect(last.right + 12, last.top + 7, last.right + 92, last.bottom - 7), &bar,
                 kFieldId);
    CControlsPage page(library, timer, picks);
    page.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), "",
                  WS_CHILD | WS_VISIBLE, CRect(0, 30, 590, 360), &frame, 0xE900);
    frame.page = &page;
    frame.RecalcLayout();
    Demo demo{&frame, &page, &bar, &field};
    if (session.Interactive())
        return Desktop::RunUntilQuit();

    std::vector<std::string> saved;
    PlayScript(demo, session.screenshot, saved);
    std::printf("%s; the screens are in", static_cast<LPCTSTR>(page.status));
    for (const std::string& s : saved)
        std::printf(" %s", s.c_str());
    std::printf(".\n");
    frame.DestroyWindow();
    return 0;
}
