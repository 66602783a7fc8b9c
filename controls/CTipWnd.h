// The pale yellow tip that a button control shows when the mouse rests on
// it.  While it shows, the button's window procedure is replaced by a hook
// that hides the tip on the first key, click or loss of focus; it also goes
// after five seconds.  One tip shows at a time in the process.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"
#include "platform/window/ReplacedWindowProc.h"

class CTipWnd : public CWnd {
public:
    static constexpr UINT_PTR kHideTimer = 2;
    static constexpr UINT kHideAfter = 5000;

    CTipWnd() = default;
    ~CTipWnd() override;

    // A hidden pop-up of no size owned by `pOwner`; FALSE when the window
    // class cannot be registered.
    BOOL Create(CWnd* pOwner);
    // Shows `text` by the cursor; nothing for an empty text.
    void Show(LPCTSTR text);
    virtual void Hide();

    const CString& GetText() const { return m_text; }
    // The tip showing now, if any.
    static CTipWnd* GetShowing();

    // Text width is divided by this to set how wide the tip wraps.
    static int Divisor(int length);
    // The tip's window rectangle for `text` measured on `pDC` with the cursor
    // at `cursor` on a screen of `screen`: beside and below the cursor,
    // flipped left in the right half and up in the lower half.
    static CRect Layout(CDC* pDC, const CString& text, CPoint cursor, CSize screen);

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    static LRESULT HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Unhook();

    CString m_className;
    CFont m_font;
    CString m_text;
    UINT_PTR m_nTimer = 0;
    static constexpr char kOldProcProp[] = "QorTipOldProc";
    platform::ReplacedWindowProc m_hooked{kOldProcProp};
};
