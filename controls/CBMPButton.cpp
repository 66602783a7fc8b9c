/*
 * Draws buttons from a bitmap strip of stacked frames and gives them push, check or radio
 * behaviour by style number. Create and SubclassBitmap call Prepare to load the strip and draw the
 * caption into it, then Register to join the shared animation timer. Mouse, key and focus handlers
 * change m_nState; DrawItem and OnAnimationTick turn it into a slot and frame for DrawFrame.
 * DrawFrame records what it drew in m_nShownSlot and m_nShownFrame, from which the next tick steps
 * on. Overlapping buttons paint each other's pictures and pass mouse messages on to one another.
 */
#include "controls/CBMPButton.h"

#include "controls/BitmapDC.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"

IMPLEMENT_DYNAMIC(CBMPButton, CButton)

BEGIN_MESSAGE_MAP(CBMPButton, CButton)
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_GETDLGCODE()
ON_WM_KILLFOCUS()
ON_WM_ENABLE()
ON_WM_SHOWWINDOW()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_ANIMATION_TICK, OnAnimationTick)
END_MESSAGE_MAP()

namespace {

// Every button can use the same id, since the registry tells entries apart by window and id
// together.
constexpr WORD kAnimationId = 1;
// A strip holds the frames of its slots one below another in slot order, so the table gives both
// their number and their place. Style 1 has 1 + 1 + 1 + 3 + 3 = 9 frames.
constexpr int kSlots = 5;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr COLORREF kGreyText = RGB(128, 128, 128);

// Frames per slot, by style (1 to 7).
constexpr int kStyleFrames[7][kSlots] = {
    {1, 1, 1, 3, 3}, {1, 1, 1, 1, 1}, {1, 1, 0, 3, 3}, {1, 1, 0, 1, 1},
    {1, 1, 0, 3, 3}, {1, 1, 0, 1, 1}, {0, 1, 1, 1, 1},
};

// The pixels of `text` (drawn in `font` with `flags` in a box of `size`)
// that are darker than mid-grey.
std::vector<POINT> InkedPixels(CDC& like, CFont& font, LPCTSTR text, UINT flags, CSize size) {
    std::vector<POINT> inked;
    if (size.cx <= 0 || size.cy <= 0)
        return inked;
    CDC dc;
    dc.CreateCompatibleDC(&like);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&like, size.cx, size.cy);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* oldFont = dc.SelectObject(&font);
    CRect box(0, 0, size.cx, size.cy);
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(text, -1, &box, flags);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            // The three channels are summed against 384: RGB(100, 120, 130) gives 350 and is kept,
            // while RGB(128, 128, 128) gives exactly 384 and is not.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128)
                inked.push_back(POINT{x, y});
        }
    // The old objects go back first, because GDI cannot delete a bitmap that is still selected,
    // and the local bitmap is destroyed before the local DC.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    return inked;
}

} // namespace

CBMPButton::~CBMPButton() {
    FreeBitmaps();
}

// --- the style table ---

int CBMPButton::SlotFrames(int style, int slot) {
    // An unknown style or slot has no frames, so callers treat it like a slot that the style
    // lacks.
    if (style < 1 || style > 7 || slot < 1 || slot > kSlots)
        return 0;
    return kStyleFrames[style - 1][slot - 1];
}

int CBMPButton::TotalFrames(int style) {
    // Asking for the slot after the last one sums the whole row.
    return FirstFrame(style, kSlots + 1);
}

// Counts from 0: for style 1, slot 4 begins at frame 1 + 1 + 1 = 3 of the strip.
int CBMPButton::FirstFrame(int style, int slot) {
    int first = 0;
    for (int s = 1; s < slot && s <= kSlots; ++s)
        first += SlotFrames(style, s);
    return first;
}

// Frames within a slot count from 1. A strip of style 1 that is 180 high has frames of 180 / 9 =
// 20, so slot 4, frame 2 begins at 20 * (3 + 2 - 1) = 80.
int CBMPButton::FrameY(int style, int stripHeight, int slot, int frame) {
    const int total = TotalFrames(style);
    const int height = total ? stripHeight / total : 0;
    return height * (FirstFrame(style, slot) + frame - 1);
}

CBMPButton::Look CBMPButton::ChooseLook(int style, int state, UINT itemState, int shownSlot,
                                        int shownFrame) {
    // The disabled look wins over every state, and a style without disabled frames shows the
    // normal one. Below, the frame on show is kept only if it belongs to the slot wanted; a slot
    // newly entered begins at frame 1.
    if (itemState & ODS_DISABLED)
        return {SlotFrames(style, kSlotDisabled) ? kSlotDisabled : kSlotNormal, 1};
    if (state == kDown)
        return {kSlotDown, shownSlot == kSlotDown ? shownFrame : 1};
    if (state == kHovered)
        return {kSlotHovered, shownSlot == kSlotHovered ? shownFrame : 1};
    // Running backwards: the animation decides the frame.
    if ((state == kLeavingDown && shownSlot == kSlotDown && SlotFrames(style, kSlotDown) > 1) ||
        (state == kLeavingHover && shownSlot == kSlotHovered &&
         SlotFrames(style, kSlotHovered) > 1))
        return {shownSlot, shownFrame};
    // The focused look comes after the pressed and hovered ones, so it shows only on a button that
    // is otherwise at rest.
    if ((itemState & ODS_FOCUS) && SlotFrames(style, kSlotFocused))
        return {kSlotFocused, 1};
    return {kSlotNormal, 1};
}

// A radio group is an unbroken run of picture buttons, begun by one with the group flag. With five
// of them and flags on 0 and 3, index 1 gives 0 and 2, and index 3 gives 4. The button itself is
// left out, and a window of another kind ends the run.
std::vector<int> CBMPButton::RadioGroupPeers(const std::vector<Sibling>& siblings, int index) {
    std::vector<int> peers;
    const int count = static_cast<int>(siblings.size());
    if (index < 0 || index >= count)
        return peers;
    // A button that starts its own run has no run before it to walk into.
    if (!siblings[static_cast<size_t>(index)].group) {
        for (int i = index - 1; i >= 0 && siblings[static_cast<size_t>(i)].picture; --i) {
            peers.push_back(i);
            if (siblings[static_cast<size_t>(i)].group)
                break;
        }
    }
    for (int i = index + 1; i < count && siblings[static_cast<size_t>(i)].picture &&
                            !siblings[static_cast<size_t>(i)].group;
         ++i)
        peers.push_back(i);
    return peers;
}

// --- making ---

BOOL CBMPButton::Create(UINT style, LPCTSTR caption, int x, int y, CWnd* pParent, UINT nID,
                        LPCTSTR bitmapName, BOOL group, int wrapWidth) {
    // Prepare has to come first, since the window takes the size of one frame and the caption may
    // have widened it.
    if (!Prepare(style, caption, bitmapName, wrapWidth))
        return FALSE;
    const CSize size = GetFrameSize();
    const DWORD windowStyle = kButtonStyle | (group ? WS_GROUP : 0);
    if (!CButton::Create(caption ? caption : "", windowStyle, CRect(x, y, x + size.cx, y + size.cy),
                         pParent, nID)) {
        FreeBitmaps();
        m_image.Free();
        return FALSE;
    }
    // The registry needs the window handle, so this waits until the window exists; without ticks
    // the button could not animate, so a failure undoes everything.
    if (!Register()) {
        DestroyWindow();
        FreeBitmaps();
        m_image.Free();
        return FALSE;
    }
    return TRUE;
}

BOOL CBMPButton::Create(UINT style, LPCTSTR caption, int x, int y, CWnd* pParent, UINT nID,
                        LPCTSTR bitmapName, BOOL group, int, int, int, int wrapWidth) {
    // The three unnamed numbers are ignored; the wrap width is passed on.
    return Create(style, caption, x, y, pParent, nID, bitmapName, group, wrapWidth);
}

BOOL CBMPButton::SubclassBitmap(UINT style, LPCTSTR caption, LPCTSTR bitmapName, int wrapWidth) {
    // The object has to be attached to a window already; the overload that takes a window attaches
    // it first.
    if (!m_hWnd || !Prepare(style, caption, bitmapName, wrapWidth))
        return FALSE;
    // The button type sits in the low four bits of the style and is a number rather than a set of
    // flags, so all four are cleared before the new type goes in.
    ModifyStyle(0x0F, BS_OWNERDRAW);
    const CSize size = GetFrameSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!Register()) {
        FreeBitmaps();
        m_image.Free();
        return FALSE;
    }
    Invalidate(FALSE);
    return TRUE;
}

BOOL CBMPButton::SubclassBitmap(CWnd* pButton, UINT style, BOOL check, LPCTSTR bitmapName,
                                LPCTSTR caption, int wrapWidth) {
    // An object that already has a window keeps it, and pButton is then ignored.
    if (!m_hWnd) {
        if (!pButton || !pButton->m_hWnd || !SubclassWindow(pButton->m_hWnd))
            return FALSE;
    }
    if (!SubclassBitmap(style, caption, bitmapName, wrapWidth))
        return FALSE;
    // Prepare has set the state back to normal, so the check mark can only be set after it. For a
    // radio button this also clears the others in its group.
    if (check)
        SetCheck(TRUE);
    return TRUE;
}

BOOL CBMPButton::Prepare(UINT style, LPCTSTR caption, LPCTSTR bitmapName, int wrapWidth) {
    FreeBitmaps();
    // A style outside 1 to 7 counts as style 1, so the table lookups that follow stay in range.
    m_nStyle = static_cast<WORD>(style >= 1 && style <= 7 ? style : 1);
    m_nState = kNormal;
    m_nShownSlot = kSlotNormal;
    m_nShownFrame = 1;
    m_nHoverTicks = 0;
    m_bBackgroundValid = FALSE;
    if (!m_library.LoadBitmap(bitmapName, m_image))
        return FALSE;
    // A strip with fewer pixel rows than frames gives a height of 0: 5 rows for the 9 frames of
    // style 1. The image is freed on failure, and DrawFrame draws nothing while it is empty.
    if (FrameHeight() <= 0 || !BuildCaption(caption, wrapWidth)) {
        m_image.Free();
        return FALSE;
    }
    return TRUE;
}

HBITMAP CBMPButton::MakeFrameBitmap() const {
    HDC screen = ::GetDC(nullptr);
    const CSize size = GetFrameSize();
    // Made from the screen's DC, because a fresh memory DC would give a monochrome bitmap. The
    // caller owns the result.
    HBITMAP made = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(nullptr, screen);
    return made;
}

BOOL CBMPButton::Register() {
    // One frame of one tick makes the registry send a message on every tick after the first.
    // OnAnimationTick ignores the frame number sent and keeps its own count.
    const WORD oneTick[] = {1};
    if (!m_timer.Register(m_hWnd, kAnimationId, 1, oneTick))
        return FALSE;
    m_timer.Start(m_hWnd, kAnimationId);
    m_bRegistered = TRUE;
    return TRUE;
}

BOOL CBMPButton::BuildCaption(LPCTSTR caption, int wrapWidth) {
    m_captionRect.SetRectEmpty();
    // Without a caption the strip stays as loaded and m_captionRect stays empty, by which
    // DrawFrame chooses where the focus rectangle goes.
    if (!caption || !*caption)
        return TRUE;
    CFont font;
    if (!font.CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         VARIABLE_PITCH | FF_SWISS, "Arial"))
        return FALSE;
    const int width = m_image.GetWidth();
    const int frameHeight = FrameHeight();
    const int total = TotalFrames(m_nStyle);
    // The disabled frames lie first in the strip, so a frame index below this number gets the grey
    // caption.
    const int disabledFrames = SlotFrames(m_nStyle, kSlotDisabled);

    CDC strip;
    if (!strip.CreateCompatibleDC(nullptr))
        return FALSE;
    CBitmap* oldBitmap = strip.SelectObject(CBitmap::FromHandle(m_image.GetBitmap()));
    CFont* oldFont = strip.SelectObject(&font);
    strip.SetBkMode(TRANSPARENT);
    CRect measured(0, 0, 0, 0);
    strip.DrawText(caption, -1, &measured, DT_NOPREFIX | DT_CALCRECT | DT_SINGLELINE);

    BOOL ok = TRUE;
    if (IsPushStyle(m_nStyle)) {
        // DT_VCENTER works only together with DT_SINGLELINE, so a caption that has to wrap starts
        // at the top of the frame.
        const UINT flags = measured.Width() > width ? DT_NOPREFIX | DT_WORDBREAK
                                                    : DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
        for (int i = 0; i < total; ++i) {
            CRect frame(0, i * frameHeight, width, (i + 1) * frameHeight);
            strip.SetTextColor(i < disabledFrames ? kGreyText : RGB(0, 0, 0));
            strip.DrawText(caption, -1, &frame, flags);
        }
        m_captionRect.SetRect(0, 0, width, frameHeight);
    } else {
        UINT flags = DT_NOPREFIX | DT_SINGLELINE;
        CRect text = measured;
        if (wrapWidth > 0 && measured.Width() > wrapWidth) {
            flags = DT_NOPREFIX | DT_WORDBREAK;
            // With DT_WORDBREAK the measuring call takes the width of this box and extends its
            // height to hold the lines.
            text.SetRect(0, 0, wrapWidth, 0);
            strip.DrawText(caption, -1, &text, flags | DT_CALCRECT);
        }
        TEXTMETRIC tm{};
        strip.GetTextMetrics(&tm);
        const int textWidth = text.Width(), textHeight = text.Height();
        // For a picture 20 wide, an average character of 6 and text 50 wide, the frame becomes 20
        // + 6 + 50 + 8 = 84. The text then starts at 20 + 4 + 6 = 30 and ends at 80, which leaves
        // 4 pixels for the focus rectangle.
        const int newWidth = width + tm.tmAveCharWidth + textWidth + 8;
        const int newFrameHeight = textHeight + 4 > frameHeight ? textHeight + 4 : frameHeight;
        // The strip's DC has the image selected, so the new bitmap gets the image's colour format.
        HBITMAP wider = CreateCompatibleBitmap(strip.m_hDC, newWidth, newFrameHeight * total);
        if (!wider) {
            ok = FALSE;
        } else {
            CDC target;
            target.CreateCompatibleDC(nullptr);
            CBitmap* oldTarget = target.SelectObject(CBitmap::FromHandle(wider));
            CFont* oldTargetFont = target.SelectObject(&font);
            // Whatever neither the picture nor the text covers keeps the key colour and is left
            // out when the frame is drawn.
            target.FillSolidRect(0, 0, newWidth, newFrameHeight * total, kKeyColour);
            target.SetBkMode(TRANSPARENT);
            // The caption lies on magenta, the transparent colour: smoothed
            // edges would blend into colours that are not transparent, so the
            // text is drawn once in black on white and only its dark pixels
            // are inked into each frame.
            const std::vector<POINT> inked =
                InkedPixels(strip, font, caption, flags, CSize(textWidth, textHeight));
            const int x = width + 4 + tm.tmAveCharWidth;
            // Text 16 high beside a picture 16 high makes a frame of 20: the text begins at (20 -
            // 20) / 2 + 2 = 2, and the picture is moved down by (20 - 16) / 2 = 2.
            const int yInFrame = (newFrameHeight - (textHeight + 4)) / 2 + 2;
            for (int i = 0; i < total; ++i) {
                const int top = i * newFrameHeight;
                target.BitBlt(0, top + (newFrameHeight - frameHeight) / 2, width, frameHeight,
                              &strip, 0, i * frameHeight, SRCCOPY);
                const COLORREF ink = i < disabledFrames ? kGreyText : RGB(0, 0, 0);
                for (const POINT& dot : inked)
                    target.SetPixel(x + dot.x, top + yInFrame + dot.y, ink);
            }
            target.SelectObject(oldTargetFont);
            target.SelectObject(oldTarget);
            m_captionRect.SetRect(x, yInFrame, x + textWidth, yInFrame + textHeight);
        }
        // Both objects leave the DC before the image's bitmap is replaced, since a bitmap that is
        // still selected cannot be deleted.
        strip.SelectObject(oldFont);
        strip.SelectObject(oldBitmap);
        if (ok)
            m_image.ReplaceBitmap(wider, newWidth, newFrameHeight * total);
        return ok;
    }
    strip.SelectObject(oldFont);
    strip.SelectObject(oldBitmap);
    return ok;
}

void CBMPButton::FreeBitmaps() {
    // Only the saved background is dropped here, not the image; DrawFrame makes a new one when it
    // next needs it.
    if (m_hBackground)
        DeleteObject(m_hBackground);
    m_hBackground = nullptr;
    m_bBackgroundValid = FALSE;
}

int CBMPButton::FrameHeight() const {
    const int total = TotalFrames(m_nStyle);
    return total ? m_image.GetHeight() / total : 0;
}

// --- check state ---

void CBMPButton::SetState(int state) {
    // Without a change there is no repaint. Otherwise the new look comes with the next paint,
    // where DrawItem works it out from the state.
    if (m_nState == state)
        return;
    m_nState = state;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CBMPButton::SetCheck(BOOL check) {
    if (!check == !GetCheck())
        return;
    // Clearing goes through kLeavingDown rather than straight to normal, so that a pressed look of
    // several frames can run backwards.
    SetState(check ? kDown : kLeavingDown);
    if (!check || !IsRadioStyle(m_nStyle) || !m_hWnd)
        return;
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // Both lists are filled in step, so an index from RadioGroupPeers serves for either.
    std::vector<HWND> handles;
    std::vector<Sibling> siblings;
    int self = -1;
    for (HWND h = ::GetWindow(parent->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == m_hWnd)
            self = static_cast<int>(handles.size());
        // Gives null for a window without an attached object, which then counts as no picture
        // button. RadioGroupPeers returns picture buttons only, which is what makes the cast below
        // valid.
        CWnd* w = CWnd::FromHandlePermanent(h);
        handles.push_back(h);
        siblings.push_back({w && w->IsKindOf(RUNTIME_CLASS(CBMPButton)),
                            (::GetWindowLong(h, GWL_STYLE) & WS_GROUP) != 0});
    }
    // The peers are only cleared, and clearing returns before the search for peers, so this goes
    // no deeper.
    for (int i : RadioGroupPeers(siblings, self))
        static_cast<CBMPButton*>(CWnd::FromHandlePermanent(handles[static_cast<size_t>(i)]))
            ->SetCheck(FALSE);
}

// --- drawing ---

BOOL CBMPButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_CTLCOLORBTN) {
        // The null brush keeps the system from painting behind the button, where the transparent
        // parts have to show what lies there.
        if (pResult)
            *pResult = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CBMPButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const Look look =
        ChooseLook(m_nStyle, m_nState, lpDrawItemStruct->itemState, m_nShownSlot, m_nShownFrame);
    DrawFrame(CDC::FromHandle(lpDrawItemStruct->hDC), look.slot, look.frame);
}

BOOL CBMPButton::OnEraseBkgnd(CDC*) {
    // Reports the background as erased without touching it: DrawFrame copies what is on the screen
    // behind the button, and a fill here would end up in that copy.
    return TRUE;
}

std::vector<CBMPButton*> CBMPButton::PictureSiblings() const {
    std::vector<CBMPButton*> out;
    CWnd* parent = GetParent();
    if (!parent)
        return out;
    // The walk starts behind this button in the Z order and wraps round at the end: among A, B, C
    // and D, button B gets C, D, A.
    HWND h = ::GetWindow(m_hWnd, GW_HWNDNEXT);
    if (!h)
        h = ::GetWindow(parent->m_hWnd, GW_CHILD);
    for (; h && h != m_hWnd;) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && w->IsKindOf(RUNTIME_CLASS(CBMPButton)))
            out.push_back(static_cast<CBMPButton*>(w));
        h = ::GetWindow(h, GW_HWNDNEXT);
        if (!h)
            h = ::GetWindow(parent->m_hWnd, GW_CHILD);
    }
    return out;
}

void CBMPButton::DrawShownInto(CDC* pDC, int x, int y) {
    // Draws the frame this button last showed, not the one its state asks for, so a neighbour's
    // copy agrees with the screen.
    const CSize size = GetFrameSize();
    m_image.DrawTransparent(pDC, x, y, size.cx, size.cy, 0,
                            FrameY(m_nStyle, m_image.GetHeight(), m_nShownSlot, m_nShownFrame),
                            kKeyColour);
}

// The picture is put together off screen in a fixed order: saved background, overlapping siblings,
// this button's frame, focus rectangle. It then goes to the screen in one copy, so no half-drawn
// stage is seen. Without a DC, as on an animation tick, it draws to the button's own client area.
void CBMPButton::DrawFrame(CDC* pDC, int slot, int frame) {
    if (!m_hWnd || m_image.IsEmpty())
        return;
    if (!m_hBackground) {
        m_hBackground = MakeFrameBitmap();
        m_bBackgroundValid = FALSE;
    }
    // If either bitmap cannot be made, nothing is drawn and the slot and frame on record stay as
    // they were.
    HBITMAP workBitmap = m_hBackground ? MakeFrameBitmap() : nullptr;
    if (!workBitmap)
        return;
    CClientDC* own = nullptr;
    if (!pDC)
        pDC = own = new CClientDC(this);
    HPALETTE oldPalette = nullptr;
    if (m_image.GetPalette()) {
        oldPalette = SelectPalette(pDC->m_hDC, m_image.GetPalette(), FALSE);
        RealizePalette(pDC->m_hDC);
    }
    CRect client;
    GetClientRect(&client);
    const CSize size = GetFrameSize();
    {
        BitmapDC background(pDC->m_hDC, m_hBackground);
        // Once a whole background has been saved it is kept, because from then on the screen shows
        // the button itself.
        if (!m_bBackgroundValid) {
            BitBlt(background.dc, 0, 0, size.cx, size.cy, pDC->m_hDC, 0, 0, SRCCOPY);
            // Only a wholly visible button saw all of its background.
            CRect clip;
            if (pDC->GetClipBox(&clip) == SIMPLEREGION && clip == client)
                m_bBackgroundValid = TRUE;
        }
        CDC work;
        work.CreateCompatibleDC(pDC);
        CBitmap* oldWork = work.SelectObject(CBitmap::FromHandle(workBitmap));
        BitBlt(work.m_hDC, 0, 0, size.cx, size.cy, background.dc, 0, 0, SRCCOPY);
        CRect mine;
        GetWindowRect(&mine);
        for (CBMPButton* sibling : PictureSiblings()) {
            if (!sibling->IsWindowVisible())
                continue;
            CRect theirs, overlap;
            sibling->GetWindowRect(&theirs);
            if (!overlap.IntersectRect(&mine, &theirs))
                continue;
            // The offset is relative to this button: a sibling at screen position 130 beside one
            // at 100 is drawn at 30, and one further left gets a negative offset and is clipped.
            sibling->DrawShownInto(&work, theirs.left - mine.left, theirs.top - mine.top);
        }
        m_image.DrawTransparent(&work, 0, 0, size.cx, size.cy, 0,
                                FrameY(m_nStyle, m_image.GetHeight(), slot, frame), kKeyColour);
        if (SendMessage(BM_GETSTATE) & BST_FOCUS) {
            CRect focus = client;
            // A push button gets the focus rectangle round its whole area, one with a caption
            // beside the picture round the caption, and one without a caption just inside its
            // edge.
            if (IsPushStyle(m_nStyle))
                focus = client;
            else if (!m_captionRect.IsRectEmpty())
                focus = CRect(m_captionRect.left - 4, m_captionRect.top - 2,
                              m_captionRect.right + 4, m_captionRect.bottom + 2);
            else
                focus.DeflateRect(2, 2);
            work.DrawFocusRect(&focus);
        }
        pDC->BitBlt(0, 0, size.cx, size.cy, &work, 0, 0, SRCCOPY);
        // The bitmap has to leave the DC before it is deleted below; the end of the block also
        // closes the memory DCs.
        work.SelectObject(oldWork);
    }
    DeleteObject(workBitmap);
    // Recorded only after the drawing, since the next tick counts on from the frame that is really
    // on show.
    m_nShownSlot = slot;
    m_nShownFrame = frame;
    if (oldPalette)
        SelectPalette(pDC->m_hDC, oldPalette, FALSE);
    delete own;
}

// --- animation ---

void CBMPButton::SendHint(BOOL show) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_BUTTON_HINT, static_cast<WPARAM>(GetDlgCtrlID()), show ? 1 : 0);
}

LRESULT CBMPButton::OnAnimationTick(WPARAM, LPARAM) {
    // The capture can be lost without a mouse move to report it, so each tick looks for that and
    // ends the hover or press. A check or radio button that is down stays down, as that is its
    // checked state.
    if (GetCapture() != this && (m_nState == kHovered || m_nState == kDown)) {
        m_bMouseDown = m_bMouseOver = FALSE;
        if (IsPushStyle(m_nStyle) && m_nState == kDown)
            SetState(kLeavingDown);
        else if (m_nState == kHovered)
            SetState(kLeavingHover);
    }
    const int downFrames = SlotFrames(m_nStyle, kSlotDown);
    const int hoverFrames = SlotFrames(m_nStyle, kSlotHovered);
    // Whether the hover look was complete when the tick came: the hint
    // counts the ticks it has stood.
    const BOOL chooser = !IsPushStyle(m_nStyle);
    // Worked out before the drawing below, which moves m_nShownFrame on; otherwise the tick that
    // draws the last frame would count as well.
    const BOOL complete =
        (m_nState == kHovered && m_nShownSlot == kSlotHovered && m_nShownFrame == hoverFrames) ||
        (chooser && m_bMouseOver && m_nState == kDown && m_nShownSlot == kSlotDown &&
         m_nShownFrame == downFrames);
    // Runs one frame forward on each tick and then stands on the last. Slots of a single frame are
    // left to the normal paint.
    if (m_nState == kDown && downFrames > 1) {
        if (m_nShownSlot != kSlotDown)
            DrawFrame(nullptr, kSlotDown, 1);
        else if (m_nShownFrame < downFrames)
            DrawFrame(nullptr, kSlotDown, m_nShownFrame + 1);
    } else if (m_nState == kHovered && hoverFrames > 1) {
        if (m_nShownSlot != kSlotHovered)
            DrawFrame(nullptr, kSlotHovered, 1);
        else if (m_nShownFrame < hoverFrames)
            DrawFrame(nullptr, kSlotHovered, m_nShownFrame + 1);
    }
    if ((m_nState == kLeavingDown && m_nShownSlot == kSlotDown && downFrames >= 2) ||
        (m_nState == kLeavingHover && m_nShownSlot == kSlotHovered && hoverFrames >= 2)) {
        // From frame 3, two ticks draw frames 2 and 1, and the third returns the state to normal.
        if (m_nShownFrame < 2)
            SetState(kNormal);
        else
            DrawFrame(nullptr, m_nShownSlot, m_nShownFrame - 1);
    }
    if (complete) {
        // The count goes from 0 to 1 to 2 on two ticks with the look complete, and the third sends
        // the hint. The value 3 means that the hint is up, so it is sent only once.
        if (m_nHoverTicks == 2) {
            m_nHoverTicks = 3;
            SendHint(TRUE);
        } else if (m_nHoverTicks < 2) {
            ++m_nHoverTicks;
        }
    } else if (m_nHoverTicks >= 1 && m_nState != kHovered &&
               !(chooser && m_bMouseOver && m_nState == kDown)) {
        // A count of 1 or 2 means that no hint was sent yet, so there is none to take down.
        if (m_nHoverTicks > 2)
            SendHint(FALSE);
        m_nHoverTicks = 0;
    }
    return 0;
}

// --- mouse ---

BOOL CBMPButton::HitTest(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    // While the button holds the capture it also gets points outside its own area, so the position
    // has to be tested here.
    if (!client.PtInRect(point) || !IsWindowEnabled() || !IsWindowVisible())
        return FALSE;
    // The program must be the active application: one of its top-level
    // windows is active.
    if (!::GetActiveWindow())
        return FALSE;
    // The nearest dialog or frame above decides: while a modal dialog has it disabled, the button
    // does not react.
    for (CWnd* up = GetParent(); up; up = up->GetParent()) {
        CWnd* known = CWnd::FromHandlePermanent(up->m_hWnd);
        if (known &&
            (known->IsKindOf(RUNTIME_CLASS(CDialog)) || known->IsKindOf(RUNTIME_CLASS(CFrameWnd))))
            return known->IsWindowEnabled();
    }
    return TRUE;
}

void CBMPButton::PassToSibling(UINT message, UINT nFlags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // The first sibling that passes its own hit test takes the message. Since it passes the test,
    // it handles the message itself and does not send it back.
    for (CBMPButton* sibling : PictureSiblings()) {
        CPoint local = screen;
        sibling->ScreenToClient(&local);
        if (sibling->HitTest(local)) {
            sibling->SendMessage(message, nFlags, MAKELPARAM(local.x, local.y));
            return;
        }
    }
}

void CBMPButton::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!HitTest(point)) {
        PassToSibling(WM_LBUTTONDOWN, nFlags, point);
        return;
    }
    m_bMouseOver = m_bMouseDown = TRUE;
    // With the capture, the release arrives here even if the mouse has left the button by then.
    SetCapture();
    // A push button goes down at once; check and radio buttons change only on release.
    if (IsPushStyle(m_nStyle))
        SetCheck(TRUE);
    Default();
}

void CBMPButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // A second click is a click like the first.
    OnLButtonDown(nFlags, point);
}

void CBMPButton::OnMouseMove(UINT nFlags, CPoint point) {
    if (HitTest(point)) {
        m_bMouseOver = TRUE;
        // The capture is held while merely hovering too, because otherwise no move would arrive
        // once the mouse has left.
        if (GetCapture() != this)
            SetCapture();
        ::SetCursor(::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kCursorId)));
        // A push button dragged off while held down and then back on goes down again.
        if (IsPushStyle(m_nStyle) && m_bMouseDown)
            SetState(kDown);
        else if (m_nState != kHovered && m_nState != kDown)
            SetState(kHovered);
        Default();
        return;
    }
    m_bMouseOver = FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (IsPushStyle(m_nStyle) && m_nState == kDown)
        SetState(kLeavingDown);
    else if (m_nState == kHovered)
        SetState(kLeavingHover);
    Default();
    // While the mouse button is held, the capture stays so that the release comes here. Otherwise
    // it is given up, and a neighbour under the mouse gets this move at once.
    if (!m_bMouseDown) {
        if (GetCapture() == this)
            ReleaseCapture();
        PassToSibling(WM_MOUSEMOVE, nFlags, point);
    }
}

void CBMPButton::OnLButtonUp(UINT, CPoint point) {
    // Kept before the flag is cleared: a release whose press began elsewhere must not change a
    // check or radio button.
    const BOOL wentDown = m_bMouseDown;
    m_bMouseDown = FALSE;
    if (HitTest(point)) {
        if (IsRadioStyle(m_nStyle)) {
            if (wentDown)
                SetCheck(TRUE);
        } else if (IsCheckStyle(m_nStyle)) {
            if (wentDown)
                SetCheck(!GetCheck());
        } else {
            SetCheck(FALSE);
        }
    }
    // The built-in handling tells the parent of the click, so it comes after the change and the
    // parent finds the new state.
    Default();
    if (GetCapture() == this)
        ReleaseCapture();
}

BOOL CBMPButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_bMouseOver) {
        ::SetCursor(::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kCursorId)));
        // Stops the default handling from putting the class cursor back.
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

// --- keys and focus ---

void CBMPButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN && IsPushStyle(m_nStyle)) {
        // Return is sent again as Space, which comes back through this handler and reaches the
        // built-in button as a key that presses it.
        SendMessage(WM_KEYDOWN, VK_SPACE, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    if (nChar == VK_SPACE && IsPushStyle(m_nStyle))
        SetCheck(TRUE);
    Default();
}

void CBMPButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN && IsPushStyle(m_nStyle)) {
        SendMessage(WM_KEYUP, VK_SPACE, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    // Check and radio buttons change on the release of Space, before the built-in handling reports
    // the click, as with the mouse.
    if (nChar == VK_SPACE) {
        if (IsPushStyle(m_nStyle))
            SetCheck(FALSE);
        else if (IsCheckStyle(m_nStyle))
            SetCheck(!GetCheck());
        else
            SetCheck(TRUE);
    }
    Default();
}

UINT CBMPButton::OnGetDlgCode() {
    UINT code = static_cast<UINT>(Default());
    // While Return is down the button asks for all keys; otherwise a dialog would take Return for
    // its default button.
    if (::GetKeyState(VK_RETURN) < 0)
        code |= DLGC_WANTALLKEYS;
    return code;
}

void CBMPButton::OnKillFocus(CWnd* pNewWnd) {
    m_bMouseDown = m_bMouseOver = FALSE;
    // A push button held down by a key would not see the key released once the focus is elsewhere,
    // so it comes up now.
    if (IsPushStyle(m_nStyle))
        SetCheck(FALSE);
    if (GetCapture() == this)
        ReleaseCapture();
    CButton::OnKillFocus(pNewWnd);
}

void CBMPButton::OnEnable(BOOL bEnable) {
    // A button that is disabled or, as below, hidden while the mouse is over it must not go on
    // holding the capture, which would keep mouse messages from other windows.
    if (!bEnable && GetCapture() == this)
        ReleaseCapture();
    CButton::OnEnable(bEnable);
}

void CBMPButton::OnShowWindow(BOOL bShow, UINT nStatus) {
    if (!bShow && GetCapture() == this)
        ReleaseCapture();
    CButton::OnShowWindow(bShow, nStatus);
}

void CBMPButton::OnDestroy() {
    if (GetCapture() == this)
        ReleaseCapture();
    // The entry is found by window handle, so it has to go while the handle is still valid. The
    // flag skips this when Register failed.
    if (m_bRegistered)
        m_timer.Unregister(m_hWnd, kAnimationId);
    m_bRegistered = FALSE;
    CButton::OnDestroy();
}
