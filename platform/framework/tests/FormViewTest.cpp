/*
 * Runs a one-window program whose view is a form built from a dialog template, and checks how
 * keys, focus and data move between frame, view and controls. The fixture starts the application,
 * which registers its template and creates an empty document, and so brings up the frame and the
 * form. The tests then press keys on the simulated desktop, pump it, and read the controls, the
 * form's members or the counters in the document and frame. Key order is the common thread:
 * accelerators come first, then the form's dialog keys, then the control.
 */
#include <gtest/gtest.h>

#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFormView.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/TempWindowsDir.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"

const QOR_RESOURCE_TABLE* TestProgramResources();

namespace form_view_test {

using platform::Desktop;

// Counts saves and reports success without writing a file, so a test can use any path name.
class CNameDoc : public CDocument {
    DECLARE_DYNCREATE(CNameDoc)
public:
    int saves = 0;
    BOOL OnSaveDocument(LPCTSTR) override {
        ++saves;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CNameDoc, CDocument)

class CNameForm : public CFormView {
    DECLARE_DYNCREATE(CNameForm)
public:
    // The template with id 310 supplies the edit 1001 and the check box 1002 used below.
    CNameForm() : CFormView(310) {}
    CString m_name = "Acme";
    int m_active = 1;
    // One routine serves both directions: pDX decides whether the members go to the controls or
    // the controls to the members.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1001, m_name);
        DDX_Check(pDX, 1002, m_active);
    }
};
IMPLEMENT_DYNCREATE(CNameForm, CFormView)

class CNameFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CNameFrame)
public:
    int m_popups = 0;
    // Counts each menu that is about to open, then lets the frame handle the message as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITMENUPOPUP)
            ++m_popups;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CNameFrame, CFrameWnd)

class CFormApp : public CWinApp {
public:
    CFormApp() : CWinApp("Forms") {}
    BOOL InitInstance() override {
        // The template must be registered before OnFileNew, which creates the document, frame and
        // view from these three runtime classes.
        AddDocTemplate(new CSingleDocTemplate(300, RUNTIME_CLASS(CNameDoc),
                                              RUNTIME_CLASS(CNameFrame), RUNTIME_CLASS(CNameForm)));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
};

struct FormViewFixture : TempWindowsDir {
    std::unique_ptr<CFormApp> app;
    void SetUp() override {
        TempWindowsDir::SetUp();
        platform::RegisterProgramResources(TestProgramResources());
        Desktop::Reset(800, 600);
        platform::MessageBoxScript::Reset();
        app = std::make_unique<CFormApp>();
        ASSERT_TRUE(app->InitApplication());
        ASSERT_TRUE(app->InitInstance());
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        app.reset();
        Desktop::Reset();
        TempWindowsDir::TearDown();
    }
    // The casts are unchecked: this holds only while the main window exists and shows a CNameForm.
    CNameForm* Form() const {
        return static_cast<CNameForm*>(static_cast<CFrameWnd*>(app->m_pMainWnd)->GetActiveView());
    }
};

TEST_F(FormViewFixture, ControlsComeFromTheTemplateAndExchangeData) {
    CNameForm* form = Form();
    ASSERT_NE(form, nullptr);
    CWnd* edit = form->GetDlgItem(1001);
    CWnd* check = form->GetDlgItem(1002);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_GT(form->GetTemplateSize().cx, 300);
    // The initial update put the members into the controls.
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ(text, "Acme");
    EXPECT_EQ(form->IsDlgButtonChecked(1002), 1u);
    EXPECT_EQ(CWnd::GetFocus(), edit);

    // Keys work as in a dialog: Tab to the check box, Space toggles it.
    Desktop::Key(VK_END);
    // End was pressed first so that the text goes behind "Acme" and does not replace a selection.
    Desktop::Type(" Ltd");
    Desktop::Key(VK_TAB);
    Desktop::Key(VK_SPACE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), check);
    // TRUE reads the controls into the members. The box started at 1, so one Space leaves 0.
    ASSERT_TRUE(form->UpdateData(TRUE));
    EXPECT_STREQ(form->m_name, "Acme Ltd");
    EXPECT_EQ(form->m_active, 0);
}

// A dialog over the frame hands the focus back to the control the user
// left (a Close button first in the form must not take Enter next).
TEST_F(FormViewFixture, AfterADialogTheFocusIsBackOnTheControlLeft) {
    CWnd* check = Form()->GetDlgItem(1002);
    Desktop::Key(VK_TAB);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(CWnd::GetFocus(), check);
    // The key must be scripted beforehand, because DoModal does not return until the dialog is
    // closed.
    platform::DialogDriver::Script({[] { platform::DialogDriver::Key(VK_ESCAPE); }});
    CDialog dialog(300, app->m_pMainWnd);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), check);
}

TEST_F(FormViewFixture, FrameAcceleratorsComeBeforeTheDialogKeys) {
    auto* doc = static_cast<CNameDoc*>(Form()->GetDocument());
    doc->SetModifiedFlag();
    // With a path name set, Save needs no prompt. FALSE keeps the name out of the recent-file
    // list.
    doc->SetPathName("C:\\x.lst", FALSE);
    Desktop::Key('S', Desktop::Ctrl);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(doc->saves, 1);
    // The keys still reach the controls when they are no accelerator.
    Desktop::Key(VK_END);
    Desktop::Type("!");
    Desktop::PumpUntilIdle();
    CString text;
    Form()->GetDlgItem(1001)->GetWindowText(text);
    EXPECT_STREQ(text, "Acme!");
}

TEST_F(FormViewFixture, AltWithALetterNoControlTakesOpensTheFramesMenu) {
    auto* frame = static_cast<CNameFrame*>(app->m_pMainWnd);
    ASSERT_EQ(CWnd::GetFocus(), Form()->GetDlgItem(1001));
    Desktop::Key('F', Desktop::Alt);
    Desktop::Key(VK_ESCAPE);
    // The first Escape closes the File menu, the second leaves the menu bar and gives the focus
    // back to the edit.
    Desktop::Key(VK_ESCAPE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(frame->m_popups, 1) << "Alt+F opened the File menu from the form's edit";
    EXPECT_EQ(CWnd::GetFocus(), Form()->GetDlgItem(1001));
}

// An edit that asks for every key only while Enter is held, and notes the
// line breaks it is handed.
struct EnterEdit : CWnd {
    bool wantEnter = true;
    int returns = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR && wParam == VK_RETURN)
            ++returns;
        // The base class answers first, and the extra flags are then added to its result.
        // GetKeyState is negative while the key is held, so outside an Enter press the edit claims
        // no more than usual.
        LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_GETDLGCODE && wantEnter && ::GetKeyState(VK_RETURN) < 0)
            r |= DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        return r;
    }
};

TEST_F(FormViewFixture, AControlThatWantsKeysWhileEnterIsDownGetsEnter) {
    for (bool want : {true, false}) {
        SCOPED_TRACE(want);
        EnterEdit edit;
        edit.wantEnter = want;
        ASSERT_TRUE(edit.CreateEx(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  CRect(5, 100, 120, 120), Form(), 1500));
        edit.SetFocus();
        Desktop::PumpUntilIdle();
        Desktop::Key(VK_RETURN);
        Desktop::PumpUntilIdle();
        // Without asking, the form view's dialog keys take Enter.
        EXPECT_EQ(edit.returns, want ? 1 : 0);
        // The edit lives on the stack and both passes use id 1500, so its window must go before
        // the pass ends.
        edit.DestroyWindow();
    }
}

} // namespace form_view_test
