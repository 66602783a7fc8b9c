#include "controls/util/DialogScaling.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/MulDiv.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"
#include "platform/window/ListBoxDefs.h"

namespace {

constexpr double kReferenceLeft = 563.0;
constexpr double kReferenceTop = 398.0;

bool Usable(double ratio) {
    return std::isfinite(ratio) && ratio > 0;
}

// Scaled coordinates stay within what a window position can hold.
int ScaleEdge(int edge, double ratio) {
    const double scaled = std::trunc(edge * ratio);
    if (scaled >= 0x7FFFFFFF)
        return 0x7FFFFFFF;
    if (scaled <= -0x7FFFFFFF)
        return -0x7FFFFFFF;
    return static_cast<int>(scaled);
}

// Picture buttons are matched by their class name, so this file needs nothing
// of the button itself.
bool IsPictureButton(CWnd* child) {
    for (const CRuntimeClass* c = child->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (std::strcmp(c->m_lpszClassName, "CBMPButton") == 0)
            return true;
    return false;
}

// The child's rectangle in the dialog's client coordinates; a drop-down list
// (the one kind of control that answers for its dropped rectangle) counts
// with its list.
CRect ChildRect(CWnd* dialog, CWnd* child, bool& isList) {
    CRect rect;
    child->GetWindowRect(&rect);
    CRect dropped;
    isList =
        child->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)) != 0;
    if (isList)
        rect.UnionRect(&rect, &dropped);
    dialog->ScreenToClient(&rect);
    return rect;
}

} // namespace

void ScaleDialogControls(CWnd* dialog, double xRatio, double yRatio) {
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    const RECT* reference = nullptr;
    CRect referenceRect;
    if (CWnd* control = dialog->GetDlgItem(IDC_SCALE_REFERENCE)) {
        control->GetWindowRect(&referenceRect);
        dialog->ScreenToClient(&referenceRect);
        reference = &referenceRect;
    }
    if (!ResolveScaleRatios(reference, xRatio, yRatio))
        return;
    for (CWnd* child = dialog->GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        bool isList = false;
        const CRect scaled = ScaleControlRect(ChildRect(dialog, child, isList), xRatio, yRatio);
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (IsPictureButton(child))
            flags |= SWP_NOSIZE;
        child->SetWindowPos(nullptr, scaled.left, scaled.top, scaled.Width(), scaled.Height(),
                            flags);
    }
}

void ScaleControlFonts(CWnd* dialog, CFont* font) {
    if (!dialog || !dialog->GetSafeHwnd() || !font)
        return;
    CFont* current = dialog->GetFont();
    LOGFONT lf{};
    if (!current || !current->GetLogFont(&lf))
        return;
    // A height may be given as a cell height or (negative) a character height:
    // either way its size is what the children were laid out for.
    const int oldHeight = std::abs(static_cast<int>(lf.lfHeight));
    lf.lfHeight = -11;
    lf.lfWidth = 0;
    font->DeleteObject();
    if (!font->CreateFontIndirect(&lf))
        return;
    for (CWnd* child = dialog->GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        child->SetFont(font);
        if (oldHeight == 0)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        const int x = MulDiv(rect.left, 11, oldHeight);
        const int y = MulDiv(rect.top, 11, oldHeight);
        const int cx = MulDiv(rect.Width(), 11, oldHeight);
        const int cy = MulDiv(rect.Height(), 11, oldHeight);
        if (IsPictureButton(child))
            child->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        else
            child->MoveWindow(x, y, cx, cy);
    }
}

BOOL ResolveScaleRatios(const RECT* reference, double& xRatio, double& yRatio) {
    if (xRatio == 0 && yRatio == 0) {
        if (!reference || reference->left <= 0 || reference->top <= 0)
            return FALSE;
        xRatio = kReferenceLeft / reference->left;
        yRatio = kReferenceTop / reference->top;
    }
    return Usable(xRatio) && Usable(yRatio);
}

CRect ScaleControlRect(const RECT& rect, double xRatio, double yRatio) {
    return CRect(ScaleEdge(rect.left, xRatio), ScaleEdge(rect.top, yRatio),
                 ScaleEdge(rect.right, xRatio), ScaleEdge(rect.bottom, yRatio));
}
