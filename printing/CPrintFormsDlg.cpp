/*
 * Lets the user choose among downloaded form files and prints the chosen ones blank. The list box
 * holds a heap-allocated Entry for each file whose header parses, and FillDownloadedList brings it
 * into line with the program folder at opening, after a download or copy, and when the application
 * gains or loses activation. OnOK turns the selected files into print items, one for each page;
 * Run then asks for print options, copies the items into a second list and sends that to the
 * printer. The entries live in the list box's item data, so they must be freed while its window
 * still exists.
 */
#include "printing/CPrintFormsDlg.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/core/CBrowserLauncher.h"
#include "app/core/CFormModule.h"
#include "controls/util/FileCopy.h"
#include "controls/util/PathHelpers.h"
#include "controls/util/TextHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/Cp1252.h"
#include "platform/core/FileApi.h"
#include "platform/core/PathResolver.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"
#include "printing/CPreview.h"
#include "printing/CPrintOptionsDlg.h"

namespace {

// Control id of the temporary list box in FillDownloadedList; it must not match a control of the
// dialog.
constexpr UINT kScratchId = 0xFFF0;
constexpr WORD kOnlineStateForms = 32821;
// A job entry carries the file's base name with its terminating NUL.
constexpr size_t kMaxNameLength = sizeof PrintItem::laserName - 1;

// The name without its last ".XWD", or "" when it does not end so.
std::string BaseOf(const std::string& fileName) {
    // The extension is compared without regard to case: "FORM1.xwd" gives "FORM1", while
    // "FORM1.TXT" and a bare ".XWD" give an empty string, which the caller skips.
    if (fileName.size() < 4 ||
        cp1252::CompareNoCase(fileName.substr(fileName.size() - 4).c_str(), ".XWD") != 0)
        return std::string();
    return fileName.substr(0, fileName.size() - 4);
}

CFormModule* Holder() {
    return CFormModule::GetFormModule();
}

// Why a downloaded file did not reach the program's folder, in words the
// user can act on.
CString CopyFailureCause(const CString& destination) {
    const DWORD attributes = ::GetFileAttributes(destination);
    // A missing path yields INVALID_FILE_ATTRIBUTES, which has all bits set and would pass the
    // flag tests, so it is excluded first. Folders are tested before the read-only flag because a
    // folder can carry that flag as well.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "A folder of that name is in the way.";
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return "A read-only file of that name is in the way.";
    if (!CanWriteToDirectory(destination))
        return "The folder cannot be written to.";
    return "The copy could not be finished; the disk may be full.";
}

} // namespace

CPrintFormsDlg::CPrintFormsDlg(CWnd* pParent) : CDialog(IDD, pParent), m_list(Holder()) {}

CPrintFormsDlg::~CPrintFormsDlg() {
    // OnDestroy normally did this already; with the window gone the call returns at once.
    FreeEntries();
}

CPrintFormsDlg::Entry* CPrintFormsDlg::EntryAt(int index) const {
    // Gives null for a missing window or an index out of range, including the -1 of an empty list,
    // so callers need to test only the result.
    if (!m_forms.m_hWnd || index < 0 || index >= m_forms.GetCount())
        return nullptr;
    return static_cast<Entry*>(m_forms.GetItemDataPtr(index));
}

void CPrintFormsDlg::FreeEntries() {
    if (!m_forms.m_hWnd)
        return;
    for (int i = 0; i < m_forms.GetCount(); ++i) {
        delete EntryAt(i);
        // Nulled so that a second call deletes nothing and OnDrawItem sees that there is no entry
        // to draw.
        m_forms.SetItemDataPtr(i, nullptr);
    }
}

void CPrintFormsDlg::FillDownloadedList(CListBox* list) {
    if (!list || !list->m_hWnd)
        return;
    // LB_DIR resolves its pattern against the current directory, so the program folder must be
    // made current before the scratch list is filled.
    CPreview::MakeProgramDirCurrent();
    CListBox scratch;
    if (!scratch.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 0, 0), this, kScratchId))
        return;
    scratch.SendMessage(LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>("*.XWD"));

    // Entries whose file is still there stay; their names leave the
    // scratch list so that what is left is new.
    for (int i = 0; i < list->GetCount();) {
        auto* entry = static_cast<Entry*>(list->GetItemDataPtr(i));
        // An item without an entry is treated as not found and removed. With files A, B, C and a
        // list of A, D, the walk keeps A and takes it out of the scratch list, drops D, and leaves
        // B and C to be added.
        const std::string name = (entry ? entry->fileName : std::string()) + ".XWD";
        const int found = entry ? scratch.FindStringExact(-1, name.c_str()) : LB_ERR;
        // The entries before this one were matched already (and their
        // names taken out of the scratch list), so the walk goes on here.
        if (found == LB_ERR) {
            // The entry is deleted before the item that points to it. The next item then moves
            // into index i, so the index is not advanced.
            delete entry;
            list->DeleteString(static_cast<UINT>(i));
            continue;
        }
        scratch.DeleteString(static_cast<UINT>(found));
        ++i;
    }

    for (int i = 0; i < scratch.GetCount(); ++i) {
        CString fileName;
        scratch.GetText(i, fileName);
        // A base name of any length a job entry can carry is listed.
        const std::string base = BaseOf(static_cast<LPCTSTR>(fileName));
        if (base.empty() || base.size() > kMaxNameLength)
            continue;
        auto entry = std::make_unique<Entry>();
        entry->fileName = base;
        PrintDataError error;
        // A file whose header cannot be read or parsed, or has no file title, is left out without
        // a message.
        if (!PrintFormFile::ReadHeader(PrintFormFile::Path(base.c_str(), CPreview::ProgramDir()),
                                       entry->header) ||
            !entry->parsed.Parse(entry->header, sizeof entry->header, error) ||
            !entry->parsed.HasFileTitle())
            continue;
        // The entry pointer is passed where a string would go, as an owner-drawn list without
        // strings stores it as the item's data. Ownership is released only after the add succeeds,
        // so a refused entry is freed.
        const int at = list->AddString(reinterpret_cast<LPCTSTR>(entry.get()));
        if (at < 0)
            continue;
        list->SetItemDataPtr(at, entry.release());
    }
    scratch.DestroyWindow();
}

BOOL CPrintFormsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Both controls are attached before the list is filled, because FillDownloadedList does
    // nothing while m_forms has no window.
    m_download.SubclassDlgItem(IDC_DOWNLOAD, this);
    m_forms.SubclassDlgItem(IDC_FORMS, this);
    FillDownloadedList(&m_forms);
    CenterWindow();
    ShowDescription();
    return TRUE;
}

void CPrintFormsDlg::OnDestroy() {
    // A parent gets its destroy message before its children are destroyed, so the list box can
    // still be asked for its entries here.
    FreeEntries();
    CDialog::OnDestroy();
}

void CPrintFormsDlg::ShowDescription() {
    if (!m_forms.m_hWnd)
        return;
    // Several items may be selected at once, so the description follows the caret instead. With no
    // entry there, the old text stays.
    const int caret = m_forms.GetCaretIndex();
    if (Entry* entry = EntryAt(caret))
        SetDlgItemText(IDC_DESCRIPTION, entry->parsed.description.c_str());
}

void CPrintFormsDlg::OnSelChangeList() {
    ShowDescription();
}

void CPrintFormsDlg::OnSetFocusList() {
    ShowDescription();
}

void CPrintFormsDlg::OnSelectAll() {
    // An empty list is skipped because its last index would be -1.
    if (m_forms.GetCount() > 0)
        m_forms.SelItemRange(TRUE, 0, m_forms.GetCount() - 1);
}

void CPrintFormsDlg::OnClearAll() {
    if (m_forms.GetCount() > 0)
        m_forms.SelItemRange(FALSE, 0, m_forms.GetCount() - 1);
}

void CPrintFormsDlg::OnDownloadForms() {
    CString address;
    BuildOnlineAddress(address, kOnlineStateForms);
    OpenInternetPage(address);
    // Files that arrive after this refill are picked up by the one in OnActivateApp.
    FillDownloadedList(&m_forms);
}

void CPrintFormsDlg::OnFindFormsIDownloaded() {
    CFileDialog dlg(TRUE, "XWD", nullptr,
                    OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    "QOR Print Forms (*.xwd)|*.xwd||", this);
    dlg.m_ofn.lpstrTitle = "Find Forms Downloaded";
    if (dlg.DoModal() != IDOK)
        return;
    const CString programDir = CPreview::ProgramDir();
    POSITION pos = dlg.GetStartPosition();
    while (pos) {
        const CString source = dlg.GetNextPathName(pos);
        const std::string path = static_cast<LPCTSTR>(source);
        // Accepts both kinds of slash; a path with neither is taken as the file name itself.
        const size_t slash = path.find_last_of("\\/");
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const CString destination = programDir + name.c_str();
        char fullSource[MAX_PATH] = {}, fullDestination[MAX_PATH] = {};
        ::GetFullPathName(source, sizeof fullSource, fullSource, nullptr);
        ::GetFullPathName(destination, sizeof fullDestination, fullDestination, nullptr);
        // A file picked from the program folder itself is already in place and must not be copied
        // onto itself. Full paths are compared without regard to case.
        if (cp1252::CompareNoCase(fullSource, fullDestination) == 0)
            continue;
        CCopyFile file;
        if (!file.Open(source, CFile::modeRead | CFile::typeBinary))
            continue;
        // A file counts as a form only if a whole header can be read and it passes the same parse
        // and title tests as in FillDownloadedList. Other files are passed over silently.
        BYTE header[PrintFormHeader::kSize] = {};
        const UINT read = file.SafeRead(header, sizeof header);
        PrintFormHeader parsed;
        PrintDataError error;
        // The copy goes through the file-copy helper, which leaves no
        // partial file behind when it fails.
        const bool ours = read == sizeof header && parsed.Parse(header, sizeof header, error) &&
                          parsed.HasFileTitle();
        // A form the user picked that never reaches the list must not look
        // as if nothing had been asked.
        if (ours && !CopyFileTo(destination, file))
            AfxMessageBox(PathResolver::ToDisplay(source) + " could not be copied to " +
                              PathResolver::ToDisplay(destination) + ".\n\n" +
                              CopyFailureCause(destination),
                          MB_OK | MB_ICONEXCLAMATION);
        file.Close();
    }
    FillDownloadedList(&m_forms);
}

void CPrintFormsDlg::OnOK() {
    // Starts from an empty list so that the items reflect only the selection at this moment.
    m_list.Clear();
    CFormModule* holder = Holder();
    for (int i = 0; i < m_forms.GetCount(); ++i) {
        // Covers both an unselected item, 0, and an error, which is negative.
        if (m_forms.GetSel(i) <= 0)
            continue;
        Entry* entry = EntryAt(i);
        if (!entry)
            continue;
        // A file of three pages adds three items with the same name and form numbers 1, 2 and 3; a
        // file with no pages adds none.
        for (WORD page = 1; page <= entry->parsed.pages; ++page) {
            PrintItem item{};
            item.print = 1;
            // The item was zeroed and the copy stops one byte short of the field, so the name is
            // always terminated.
            std::strncpy(item.laserName, entry->fileName.c_str(), kMaxNameLength);
            item.form = page;
            // This flag makes SendPrintResource read the downloaded file instead of looking for a
            // resource entry. The item's type stays unset until Run knows the chosen print kind.
            item.flags = PRINT_FLAG_FILE_PAGE;
            item.holder = holder;
            m_list.AddItem(&item);
        }
    }
    // Closes with IDOK even if nothing was selected; Run checks for an empty list and tells the
    // user.
    EndDialog(IDOK);
}

BOOL CPrintFormsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Notifications from the list are handled apart and end here, so their codes never reach the
    // button switch. The OK button is not in that switch and gets to OnOK through the base class.
    if (id == IDC_FORMS) {
        if (code == LBN_SELCHANGE)
            OnSelChangeList();
        else if (code == LBN_SETFOCUS)
            OnSetFocusList();
        else if (code == LBN_KILLFOCUS)
            OnKillFocusList();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SELECT_ALL:
            OnSelectAll();
            return TRUE;
        case IDC_CLEAR_ALL:
            OnClearAll();
            return TRUE;
        case IDC_DOWNLOAD:
            OnDownloadForms();
            return TRUE;
        case IDC_FIND:
            OnFindFormsIDownloaded();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPrintFormsDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
    if (nIDCtl != IDC_FORMS || !dis) {
        CDialog::OnDrawItem(nIDCtl, dis);
        return;
    }
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    const RECT item = dis->rcItem;
    // The whole item is repainted each time, which wipes an earlier cross or focus frame.
    CBrush window(::GetSysColor(COLOR_WINDOW));
    dc->FillRect(&item, &window);
    const auto* entry = reinterpret_cast<const Entry*>(dis->itemData);
    // An item id of -1 means the list is empty and only the background is wanted; a null entry is
    // one that has been freed.
    if (static_cast<int>(dis->itemID) < 0 || !entry)
        return;
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    CPen* oldPen = dc->SelectObject(&pen);
    const COLORREF oldText = dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    RECT box{item.left + 2, item.top + 2, item.right - 2, item.bottom - 2};
    // Makes the box square from the item's height. For an item 20 high at the origin it runs from
    // 2 to 18 both ways, the text starts at 34 and the focus frame at 23.
    box.right = box.left + (box.bottom - box.top);
    // The first corner is repeated because Polyline does not close the figure itself.
    const POINT outline[5] = {{box.left, box.top},
                              {box.right, box.top},
                              {box.right, box.bottom},
                              {box.left, box.bottom},
                              {box.left, box.top}};
    dc->Polyline(outline, 5);
    if (dis->itemState & ODS_SELECTED) {
        dc->MoveTo(box.left, box.top);
        dc->LineTo(box.right, box.bottom);
        dc->MoveTo(box.right, box.top);
        dc->LineTo(box.left, box.bottom);
    }
    const int boxWidth = box.right - box.left;
    RECT text{box.right + boxWidth, item.top, item.right, item.bottom};
    // DT_NOPREFIX shows an ampersand in a title as it is instead of underlining the next letter.
    dc->DrawText(entry->parsed.displayTitle.c_str(), -1, &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (dis->itemState & ODS_FOCUS) {
        RECT focus = item;
        focus.left = item.left + (item.bottom - item.top) + 3;
        dc->DrawFocusRect(&focus);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    // The local pen must be out of the DC before its destructor deletes it.
    dc->SelectObject(oldPen);
}

void CPrintFormsDlg::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CDialog::OnActivateApp(bActive, dwThreadID);
    // Runs on losing as well as gaining activation, so files saved or deleted in another program
    // show up when the user returns.
    FillDownloadedList(&m_forms);
}

void CPrintFormsDlg::Run() {
    CFormModule* holder = Holder();
    CPrintFormsDlg dlg(AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_list.GetCount() == 0) {
        AfxMessageBox("No forms selected to print.", MB_OK);
        return;
    }
    auto list = std::make_unique<CPrintItemList>(holder);
    CPrintOptionsDlg options(holder, AfxGetMainWnd(), CPrintOptionsDlg::IDD, FALSE);
    options.m_allowed = 6;
    options.m_title = "Print Blank Forms";
    if (options.DoModal() != IDOK)
        return;
    // The chosen kind is stored in the list and, in the loop below, also fixes each item's type: 4
    // makes laser items, any other value graphic ones.
    list->SetLoadFlags(options.m_kind);
    for (WORD n = 1; n <= dlg.m_list.GetCount(); ++n) {
        PrintItem item;
        dlg.m_list.GetItem(n, &item);
        item.print = 1;
        item.holder = holder;
        item.type = options.m_kind == 4 ? PRINT_ITEM_LASER : PRINT_ITEM_GRAPHIC;
        // A failed add stops the job before a printer DC is requested, so nothing is printed in
        // part; the list is freed on return.
        if (!list->AddItem(&item)) {
            CPreview::SetPrintStatus(PRINT_STATUS_MEMORY);
            CPreview::ReportPrintError();
            return;
        }
    }
    // Pass-through follows the same bit that selects laser items. Only then is a printer handle
    // requested; otherwise it stays null through the calls below.
    const BOOL passThrough = (options.m_kind & 0x0004) != 0;
    HANDLE printer = nullptr;
    HDC dc = CPreview::GetPrinterDC(
        options.m_bPrintToFile,
        options.m_bPrintToFile ? static_cast<LPCTSTR>(options.m_outputPath) : nullptr, passThrough,
        passThrough ? &printer : nullptr);
    if (!dc) {
        CPreview::ReportPrintError();
        return;
    }
    CPreview::PrintLoop(dc, list.get(), options.m_copies, nullptr, printer);
    CPreview::EndPrinting(dc, printer);
    list->Clear();
}
