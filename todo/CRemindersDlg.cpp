/*
 * Lists the due reminders in an owner-drawn list box and lets the user switch reminders off. The
 * settings are read while the window is being created, and creation is refused when nothing is
 * due. OnInitDialog then copies the due entries and fills the list, and each row's item data leads
 * the drawing code back to its entry. OnOK and OnCancel both save the check box before they end
 * the dialog, and OnOK also takes the open document to its to-do list.
 */
#include "todo/CRemindersDlg.h"

#include <algorithm>

#include "app/core/CQORDataObject.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "controls/OwnerDrawnItem.h"
#include "controls/util/CDate.h"
#include "platform/core/Profile.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "todo/store/CToDoItemList.h"

CRemindersDlg::CRemindersDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CRemindersDlg::LoadSettings() {
    m_settings.Read();
    return m_settings.IsAnythingDue();
}

int CRemindersDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Returning -1 here makes Windows destroy the window, so the test runs before the base class
    // does its own work.
    if (!LoadSettings())
        return -1;
    return CDialog::OnCreate(lpCreateStruct);
}

BOOL CRemindersDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_entries = m_settings.ReadDueEntries();
    if (m_list.SubclassDlgItem(IDC_REMINDERS, this)) {
        m_list.ResetContent();
        for (const ReminderEntry& entry : m_entries) {
            // Item data goes to the position AddString answers, not to a loop count, so text and
            // index match even if the list box orders its rows. A negative answer is an error and
            // there is no row to mark.
            const int at = m_list.AddString(entry.text);
            if (at >= 0)
                m_list.SetItemData(at, static_cast<DWORD_PTR>(entry.index));
        }
    }
    // The box means the opposite of the setting: reminders in use leave it clear, and SaveCheckBox
    // writes 0 when it is checked.
    CheckDlgButton(IDC_TURN_OFF, m_settings.m_bUseReminders ? BST_UNCHECKED : BST_CHECKED);
    CenterWindow();
    return TRUE;
}

// Looks an entry up by its INI index, not by its row. The pointer leads into m_entries, so it
// holds only while that vector is unchanged; no match gives null.
const ReminderEntry* CRemindersDlg::EntryFor(DWORD_PTR index) const {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [index](const auto& e) {
        return static_cast<DWORD_PTR>(e.index) == index;
    });
    return it == m_entries.end() ? nullptr : &*it;
}

void CRemindersDlg::SaveCheckBox() {
    const BOOL off = IsDlgButtonChecked(IDC_TURN_OFF) == BST_CHECKED;
    CString text;
    text.Format("%i", off ? 0 : 1);
    WritePrivateProfileString(CToDoItemList::kSection, "Use Reminders", text,
                              CToDoItemList::kIniFile);
    if (CQORDoc* doc = IShellHost::CurrentDocument())
        doc->GetDataObject()->GetToDoList()->ReadUseReminders();
}

void CRemindersDlg::OnOK() {
    SaveCheckBox();
    // Without an open document there is nowhere to navigate, and the dialog just closes.
    if (CQORDoc* doc = IShellHost::CurrentDocument())
        doc->GetNavigator()->Navigate(nullptr, "/TODOLIST");
    EndDialog(IDOK);
}

void CRemindersDlg::OnCancel() {
    SaveCheckBox();
    EndDialog(IDCANCEL);
}

BOOL CRemindersDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == ID_HELP) {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(kHelpContext, HELP_CONTEXT);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CRemindersDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis) {
    // Until OnInitDialog has subclassed the list, m_list has no window to ask for text, width or
    // font.
    if (nIDCtl != IDC_REMINDERS || !m_list.m_hWnd) {
        CDialog::OnMeasureItem(nIDCtl, mis);
        return;
    }
    CListBox* list = &m_list;
    CString text;
    list->GetText(static_cast<int>(mis->itemID), text);
    // With a client width of 400 and a thumb of 17, the text gets 400 - 5 - 17 - 100 = 278 pixels.
    CRect client;
    list->GetClientRect(&client);
    // The text wraps in what the date and the scroll bar leave of the row;
    // measuring the wrapped text itself keeps every line of it visible.
    const int usable =
        std::max(1, client.Width() - kTextInset - ::GetSystemMetrics(SM_CXHTHUMB) - kDateWidth);
    CClientDC dc(list);
    CFont* font = list->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    CRect r(0, 0, usable, 0);
    // DT_CALCRECT draws nothing and only measures. An empty text is measured as one blank so that
    // its row still gets the height of a line.
    const int height = dc.DrawText(text.IsEmpty() ? CString(" ") : text, &r,
                                   DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (old)
        dc.SelectObject(old);
    mis->itemHeight = static_cast<UINT>(std::max({1, height, static_cast<int>(r.Height())}));
}

void CRemindersDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
    // An itemID of -1 comes from a list without items, where there is no text to fetch.
    if (nIDCtl != IDC_REMINDERS || !m_list.m_hWnd || dis->itemID == static_cast<UINT>(-1)) {
        CDialog::OnDrawItem(nIDCtl, dis);
        return;
    }
    OwnerDrawnItem::Paint(dis, [&](CDC* dc, const CRect& item) {
        CString text;
        m_list.GetText(static_cast<int>(dis->itemID), text);
        // The thumb width is not taken off here, so a row as wide as the client area wraps no
        // earlier than OnMeasureItem assumed and fits the measured height.
        CRect textRect(item.left + kTextInset, item.top, item.right - kDateWidth, item.bottom);
        dc->DrawText(text, &textRect, DT_WORDBREAK | DT_NOPREFIX);
        // A missing entry or a date of 0 leaves the date column blank.
        if (const ReminderEntry* entry = EntryFor(dis->itemData); entry && entry->date > 0) {
            char date[64] = {};
            CDate::Format(CDate(static_cast<DWORD>(entry->date)), date, sizeof date,
                          CDate::STYLE_SHORT_YYYY);
            CRect dateRect(item.right - kDateWidth, item.top, item.right, item.bottom);
            dc->DrawText(date, -1, &dateRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    });
}
