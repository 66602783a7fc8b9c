// The preview dialog hosts the form view it names by run-time class: the
// view fills the client area as child 1000, follows the dialog's size and
// is told the form copy to show; without such a class the dialog fails.
#include <gtest/gtest.h>

#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Desktop.h"
#include "printing/CPreview.h"
#include "printing/CPrintFormView.h"
#include "printing/CPrintItemList.h"
#include "printing/IPreviewFormView.h"
#include "printing/tests/PrintFixture.h"

namespace preview_dialog_test {

// Stands in for the form view of the layer above, under its class name.
class CEVFormView : public CView, public IPreviewFormView {
    DECLARE_DYNCREATE(CEVFormView)
public:
    static int& Alive() {
        static int alive = 0;
        return alive;
    }
    CEVFormView() { ++Alive(); }
    ~CEVFormView() override { --Alive(); }
    void OnDraw(CDC*) override {}
    void SetPreviewForm(WORD form, BYTE copy, WORD extra) override {
        m_form = form;
        m_copy = copy;
        m_extra = extra;
    }
    WORD m_form = 0;
    BYTE m_copy = 0;
    WORD m_extra = 0;
};

// Registered by the fixture rather than at static initialisation: the
// test binary also links the real form view, and the stand-in must be the
// class its name finds, whichever library object registered first.
CObject* CEVFormView::CreateObject() {
    return new CEVFormView;
}
CRuntimeClass CEVFormView::classCEVFormView = {
    "CEVFormView",        static_cast<int>(sizeof(CEVFormView)),
    NON_SERIAL_SCHEMA,    CEVFormView::CreateObject,
    RUNTIME_CLASS(CView), nullptr};

class PreviewDialog : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        static const AFX_CLASSINIT once(&CEVFormView::classCEVFormView);
    }
};

TEST_F(PreviewDialog, TheFormViewFillsTheDialogAndShowsTheFormCopy) {
    {
        CPreview dlg;
        dlg.SetForm(2, 1, 7);
        ASSERT_TRUE(dlg.Create(CPreview::IDD, nullptr));
        auto* view = dynamic_cast<CEVFormView*>(dlg.GetFormView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(CPreview::kViewId));
        EXPECT_EQ(view->m_form, 2);
        EXPECT_EQ(view->m_copy, 1);
        EXPECT_EQ(view->m_extra, 7);
        CRect client, placed;
        dlg.GetClientRect(&client);
        view->GetClientRect(&placed);
        EXPECT_EQ(placed.Width(), client.Width());
        EXPECT_EQ(placed.Height(), client.Height());
        EXPECT_TRUE(view->GetStyle() & WS_VISIBLE);
        // The form takes the keys as soon as the dialog is up: the view is
        // the dialog's first stop.
        dlg.ShowWindow(SW_SHOW);
        platform::Desktop::PumpUntilIdle();
        const HWND focus = ::GetFocus();
        EXPECT_TRUE(focus == view->m_hWnd || ::IsChild(view->m_hWnd, focus));

        dlg.SetWindowPos(nullptr, 0, 0, 500, 420, SWP_NOMOVE | SWP_NOZORDER);
        platform::Desktop::PumpUntilIdle();
        dlg.GetClientRect(&client);
        view->GetClientRect(&placed);
        EXPECT_EQ(placed.Width(), client.Width());
        EXPECT_EQ(placed.Height(), client.Height());

        // A later form copy goes straight to the view.
        dlg.SetForm(3, 2, 0);
        EXPECT_EQ(view->m_form, 3);
        EXPECT_EQ(view->m_copy, 2);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(CEVFormView::Alive(), 0);
}

class PreviewDoc : public CDocument {};

// The frame's own view while no preview is up.
class PlainView : public CView {
    DECLARE_DYNCREATE(PlainView)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(PlainView, CView)

// The application's main frame over a plain view of a fresh document.
CFrameWnd* MainFrame(CWinApp& app) {
    auto* doc = new PreviewDoc; // goes with its last view
    auto* frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(PlainView);
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, "Quorvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500),
                       nullptr, nullptr, 0, &context))
        return nullptr;
    app.m_pMainWnd = frame;
    frame->InitialUpdateFrame(doc, TRUE);
    platform::Desktop::PumpUntilIdle();
    return frame;
}

TEST_F(PreviewDialog, ThePreviewsPrintPrintsItsListOnceAfterItCloses) {
    CFrameWnd* frame = MainFrame(*app);
    ASSERT_NE(frame, nullptr);

    // Two form pages and a statement: two preview pages.
    CPrintItemList task(&holder);
    ASSERT_EQ(task.LoadTask(1, kIncome, 1, PRINT_SELECT_TEXT, nullptr), 1);
    auto* pages = new CPrintItemList(&holder);
    bool page = false, statement = false;
    for (WORD n = 1; n <= task.GetCount(); ++n) {
        PrintItem item;
        task.GetItem(n, &item);
        if (item.type == PRINT_ITEM_TEXT && !page) {
            pages->AddItem(&item);
            pages->AddItem(&item);
            page = true;
        } else if (item.type >= PRINT_ITEM_NOTE && !statement) {
            pages->AddItem(&item);
            statement = true;
        }
    }
    ASSERT_EQ(pages->GetCount(), 3);
    ASSERT_TRUE(CPrintFormView::RunPreview(pages));
    platform::Desktop::PumpUntilIdle();
    auto* preview = dynamic_cast<CFormPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetPreviewInfo(), nullptr);
    EXPECT_EQ(preview->GetPreviewInfo()->GetMaxPage(), 2u);

    preview->OnPreviewPrint(); // closes the preview, then prints
    platform::Desktop::PumpUntilIdle();
    EXPECT_TRUE(frame->GetActiveView() &&
                frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(PlainView)));
    EXPECT_EQ(Files("pdf").size(), 1u);
    // Only the word of where the printout went.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("The printout was saved as", 0), 0u) << Boxes()[0];
    app->m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

// The form view inside the dialog takes the frame's active view when it is
// clicked (the dialog's owner is the frame it finds above it).  Once the
// dialog has gone, the frame's own view must route the commands again, or
// Save and the menu's other commands do nothing.
TEST_F(PreviewDialog, TheFramesViewIsActiveAgainAfterTheDialogCloses) {
    CFrameWnd* frame = MainFrame(*app);
    ASSERT_NE(frame, nullptr);
    CView* own = frame->GetActiveView();
    ASSERT_TRUE(own && own->IsKindOf(RUNTIME_CLASS(PlainView)));
    CDocument* doc = frame->GetActiveDocument();

    CView* during = nullptr;
    platform::DialogDriver::Script({
        [] { platform::DialogDriver::Click(static_cast<int>(CPreview::kViewId)); },
        [&] {
            during = frame->GetActiveView();
            ::PostMessage(platform::DialogDriver::Active(), WM_COMMAND, IDCANCEL, 0);
        },
    });
    {
        CPreview dlg;
        dlg.SetForm(2, 1, 0);
        dlg.DoModal();
    }
    platform::Desktop::PumpUntilIdle();
    // The click did reach the form view inside the dialog.
    EXPECT_NE(during, own);
    EXPECT_EQ(frame->GetActiveView(), own);
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    app->m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

} // namespace preview_dialog_test
