// The note dialog: a free-text note on one field of a form copy, kept in
// the business file under its key, or (built without a document) a text
// its caller copies into the buffer before the run and out after it.  It
// can print the note on the default printer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/NoteText.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CEdit.h"
#include "platform/gdi/CBrush.h"

class CBMPButton;
class CBMPImage;
class CCmdUI;
class CDC;
class CQORDataObject;

class CNoteDlg : public CDialog {
public:
    static constexpr UINT IDD = 115;
    static constexpr int IDC_NOTE_OK = 1039;
    static constexpr int IDC_NOTE_CANCEL = 1040;
    static constexpr int IDC_NOTE_PRINT = 1020;
    static constexpr int IDC_NOTE_EDIT = 1041;
    static constexpr int IDC_TITLE_PLACE = 1042;
    static constexpr int IDC_TOPLINE_PLACE = 1043;
    static constexpr int IDC_BOTLINE_PLACE = 1044;
    static constexpr int IDC_EXTRA_PLACE = 1046;
    static constexpr int IDC_SIZE_REFERENCE = 1218;
    // The size the dialog is laid out for, in pixels of the reference
    // control.
    static constexpr double kDesignWidth = 402.0;
    static constexpr double kDesignHeight = 301.0;
    static constexpr COLORREF kNoteColour = RGB(255, 255, 0);
    static constexpr COLORREF kNoteColour256 = RGB(247, 239, 214);

    CNoteDlg(CWnd* pParent, BYTE documentBacked);
    ~CNoteDlg() override;

    void SetKey(LPCTSTR key);
    void SetCaption(LPCTSTR caption) { m_caption = caption ? caption : ""; }
    void SetFieldRef(const notes::FieldRef* ref);
    // Where a document-backed note is kept; by default the current
    // document's values (or, without a shell, the values the content
    // module is bound to).
    void SetValues(CQORDataObject* values) { m_pValues = values; }

    // The note text: callers of a dialog without a document copy into it
    // before DoModal and out of it afterwards.
    char* GetText() { return m_text; }
    const char* GetText() const { return m_text; }
    const char* GetKey() const { return m_key; }
    const CString& GetCaption() const { return m_caption; }
    BOOL HasNote() const { return m_text[0] != '\0'; }
    COLORREF GetEditBackColour() const { return m_editColour; }
    HBRUSH GetEditBrush() const { return static_cast<HBRUSH>(m_editBrush.GetSafeHandle()); }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;

    // The note's printed lines on `dc` (a printer's, its document started
    // by the caller): the heading, a rule of 80 dashes, then 50 note lines
    // a page.  `aborted` is asked after every line; FALSE when a page could
    // not be begun or ended.
    static BOOL PrintPages(CDC* dc, const CString& heading, const CString& label,
                           const std::vector<std::string>& lines,
                           const std::function<BOOL()>& aborted);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnClose() override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    afx_msg void OnOKButton();
    afx_msg void OnCancelButton();
    afx_msg void OnPrint();
    afx_msg void OnEditSetFocus();
    afx_msg void OnEditChange();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // Prints the note on the default printer.
    virtual void PrintNote();

private:
    CQORDataObject* Values() const;
    // The edit's whole text with the break marks of its wrapped lines (none
    // without the edit).
    std::string WrappedText();
    // Takes the whole edit text with its soft breaks made hard into the
    // note and, for a document-backed note, keeps it in the document.
    void TakeAndSave();
    void Save(const std::string& text);
    void UpdateEditScrollBar();
    void PlaceDialog();
    void DrawPictureAt(CDC* dc, CBMPImage* image, int placeId);

    CString m_caption;
    std::unique_ptr<CBMPButton> m_okButton;
    std::unique_ptr<CBMPButton> m_cancelButton;
    std::unique_ptr<CBMPButton> m_printButton;
    std::unique_ptr<CBMPImage> m_background;
    std::unique_ptr<CBMPImage> m_title;
    std::unique_ptr<CBMPImage> m_topLine;
    std::unique_ptr<CBMPImage> m_bottomLine;
    CEdit m_edit;
    BOOL m_printing = FALSE;
    BYTE m_documentBacked = 0;
    char m_text[notes::kTextSize] = {};
    char m_key[32] = {};
    std::unique_ptr<notes::FieldRef> m_fieldRef;
    CBrush m_editBrush;
    COLORREF m_editColour = CLR_INVALID;
    BOOL m_hasColours = FALSE;
    CQORDataObject* m_pValues = nullptr;
};
