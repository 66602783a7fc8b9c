// The program's picture button: an owner-drawn button whose every look is a
// frame of one named strip.  The strip holds five slots top to bottom (1
// disabled, 2 normal, 3 focused, 4 hovered, 5 down or checked); the style
// says how many frames each slot has.  Hover and press frames play forwards
// and backwards on the animation registry's ticks; magenta pixels show the
// parent and any overlapping picture buttons below.  When the mouse has
// rested on a button, its parent gets WM_BUTTON_HINT (wParam the control id,
// lParam 1), and lParam 0 once the rest ends.
#pragma once

#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "platform/core/CRect.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CButton.h"

#define WM_BUTTON_HINT (WM_USER + 0x217)

class CBMPButton : public CButton {
    DECLARE_DYNAMIC(CBMPButton)
public:
    enum State { kNormal = 2, kHovered = 4, kLeavingHover = 5, kDown = 6, kLeavingDown = 7 };
    enum Slot { kSlotDisabled = 1, kSlotNormal, kSlotFocused, kSlotHovered, kSlotDown };
    static constexpr COLORREF kKeyColour = RGB(255, 0, 255);
    static constexpr int kCursorId = 141;

    CBMPButton(const CBMPLibrary& library, CAnimTimer& timer)
        : m_library(library), m_timer(timer) {}
    ~CBMPButton() override;

    // A new button at (x, y), one frame in size.  FALSE, with nothing kept,
    // when the strip, the bitmaps, the window or the registration fail.
    BOOL Create(UINT style, LPCTSTR caption, int x, int y, CWnd* pParent, UINT nID,
                LPCTSTR bitmapName, BOOL group, int wrapWidth = 0);
    BOOL Create(UINT style, LPCTSTR caption, int x, int y, CWnd* pParent, UINT nID,
                LPCTSTR bitmapName, BOOL group, int, int, int, int wrapWidth);
    // The same on a button this object is already attached to; the window
    // takes the size of one frame.
    BOOL SubclassBitmap(UINT style, LPCTSTR caption, LPCTSTR bitmapName, int wrapWidth = 0);
    // Attaches to `pButton` (a dialog's button) first; `check` is the look
    // it starts with.
    BOOL SubclassBitmap(CWnd* pButton, UINT style, BOOL check, LPCTSTR bitmapName,
                        LPCTSTR caption = nullptr, int wrapWidth = 0);

    BOOL GetCheck() const { return m_nState == kDown; }
    // Radio styles uncheck the rest of their WS_GROUP run.
    void SetCheck(BOOL check);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    int GetButtonStyleNumber() const { return m_nStyle; }
    int GetStateCode() const { return m_nState; }
    int GetShownSlot() const { return m_nShownSlot; }
    int GetShownFrame() const { return m_nShownFrame; }
    const CRect& GetCaptionRect() const { return m_captionRect; }
    CSize GetFrameSize() const { return CSize(m_image.GetWidth(), FrameHeight()); }

    // --- the style table ---
    static BOOL IsRadioStyle(int style) { return style == 3 || style == 4; }
    static BOOL IsCheckStyle(int style) { return style == 5 || style == 6; }
    static BOOL IsPushStyle(int style) { return !IsRadioStyle(style) && !IsCheckStyle(style); }
    static int SlotFrames(int style, int slot);
    static int TotalFrames(int style);
    static int FirstFrame(int style, int slot);
    // y of frame `frame` (from 1) of `slot` in a strip `stripHeight` high.
    static int FrameY(int style, int stripHeight, int slot, int frame);

    // The look DrawItem chooses (ODS_ bits of the item state).
    struct Look {
        int slot;
        int frame;
        bool operator==(const Look& o) const { return slot == o.slot && frame == o.frame; }
    };
    static Look ChooseLook(int style, int state, UINT itemState, int shownSlot, int shownFrame);

    // The radio walk over a run of siblings in z-order: which of them to
    // uncheck when sibling `index` is checked.
    struct Sibling {
        bool picture; // a CBMPButton
        bool group;   // has WS_GROUP
    };
    static std::vector<int> RadioGroupPeers(const std::vector<Sibling>& siblings, int index);

protected:
    BOOL HitTest(CPoint point) const;

    void OnDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnEnable(BOOL bEnable) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    afx_msg LRESULT OnAnimationTick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // What Create and SubclassBitmap share before and after the window.
    BOOL Prepare(UINT style, LPCTSTR caption, LPCTSTR bitmapName, int wrapWidth);
    BOOL Register();
    BOOL BuildCaption(LPCTSTR caption, int wrapWidth);
    // A frame-sized bitmap for drawing in.  The background under the button
    // is kept from its first drawing on, the bitmap a frame is put together
    // in only while it is: a button never shown (a start page's other
    // stages) holds neither.
    HBITMAP MakeFrameBitmap() const;
    void FreeBitmaps();
    int FrameHeight() const;
    void SetState(int state);
    void DrawFrame(CDC* pDC, int slot, int frame);
    // Draws the look last shown, transparently, at (x, y) of `pDC`.
    void DrawShownInto(CDC* pDC, int x, int y);
    // Visits the picture-button siblings in z-order after this one, wrapping.
    std::vector<CBMPButton*> PictureSiblings() const;
    void PassToSibling(UINT message, UINT nFlags, CPoint point);
    void SendHint(BOOL show);

    const CBMPLibrary& m_library;
    CAnimTimer& m_timer;
    CBMPImage m_image;
    CRect m_captionRect;
    WORD m_nStyle = 1;
    int m_nState = kNormal;
    int m_nShownSlot = kSlotNormal;
    int m_nShownFrame = 1;
    BOOL m_bMouseDown = FALSE;
    BOOL m_bMouseOver = FALSE;
    HBITMAP m_hBackground = nullptr;
    BOOL m_bBackgroundValid = FALSE;
    int m_nHoverTicks = 0;
    BOOL m_bRegistered = FALSE;
};
