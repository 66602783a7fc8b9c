/*
 * Runs the options wizard on a private copy of the settings, m_values. The constructor loads the
 * pictures, fills the copy from the list and adds the pages, which edit it through Working().
 * GoNext and GoBack move by page index, and GoNext on the last page stores the copy before the
 * dialog ends. The property sheet's own buttons and tabs are hidden and the sheet is cut to the
 * page's size, so the pages' controls do the navigating.
 */
#include "todo/CToDoOptions.h"

#include "app/core/CQORDataObject.h"
#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPLibrary.h"
#include "platform/core/CResourceException.h"
#include "platform/gdi/CDC.h"
#include "platform/window/DialogDefs.h"
#include "todo/store/CToDoItemList.h"

IMPLEMENT_DYNAMIC(CToDoOptions, CPropertySheet)

BEGIN_MESSAGE_MAP(CToDoOptions, CPropertySheet)
ON_MESSAGE(WM_TODO_OPTIONS_CANCEL, OnCancelMessage)
END_MESSAGE_MAP()

namespace {

// Null when no document is open; the constructor then keeps the default Values and GoNext has
// nowhere to store them.
CToDoItemList* CurrentList() {
    CQORDoc* doc = IShellHost::CurrentDocument();
    return doc ? doc->GetDataObject()->GetToDoList() : nullptr;
}

const CBMPLibrary* OptionsLibrary() {
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedBitmaps() : nullptr;
}

// The sheet's own buttons, driven by the pages' pictures instead.
constexpr int kSheetButtons[] = {IDCANCEL, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDHELP};

} // namespace

CToDoOptions::Values CToDoOptions::ReadFrom(const CToDoItemList& list) {
    Values v;
    v.ascending = CToDoItemList::GetAscendingDate();
    v.displayCount = list.GetDisplayCount();
    v.removeDone = list.GetRemoveDoneItems();
    v.primary = CToDoItemList::GetPrimarySort();
    v.secondary = CToDoItemList::GetSecondarySort();
    v.itemSecond = list.GetItemSecond();
    v.dueSecond = list.GetDueSecond();
    v.doneSecond = list.GetDoneSecond();
    v.units = list.GetReminderUnits();
    v.type = list.GetReminderType();
    v.useReminders = list.GetUseReminders();
    return v;
}

void CToDoOptions::WriteTo(const Values& v, CToDoItemList& list) {
    CToDoItemList::SetAscendingDate(v.ascending);
    list.SetDisplayCount(v.displayCount);
    list.SetRemoveDoneItems(v.removeDone);
    list.SetPrimarySort(v.primary);
    list.SetItemSecond(v.itemSecond);
    list.SetDueSecond(v.dueSecond);
    list.SetDoneSecond(v.doneSecond);
    list.SetReminderUnits(v.units);
    list.SetReminderType(v.type);
    list.SetUseReminders(v.useReminders);
    list.WriteOptions();
}

// The pages receive `this` while the sheet is still being built, so their constructors may keep
// the pointer but must not use it. A null or closed library leaves the pictures empty, and the
// painting code then falls back to the plain background.
CToDoOptions::CToDoOptions(CWnd* parent, CToDoItemList* list, const CBMPLibrary* library)
    : CPropertySheet("", parent, 0), m_pList(list ? list : CurrentList()),
      m_pLibrary(library ? library : OptionsLibrary()), m_sort(this), m_date(this), m_view(this),
      m_reminder(this) {
    // A library that is open but lacks a picture is a damaged installation.
    if (m_pLibrary && m_pLibrary->IsOpen()) {
        // The order matters because pages ask for pictures by index: "OPT4" is picture 2 and
        // "OPT3" is picture 3.
        const char* names[4] = {"OPT1", "OPT2", "OPT4", "OPT3"};
        for (int i = 0; i < 4; ++i)
            if (!m_pLibrary->LoadBitmap(names[i], m_pictures[i]))
                AfxThrowResourceException();
    }
    // The working copy comes from the list whatever the pictures did.
    if (m_pList)
        m_values = ReadFrom(*m_pList);
    // This order gives the indexes GoNext and GoBack walk. The reminder page must stay last, since
    // it is the one built with the `last` flag that shows the Done picture, and the sort page
    // first, since it disables its Back button.
    AddPage(&m_sort);
    AddPage(&m_date);
    AddPage(&m_view);
    AddPage(&m_reminder);
}

CToDoOptions::~CToDoOptions() = default;

BOOL CToDoOptions::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    // Without caption and borders the window is as large as its client area, so giving it the
    // page's width and height below makes the page fill it exactly.
    ModifyStyle(WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME, 0);
    ModifyStyleEx(WS_EX_DLGMODALFRAME, 0);
    for (int id : kSheetButtons)
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_HIDE);
    if (CWnd* tabs = GetDlgItem(AFX_IDC_TAB_CONTROL))
        tabs->ShowWindow(SW_HIDE);
    if (CPropertyPage* page = GetActivePage()) {
        CRect rect;
        page->GetWindowRect(&rect);
        page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Centring has to follow the resize, or it would be worked out from the old size.
    CenterWindow();
    return FALSE;
}

BOOL CToDoOptions::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        // The sheet's own Cancel is hidden, so this is Esc: the pages'
        // CANCEL answers it, as Esc closes any dialog.
        Cancel();
        return TRUE;
    case ID_WIZBACK:
    case ID_WIZNEXT:
    case ID_WIZFINISH:
    case IDHELP:
    // These ids belong to the hidden sheet buttons. Swallowing them keeps a keyboard command from
    // reaching the base sheet and moving or ending the wizard behind GoNext's back.
    case ID_APPLY_NOW:
        return TRUE;
    default:
        return CPropertySheet::OnCommand(wParam, lParam);
    }
}

// With four pages, indexes 0 to 2 step forward and index 3 stores the values and closes. The page
// just activated is moved to the sheet's corner again, as OnInitDialog did for the first one.
void CToDoOptions::GoNext() {
    const int active = GetActiveIndex();
    if (active < GetPageCount() - 1) {
        SetActivePage(active + 1);
        if (CPropertyPage* page = GetActivePage())
            page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (m_pList)
        WriteTo(m_values, *m_pList);
    EndDialog(IDOK);
}

void CToDoOptions::GoBack() {
    const int active = GetActiveIndex();
    if (active <= 0)
        return;
    SetActivePage(active - 1);
    if (CPropertyPage* page = GetActivePage())
        page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CToDoOptions::Cancel() {
    EndDialog(IDCANCEL);
}

LRESULT CToDoOptions::OnCancelMessage(WPARAM, LPARAM) {
    Cancel();
    return 0;
}

BOOL CToDoOptions::OnEraseBkgnd(CDC* pDC) {
    if (m_pictures[0].IsEmpty())
        return CPropertySheet::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    m_pictures[0].Draw(pDC, 0, 0, client.Width(), client.Height(), 0, 0, TRUE);
    return TRUE;
}
