// The pages of the to-do options wizard.  Every page has the picture
// buttons NEXT, BACK, CANCEL and "?", draws the sheet's decorations at its
// statics 1029, 1034 and 1028, and shows and changes the sheet's working
// copy of the settings.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/CRect.h"
#include "platform/core/WinTypes.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CPropertyPage.h"

class CBMPButton;
class CToDoOptions;

class CToDoOptionsPage : public CPropertyPage {
public:
    enum {
        IDC_NEXT = 1003,
        IDC_BACK = 1004,
        IDC_CANCEL = 1030,
        IDC_HELP_MARK = 57670,
        IDC_OPT2_PLACE = 1028,
        IDC_OPT3_PLACE = 1029,
        IDC_OPT4_PLACE = 1034
    };
    static constexpr DWORD kHelpContext = 61;
    // The transparent colour of every picture the pages draw.
    static constexpr COLORREF kPictureKey = RGB(255, 0, 255);

    CToDoOptionsPage(UINT id, CToDoOptions* sheet, BOOL last = FALSE);
    ~CToDoOptionsPage() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CBMPButton* GetButton(UINT id) const;

protected:
    // Shows the working copy in the page's controls.
    virtual void ShowValues() {}
    // A click on one of the page's own controls; TRUE when handled.
    virtual BOOL OnControl(UINT id, UINT code) {
        (void)id;
        (void)code;
        return FALSE;
    }
    // Attaches a picture to a control of the page; FALSE without a library.
    // `labelled`: the control's own text goes beside the picture, wrapped in
    // the control's width.
    BOOL Picture(UINT id, UINT style, BOOL check, LPCTSTR bitmap, BOOL labelled = FALSE);
    // The selection of a drop list, or -1.
    int Selection(UINT id) const;
    void Fill(UINT id, std::initializer_list<const char*> texts, int selected);
    void Check(UINT id, BOOL check);

    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnPaint() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawAt(CDC* dc, UINT place, int picture);
    // The sheet's decorations every page shows; pages that paint more call
    // it first.
    void DrawDecorations(CDC* dc);
    // Where a control of the page lies, in the page's client co-ordinates;
    // FALSE when the page has no such control.
    BOOL ItemRect(UINT id, CRect& rect);

    CToDoOptions* m_pOptions;
    BOOL m_bLast;
    BOOL m_bErased = FALSE;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
};
