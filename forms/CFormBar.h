// The form view's button bar: picture buttons for the copy, print, note,
// bookkeeper, supporting-form, help and close commands over a pale yellow
// band, and the indicators of the current field (its description and the
// note, override, estimate and bookkeeper marks).  An embedded bar (a view
// inside another window) has only Print Form, Write Note, Attach Bookkeeper
// and Close.  A button whose picture is missing is a plain push button with
// its tip as its caption, so the bar still works without the pictures.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPLibrary.h"
#include "forms/CFormBarBase.h"
#include "platform/core/CRect.h"
#include "platform/framework/CStatic.h"
#include "platform/gdi/CBrush.h"

class CFormBar : public CFormBarBase {
    DECLARE_DYNAMIC(CFormBar)
public:
    // Control ids of the indicators.
    enum : UINT {
        IDC_DESCRIPTION = 1301,
        IDC_NOTE_MARK = 1302,
        IDC_OVERRIDE_MARK = 1303,
        IDC_ESTIMATE_MARK = 1304,
        IDC_BOOK_MARK = 1305,
    };
    static constexpr COLORREF kBackground = RGB(255, 255, 128);
    static constexpr int kHeight = 35;

    CFormBar();
    ~CFormBar() override;

    void SetEmbedded(BOOL embedded) { m_embedded = embedded; }
    BOOL IsEmbedded() const { return m_embedded; }
    void SetForm(WORD form, BYTE copy);
    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }

    // 1 the description text, 2 note, 3 override, 4 estimate, 5 bookkeeper.
    void SetIndicator(int indicator, int state, LPCTSTR text);
    CStatic* GetIndicator(int indicator);
    // The button of a command, or null when this bar has none.
    CWnd* GetButton(UINT command);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // The buttons' commands go on to the view the bar belongs to.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    DECLARE_MESSAGE_MAP()

private:
    void PlaceClose();
    // The picture button, or a plain one in its place; its width, 0 when
    // neither could be made.
    int MakeButton(CBMPButton& button, UINT command, LPCTSTR bitmap, int x);

    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    CBMPButton m_newCopy, m_prevCopy, m_nextCopy, m_print, m_note, m_bookkeeper, m_getForm, m_help,
        m_close;
    std::vector<std::unique_ptr<CButton>> m_plainButtons;
    CStatic m_override, m_estimate, m_book, m_noteMark, m_description;
    CBrush m_brush;
    CFont* m_pFont = nullptr;
    BOOL m_embedded = FALSE;
    BOOL m_erased = FALSE;
    WORD m_form = 0;
    BYTE m_copy = 0;
    CRect m_client;
    int m_indicatorsRight = 0;
};
