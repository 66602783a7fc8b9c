// Window objects: attaching at creation, message maps along the class chain,
// typed handlers, subclassing and the object's end.
#include "platform/testing/WindowTestUtil.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CWnd.h"

using namespace wtest;
using platform::Desktop;

namespace c_wnd_test {

// The message map refers to this variable, not to a fixed number, so the test can give it a value
// after the window exists.
UINT g_registered = 0;

// Logs its handlers' calls as text, so tests can compare both which handler ran and what it was
// given.
class CBaseWnd : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnOpen() { calls.push_back("base open"); }
    afx_msg void OnSave() { calls.push_back("base save"); }
    // The unusual return value lets a test see that a handler's own result comes back to the
    // sender.
    afx_msg LRESULT OnPrivate(WPARAM wp, LPARAM lp) {
        calls.push_back("private " + std::to_string(wp) + "," + std::to_string(lp));
        return 77;
    }
    // Runs during CreateEx, so the log already holds a "create" line when that returns; tests that
    // count calls clear it first.
    int OnCreate(LPCREATESTRUCT cs) override {
        calls.push_back(std::string("create ") + cs->lpszName);
        return CWnd::OnCreate(cs);
    }
    DECLARE_MESSAGE_MAP()
};

// Command 101 is mapped here and again in CDerivedWnd, where the derived entry wins; 100 is mapped
// only here, so it shows the search going on to the base class.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_CREATE()
ON_COMMAND(100, OnOpen)
ON_COMMAND(101, OnSave)
ON_MESSAGE(WM_USER + 0x20F, OnPrivate)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    BOOL m_enableSave = FALSE;
    // Off by default because most of these windows are local objects; only one made with new may
    // turn it on.
    bool m_postNcDestroy = false;
    bool* m_deleted = nullptr;
    // Reports through a flag outside the object, as its own members can't be read once it is gone.
    ~CDerivedWnd() override {
        if (m_deleted)
            *m_deleted = true;
    }

protected:
    afx_msg void OnSaveHere() { calls.push_back("derived save"); }
    afx_msg void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
    afx_msg void OnButton() { calls.push_back("button clicked"); }
    // Passes on whatever m_enableSave holds, so a test can switch the control both ways.
    afx_msg void OnUpdateSave(CCmdUI* ui) { ui->Enable(m_enableSave); }
    afx_msg LRESULT OnShowApp(WPARAM, LPARAM) {
        calls.push_back("registered");
        return 1;
    }
    void OnLButtonDown(UINT flags, CPoint pt) override {
        calls.push_back("down " + std::to_string(pt.x) + "," + std::to_string(pt.y) +
                        ((flags & MK_LBUTTON) ? " L" : ""));
    }
    void OnChar(UINT c, UINT, UINT) override {
        calls.push_back(std::string("char ") + static_cast<char>(c));
    }
    void OnTimer(UINT_PTR id) override { calls.push_back("timer " + std::to_string(id)); }
    // The last call for the window. The log is written before the delete, since no member may be
    // touched after it.
    void PostNcDestroy() override {
        calls.push_back("postncdestroy");
        if (m_postNcDestroy)
            delete this;
    }
    DECLARE_MESSAGE_MAP()
};

// ON_COMMAND_RANGE includes both ends, so 200 and 205 reach OnRange and 206 doesn't.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_COMMAND(101, OnSaveHere)
ON_COMMAND_RANGE(200, 205, OnRange)
ON_BN_CLICKED(300, OnButton)
ON_UPDATE_COMMAND_UI(101, OnUpdateSave)
ON_REGISTERED_MESSAGE(g_registered, OnShowApp)
ON_WM_LBUTTONDOWN()
ON_WM_CHAR()
ON_WM_TIMER()
END_MESSAGE_MAP()

using CWndDispatch = WindowTest;

TEST_F(CWndDispatch, MessageMapsAreSearchedMostDerivedFirstThenBaseClasses) {
    CDerivedWnd w;
    ASSERT_TRUE(
        w.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
    g_registered = 0xC123;
    struct Case {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        const char* expected;
        LRESULT result;
    } cases[] = {
        {WM_COMMAND, 100, 0, "base open", 1}, {WM_COMMAND, 101, 0, "derived save", 1},
        {WM_COMMAND, 203, 0, "range 203", 1}, {WM_USER + 0x20F, 4, 5, "private 4,5", 77},
        {0xC123, 0, 0, "registered", 1},
    };
    for (const Case& c : cases) {
        w.calls.clear();
        // A handled command gives 1 although its handler returns nothing, while the private and
        // registered messages give back what their handlers returned.
        LRESULT r = w.SendMessage(c.msg, c.wp, c.lp);
        ASSERT_EQ(w.calls.size(), 1u) << c.expected;
        EXPECT_EQ(w.calls[0], c.expected);
        EXPECT_EQ(r, c.result) << c.expected;
    }
    // Outside the range, and a control's notification other than a click for a
    // command id, go unhandled.
    CWnd edit;
    // The control's id equals the command mapped to OnOpen, so its EN_CHANGE arrives with id 100
    // and must be told apart by the notification code alone.
    ASSERT_TRUE(edit.Create(nullptr, "", 0, CRect(0, 0, 5, 5), &w, 100));
    w.calls.clear();
    EXPECT_EQ(w.SendMessage(WM_COMMAND, 206, 0), 0);
    EXPECT_EQ(w.SendMessage(WM_COMMAND, MAKEWPARAM(100, EN_CHANGE),
                            reinterpret_cast<LPARAM>(edit.m_hWnd)),
              0);
    EXPECT_TRUE(w.calls.empty());
}

TEST_F(CWndDispatch, ControlNotificationsAndUpdateHandlersFindTheirEntries) {
    CDerivedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr));
    CWnd button;
    ASSERT_TRUE(button.Create(nullptr, "OK", WS_VISIBLE, CRect(0, 0, 20, 10), &w, 300));
    w.calls.clear();
    // A control's click carries the id in the low word, the code in the high word and the
    // control's handle in lParam.
    w.SendMessage(WM_COMMAND, MAKEWPARAM(300, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"button clicked"}));

    // The update handler drives a control through CCmdUI.
    CCmdUI ui;
    ui.m_nID = 101;
    // With m_pOther set, Enable acts on this control. The id is set separately, so the same button
    // can stand in for several commands.
    ui.m_pOther = &button;
    w.m_enableSave = FALSE;
    // The result tells whether an update handler was found. TRUE as second argument asks for the
    // control to be disabled when the command has no handler at all.
    EXPECT_TRUE(ui.DoUpdate(&w, TRUE));
    EXPECT_FALSE(button.IsWindowEnabled());
    w.m_enableSave = TRUE;
    ui.DoUpdate(&w, TRUE);
    EXPECT_TRUE(button.IsWindowEnabled());
    // A command with a handler but no update handler stays enabled; one with
    // neither is disabled.
    ui.m_nID = 100;
    EXPECT_FALSE(ui.DoUpdate(&w, TRUE));
    EXPECT_TRUE(button.IsWindowEnabled());
    ui.m_nID = 999;
    ui.DoUpdate(&w, TRUE);
    EXPECT_FALSE(button.IsWindowEnabled());
}

TEST_F(CWndDispatch, TypedHandlersGetDecodedArgumentsFromInputAndTimers) {
    CDerivedWnd w;
    ASSERT_TRUE(
        w.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 20, 30, 100, 80, nullptr, nullptr));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"create main"}));
    w.calls.clear();
    // Typed keys go to the window with the focus, so without this the "x" would not reach OnChar.
    w.SetFocus();
    // Screen coordinates: the window's corner is at 20,30 and it has no border, so 25,37 arrives
    // as 5,7.
    Desktop::Click(25, 37);
    Desktop::Type("x");
    w.SetTimer(5, 100);
    Desktop::PumpUntilIdle();
    // Moves the desktop's clock on by exactly one timer period, which gives one tick without
    // waiting.
    Desktop::Advance(100);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"down 5,7 L", "char x", "timer 5"}));
}

TEST_F(CWndDispatch, ObjectIsDetachedAfterNcDestroyAndMayDeleteItself) {
    bool deleted = false;
    auto* w = new CDerivedWnd;
    w->m_postNcDestroy = true;
    w->m_deleted = &deleted;
    ASSERT_TRUE(w->CreateEx(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The handle is kept because w is deleted during DestroyWindow and can't be asked for it
    // afterwards.
    HWND h = w->m_hWnd;
    DestroyWindow(h);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);

    // A local object must not delete itself. It outlives its window, so its cleared handle and its
    // log can still be read.
    CDerivedWnd kept;
    kept.CreateEx(0, nullptr, "y", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    kept.DestroyWindow();
    EXPECT_EQ(kept.m_hWnd, nullptr);
    EXPECT_EQ(kept.calls.back(), "postncdestroy");
}

TEST_F(CWndDispatch, FromHandleGivesTemporaryObjectsForForeignWindows) {
    // Made without a CWnd, so no lasting object belongs to the handle.
    HWND h = Make("plain", "Log", WS_POPUP, 0, 0, 10, 10);
    CWnd* t = CWnd::FromHandle(h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_hWnd, h);
    // Asking again gives the same temporary object, while the permanent lookup below finds just
    // objects attached to their window.
    EXPECT_EQ(CWnd::FromHandle(h), t);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    CString text;
    t->GetWindowText(text);
    EXPECT_STREQ(text, "plain");
    // A pop-up made from a rectangle with no parent at all.
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "pop", WS_POPUP, CRect(1, 2, 30, 40), nullptr, 0));
    EXPECT_EQ(popup.GetParent(), nullptr);
    EXPECT_EQ(HwndOf(nullptr), nullptr);
}

TEST_F(CWndDispatch, SubclassingTakesOverAForeignWindowAndGivesItBack) {
    HWND parent = Make("parent", "Log", WS_POPUP, 0, 0, 100, 100);
    HWND child = Make("child", "Log", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 300);
    CDerivedWnd w;
    // Finds the child by its id within the parent, then puts the object's message handling in
    // front of the window's own procedure.
    ASSERT_TRUE(w.SubclassDlgItem(300, CWnd::FromHandle(parent)));
    Log().clear();
    w.SendMessage(WM_COMMAND, 100, 0); // handled by the map
    SendMessage(child, WM_USER, 0, 0); // unhandled: goes to the class procedure
    // The command was dealt with by the map and so never reached LogProc; WM_USER has no entry and
    // was passed on.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"base open"}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"child:WM_USER"}));
    EXPECT_EQ(w.UnsubclassWindow(), child);
    EXPECT_EQ(w.m_hWnd, nullptr);
    // The window's first procedure is back in place, so the child goes on working after w is gone.
    EXPECT_EQ(GetWindowLongPtr(child, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&LogProc));
}

TEST_F(CWndDispatch, RunModalLoopRunsUntilEndModalLoop) {
    class CModal : public CWnd {
    public:
        void OnTimer(UINT_PTR) override { EndModalLoop(42); }
    } w;
    ASSERT_TRUE(
        w.CreateEx(0, nullptr, "modal", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    // Set before the loop starts, because RunModalLoop returns only after the timer's handler ends
    // it; the value given there becomes the loop's result.
    w.SetTimer(1, 300);
    EXPECT_EQ(w.RunModalLoop(0), 42);
}

// Making an object by name needs a constructor without arguments; the implicit one serves here.
class CMadeByName : public CWnd {
    DECLARE_DYNCREATE(CMadeByName)
public:
    bool created = false;

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        created = true;
        return CWnd::OnCreate(cs);
    }
};

// Puts the class under its name in the run-time class list, where CreateObject looks up the
// string.
IMPLEMENT_DYNCREATE(CMadeByName, CWnd)

TEST_F(CWndDispatch, WindowClassesAreMadeByNameThroughTheirRunTimeClass) {
    CObject* o = CRuntimeClass::CreateObject("CMadeByName");
    ASSERT_NE(o, nullptr);
    // The kind is checked up the whole chain, not just for the class itself.
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    // CreateObject hands back a plain CObject that the caller owns; it is deleted at the end of
    // the test.
    auto* w = static_cast<CMadeByName*>(o);
    ASSERT_TRUE(w->CreateEx(0, nullptr, "made", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(w->created);
    EXPECT_TRUE(CWnd::FromHandlePermanent(w->m_hWnd)->IsKindOf(RUNTIME_CLASS(CMadeByName)));
    delete w; // the object going first takes its window along
    EXPECT_EQ(Desktop::FindByText("made"), nullptr);
}

} // namespace c_wnd_test
