// A pop-up note: a small top-level window that shows one named section of
// a page and closes at the next key or click.  The same class draws the
// start page's hint bubble (tip mode), which its owner destroys.
#pragma once

#include "controls/CBMPImage.h"
#include "controls/PopupShadow.h"
#include "pages/CHTMLPage.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"

class CHTMLPopupWnd : public CWnd {
    DECLARE_DYNAMIC(CHTMLPopupWnd)
public:
    static constexpr int kNoteWidth = 200;
    static constexpr int kTipWidth = 350;

    CHTMLPopupWnd() = default;
    ~CHTMLPopupWnd() override;

    // Shows the section named by the target ("/kind/PAGE/SECTION") near the
    // screen point and returns when the note is closed.
    void ShowModal(LPCTSTR target, int x, int y, CWnd* parent);
    // Shows the tip bubble and returns at once.
    BOOL ShowAt(LPCTSTR target, int x, int y, CWnd* parent);

    // Frees the pattern and its brush and empties the page and the section
    // name (as destruction does).
    void Cleanup();

    CHTMLPage& GetPage() { return m_page; }
    const CString& GetSection() const { return m_section; }
    int GetMode() const { return m_mode; }
    // The note open now, or null.
    static CWnd* GetOpenNote();

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL Open(LPCTSTR target, int x, int y, CWnd* parent);
    BOOL CreateNote();
    BOOL CreateTip();
    void KeepInsideMainWindow();
    void HookActiveWindow();
    static void UnhookActiveWindow();
    static LRESULT ActiveWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RunLoop();

    CHTMLPage m_page;
    CString m_section;
    PopupShadow m_shadow;
    int m_mode = 0;
    CBMPImage m_tip;
    int m_sectionHeight = 0;
};
