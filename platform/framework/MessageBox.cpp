/*
 * Shows a message box either through the script or as a real modal dialog, depending on whether
 * the desktop has a display backend. For the dialog, BoxTemplate measures the text and lays out
 * label and buttons in dialog units, and MessageBoxDialog runs it, painting the icon itself and
 * ending with the id of the pressed button. MessageBoxScript supplies button lists, default and
 * Escape answers to both steps, so they agree on the type.
 */
#include "platform/framework/MessageBox.h"

#include <algorithm>

#include "platform/core/Resource.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/internal/FrameworkDialogTemplate.h"
#include "platform/framework/internal/MessageBoxIcon.h"
#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"

namespace platform {

namespace {

// A local static is built on first use, so a title may be set even during static initialization.
std::string& Title() {
    static std::string title;
    return title;
}

// The box on a display: a dialog whose every button ends it with its id.
class MessageBoxDialog : public CDialog {
public:
    explicit MessageBoxDialog(UINT type) : m_type(type) {}
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        int id = LOWORD(wParam);
        // Escape and the caption's close button arrive as IDCANCEL even when the box has no Cancel
        // button. EscapeAnswer then chooses the result; zero means there is none, and the box
        // stays open.
        if (id == IDCANCEL && !::GetDlgItem(m_hWnd, IDCANCEL)) {
            id = MessageBoxScript::EscapeAnswer(m_type);
            if (!id)
                return TRUE;
        }
        if (id == IDHELP)
            return TRUE;
        EndDialog(id);
        return TRUE;
    }
    BOOL OnInitDialog() override {
        HWND def = ::GetDlgItem(m_hWnd, MessageBoxScript::DefaultButton(m_type));
        ::SendMessage(m_hWnd, DM_SETDEFID, static_cast<WPARAM>(::GetDlgCtrlID(def)), 0);
        platform::DialogManager::MoveFocus(m_hWnd, def, false);
        // FALSE says the focus is already set; TRUE would let the dialog manager move it to the
        // first tab stop.
        return FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT)
            return CDialog::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        // Only the corner matters: MapDialogRect turns the margin from dialog units into the
        // pixels Draw expects.
        RECT at{kMargin, kMargin, 0, 0};
        MapDialogRect(&at);
        MessageBoxIcon::Draw(dc, at.left, at.top, m_type);
        return 0;
    }
    static constexpr int kMargin = 10; // dialog units around the icon and text

private:
    UINT m_type;
};

DialogTemplate BoxTemplate(const std::string& text, const std::string& caption, UINT type) {
    DialogTemplate t = FrameworkDialogTemplate::Make(caption);
    // Base units and measuring font both come from this template, so its font must be set before
    // this point.
    SIZE base = DialogManager::BaseUnitsFor(t);
    // the text's size, wrapped at about two thirds of the screen
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SelectObject(dc, DialogManager::FontFor(t));
    RECT r{0, 0, ::GetSystemMetrics(SM_CXSCREEN) * 2 / 3, 0};
    ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
               DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    ::DeleteDC(dc);
    // Pixels to dialog units, 4 to the base width and 8 to the base height, rounded up so the text
    // is not cut: 100 pixels at a base width of 6 give 67 units.
    int textW = (r.right * 4 + base.cx - 1) / base.cx,
        textH = (r.bottom * 8 + base.cy - 1) / base.cy;
    std::vector<int> buttons = MessageBoxScript::Buttons(type);
    if (type & MB_HELP)
        buttons.push_back(IDHELP);
    // Buttons are 50 units wide and 6 apart, so three take 162.
    int rowW = static_cast<int>(buttons.size()) * 50 + (static_cast<int>(buttons.size()) - 1) * 6;
    // the icon's 32 pixels and a gap, in dialog units
    int iconW = MessageBoxIcon::Has(type) ? (MessageBoxIcon::kSize + 10) * 4 / base.cx : 0;
    t.cx = static_cast<short>(std::max(rowW, iconW + textW) + 20);
    int iconH = iconW ? (MessageBoxIcon::kSize * 8 + base.cy - 1) / base.cy : 0;
    // Content 20 units high gives a height of 62: the content ends at 30, the buttons span 41 to
    // 55, and 7 units remain below.
    t.cy = static_cast<short>(std::max(textH, iconH) + 14 + 14 + 14);
    DialogItemTemplate label;
    label.className = "Static";
    label.text = text;
    // SS_NOPREFIX matches the DT_NOPREFIX used in measuring, so an ampersand is shown as typed.
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    label.id = 0xFFFF;
    label.x = static_cast<short>(MessageBoxDialog::kMargin + iconW);
    label.y = MessageBoxDialog::kMargin;
    label.cx = static_cast<short>(textW + 2);
    label.cy = static_cast<short>(textH);
    t.items.push_back(label);
    int x = (t.cx - rowW) / 2;
    UINT def = static_cast<UINT>(MessageBoxScript::DefaultButton(type));
    for (int id : buttons) {
        DialogItemTemplate b;
        b.className = "Button";
        b.text = MessageBoxScript::ButtonText(id);
        b.id = id;
        // WS_GROUP on the first button alone puts the whole row in one group, so the arrow keys
        // move among its buttons.
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                  (static_cast<UINT>(id) == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                  (id == buttons.front() ? WS_GROUP : 0);
        b.x = static_cast<short>(x);
        b.y = static_cast<short>(t.cy - 21);
        b.cx = 50;
        b.cy = 14;
        t.items.push_back(b);
        x += 56;
    }
    return t;
}

} // namespace

void MessageBoxes::SetAppTitle(const std::string& title) {
    Title() = title;
}

std::string MessageBoxes::AppTitle() {
    if (!Title().empty())
        return Title();
    char buf[256];
    // Reached only while no title is set; a missing or empty string resource falls through to the
    // fixed name.
    if (::LoadString(AfxGetResourceHandle(), 0xE000, buf, sizeof buf) > 0)
        return buf;
    return "QOR";
}

UINT MessageBoxes::WithFrameworkIcon(UINT type) {
    // An icon the caller chose is kept. Types outside the cases below, such as MB_RETRYCANCEL,
    // stay without one.
    if (type & MB_ICONMASK)
        return type;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return type | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return type | MB_ICONQUESTION;
    default:
        return type;
    }
}

} // namespace platform

using platform::MessageBoxScript;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::string t = text ? text : "", c = caption ? caption : "Error";
    if (!platform::Desktop::Backend())
        return MessageBoxScript::Show(t, c, type);
    ::MessageBeep(type & MB_ICONMASK);
    platform::MessageBoxDialog box(type);
    box.SetTemplate(platform::BoxTemplate(t, c, type));
    box.m_pParentWnd = owner ? CWnd::FromHandle(owner) : nullptr;
    int result = static_cast<int>(box.DoModal());
    // Show is not called on this path, so the user's answer is recorded here.
    MessageBoxScript::Record(t, c, type, result);
    return result;
}
