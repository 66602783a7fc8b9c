// The to-do list view: the to-do grid beside a column of picture buttons to
// add, delete, complete and un-complete items, follow an item's link, edit
// its note, set the options, print and close.  Setting it up runs the to-do
// generator, so the list holds the tasks of the business's answers; an
// arrow left of the grid marks the current row.
#pragma once

#include <memory>
#include <vector>

#include "controls/CBMPImage.h"
#include "platform/core/CRect.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CFormView.h"
#include "platform/framework/CPrintDialog.h"
#include "platform/framework/CStatic.h"
#include "todo/CToDoGrid.h"
#include "todo/CToDoGridSource.h"
#include "todo/CToDoSource.h"
#include "todo/grid/CGridPrintHost.h"

class CBMPButton;
class CPrintProgressDlg;
class CQORDoc;
class CQORNavigator;

// The grid's print jobs run with the print engine's abort procedure and
// progress dialog, which the grid cannot reach itself.
class CToDoListView : public CFormView, public CGridPrintHost {
    DECLARE_DYNCREATE(CToDoListView)
public:
    static constexpr UINT IDD = 130;
    enum {
        IDC_ADD = 1231,
        IDC_PRINT = 1009,
        IDC_DELETE = 1010,
        IDC_FOLLOW = 1013,
        IDC_COMPLETE = 1011,
        IDC_CLOSE = 1012,
        IDC_OPTIONS = 1003,
        IDC_NOTES = 1237,
        IDC_UNCOMPLETE = 1238,
        IDC_GRID = 1001,
        IDC_BACK_PLACE = 1124
    };
    static constexpr UINT ID_FILE_PRINT_COMMAND = 57607;
    // The note dialog's buffer less its end.
    static constexpr UINT kMaxNote = 802;

    CToDoListView();
    ~CToDoListView() override;

    // Fails, the view gone, when the program's open picture library lacks
    // one of the view's pictures.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL DestroyWindow() override;

    // Shows the rows a to-do path carries.
    void ScrollToItem(int topRow, int currentRow);

    CToDoGrid& Grid() { return m_grid; }
    CToDoGridSource& GridSource() { return m_source; }
    CBMPButton* GetButton(UINT id) const;
    const CRect& GetMarker() const { return m_marker; }
    BOOL IsSetUp() const { return m_bSetUp; }

    // The commands, also for scripts and tests.
    void OnAdd();
    void OnDelete();
    void OnComplete();
    void OnUnComplete();
    void OnFollowLink();
    void OnNotes();
    void OnOptions();
    void OnPrint();
    void OnClose();
    void RefreshButtons();
    // Runs (or with `run` FALSE only recognises) a command of the view.
    BOOL RunCommand(UINT id, BOOL run = TRUE);

    // The note after the note dialog: the dialog saw at most its buffer of
    // the note, so when it hands back that cut text unchanged the whole note
    // stays.
    static CString NoteAfterDialog(const CString& stored, const CString& shown,
                                   const CString& returned);
    // What the note dialog is given: the note cut to its buffer.
    static CString NoteForDialog(const CString& stored);

    // The grid's print jobs: the engine's abort procedure and its progress
    // dialog.
    ABORTPROC AbortProc() override;
    CWnd* OpenProgress(CWnd* owner, LPCTSTR text) override;
    void CloseProgress(CWnd* progress) override;
    // "To Do List - " and the business file's title.
    CString DocumentName() override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg LRESULT OnMarker(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshButtons(WPARAM wParam, LPARAM lParam);
    // Before the view goes and before the file is written: what is being
    // typed into a cell goes into the list.  The view always lets go.
    afx_msg LRESULT OnCommitField(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Runs the note dialog on `text` with `key` as its title; what the
    // dialog's text holds afterwards.  Tests replace it.
    virtual CString RunNoteDialog(const CString& text, const CString& key);
    // Runs the options wizard; TRUE after Done.
    virtual BOOL RunOptions();
    // The program's printer settings (blocks the program keeps); FALSE
    // when it has no printer.  Tests replace it.
    virtual BOOL GetPrinterDefaults(PRINTDLG* pd);

private:
    CQORDoc* Document() const;
    // Throws the resource exception when the library is open and lacks a
    // picture; without a library the plain buttons stay.
    void LoadPictures();
    void MarkModified();
    void ShowMarker(BOOL show);
    BOOL HasRows() const { return m_grid.GetNumberRows() > 0; }
    void Enable(UINT id, BOOL enable);
    void Show(UINT id, BOOL show);

    CToDoSource m_generator;
    CToDoGrid m_grid;
    CToDoGridSource m_source;
    CBMPImage m_back;
    CBMPImage m_arrow;
    CBMPImage m_puzzle;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CRect m_marker;
    BOOL m_bSetUp = FALSE;
    BOOL m_bErased = FALSE;
    CStatic m_backPlace;
    // The printer a print job goes to: the program's printer settings when
    // Print is pressed, so a printer chosen since the view opened counts.
    CPrintDialog m_printDialog;
    std::unique_ptr<CPrintProgressDlg> m_progress;
    CQORNavigator* m_pNavigator = nullptr;
};
