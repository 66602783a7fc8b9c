// The start page: the three stages of a business as a picture puzzle.  Three
// stage buttons switch between three sets of pieces; a piece opens an advice
// page, an interview or a form; the tool pieces along the bottom open pop-up
// menus of the main menu's commands.  Resting on a stage or piece shows its
// hint, a section of the "PUZZLE" page, in a tip bubble below it; resting on
// a tool opens its menu.  The stage lives in
// the view while it shows and in the business file's "PUZ_MODE" otherwise.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CFormView.h"

class CBMPButton;
class CBMPImage;
class CHTMLPopupWnd;
class CMenu;
class CQORDoc;
class CSlideBMPWnd;

// Posted to the start page so that a tool's menu opens outside the
// animation tick that reported the rest on it.
#define WM_PUZZLE_OPEN_TOOL (WM_USER + 0x230)

class CPuzzleView : public CFormView {
    DECLARE_DYNCREATE(CPuzzleView)
public:
    static constexpr UINT IDD = 101;
    static constexpr int IDC_PAGE_FRAME = 1218;
    // The page the button positions are laid out on.
    static constexpr double kDesignWidth = 539.0;
    static constexpr double kDesignHeight = 517.0;
    enum Kind { kStage, kPiece, kTool };
    struct Button {
        UINT id;
        const char* bitmap;
        int x;
        int y;
        Kind kind;
        DWORD stage; // the stage a stage button shows or a piece belongs to
        BOOL group;
        const char* path; // a piece's navigation path (with "%d" for `form`)
        WORD form;
        UINT menu; // a tool's pop-up menu
    };
    static const std::vector<Button>& Buttons();
    static const Button* FindButton(UINT id);
    // The navigation path a piece leads to, the form number put in.
    static CString PiecePath(const Button& button);
    // The hint path of a stage or piece ("/EXPHELP/PUZZLE/PRELIM1"), empty
    // for anything else.
    static CString HintPath(UINT id);
    // Greys what cannot be chosen in a tool menu now: 32797 without saved
    // search results in menu 138, 32833 when the reminder settings have
    // nothing due in menu 162.
    static void GreyToolMenu(UINT menuId, CMenu& popup, CQORDoc* doc);
    // The design scale from the page frame's client size; a frame of no
    // width or height leaves both factors as they were.
    static void ApplyDesignScale(int width, int height, double& scaleX, double& scaleY);

    CPuzzleView();
    ~CPuzzleView() override;

    DWORD GetStage() const { return m_dwStage; }
    CBMPButton* GetButton(UINT id) const;
    // The hint shown now: its section ("PRELIM1") and its bubble (null
    // when none shows).
    const CString& GetHintSection() const { return m_hintSection; }
    CHTMLPopupWnd* GetHintWnd() const;
    // Where the "point to a piece" oval stands (client co-ordinates), empty
    // without its picture.  A hint takes its place while it shows.
    CRect GetOvalRect() const;
    const CSlideBMPWnd* GetSlide() const { return m_pSlide.get(); }

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    afx_msg LRESULT OnButtonHint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenTool(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CQORDoc* Document() const;
    void ShowStage();
    void StoreStage();
    void OpenToolMenu(const Button& tool);
    void ShowHint(UINT id);
    void CloseHint();

    DWORD m_dwStage = 1;
    std::unique_ptr<CSlideBMPWnd> m_pSlide;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    std::unique_ptr<CBMPImage> m_oval;
    std::unique_ptr<CBMPImage> m_background;
    std::unique_ptr<CBMPImage> m_title;
    std::unique_ptr<CHTMLPopupWnd> m_hint;
    CString m_hintSection;
};
