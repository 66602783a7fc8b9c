// The program's own pop-up menu: a rounded, shadowed window titled with the
// menu's first item, listing every item of a Windows menu.  Track runs a
// nested message loop until an item is chosen or the menu is dismissed; the
// chosen command is also sent to the main window.  One pop-up menu is open
// at a time in the process.
#pragma once

#include "controls/CBMPLibrary.h"
#include "controls/CPopupList.h"
#include "controls/PopupShadow.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWnd.h"
#include "platform/window/ReplacedWindowProc.h"

class CPopupMenu : public CWnd {
    DECLARE_DYNAMIC(CPopupMenu)
public:
    explicit CPopupMenu(const CBMPLibrary& library);
    ~CPopupMenu() override;

    // Opens at (x, y) of `pRef`'s client area the menu `hMenu`, or the menu
    // resource `tag` when `hMenu` is null; `pAnchor` is the window it was
    // opened from.  The chosen command id, or 0.
    UINT Track(UINT tag, int x, int y, CWnd* pRef, CWnd* pAnchor, HMENU hMenu,
               BOOL closeOnLeave = TRUE);

    CMenu& GetMenu() { return m_menu; }
    HWND GetAnchor() const { return m_hAnchor; }
    BOOL GetCloseOnLeave() const { return m_bCloseOnLeave; }
    UINT GetTag() const { return m_nTag; }
    HFONT GetTitleFont() const { return m_hTitleFont; }
    CPopupList& GetList() { return m_list; }
    // Whether item `index` may be chosen (neither disabled nor greyed).
    BOOL IsChoosable(int index) const;
    // Records the choice (0 for none) and closes the menu.
    void EndMenu(UINT id);
    // The pop-up menu open now, if any.
    static CPopupMenu* GetOpen();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    DECLARE_MESSAGE_MAP()

private:
    static LRESULT KeepActiveProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ReplaceActiveProc();
    void RestoreActiveProc();
    void FreeResources();

    const CBMPLibrary& m_library;
    PopupShadow m_shadow;
    UINT m_nChosen = 0;
    UINT m_nTag = 0;
    HWND m_hAnchor = nullptr;
    CMenu m_menu;
    CPopupList m_list;
    HFONT m_hTitleFont = nullptr;
    CBMPImage m_background;
    BOOL m_bCloseOnLeave = TRUE;
    BOOL m_bStartsInside = FALSE;
    BOOL m_bClosing = FALSE;
    static constexpr char kOldProcProp[] = "QorPopupMenuOldProc";
    platform::ReplacedWindowProc m_replaced{kOldProcProp};
};
