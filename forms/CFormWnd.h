// The child window that shows one copy of one form as a scrollable page:
// it owns the form's layout, paints it with the shared drawing resources,
// keeps the current field with the in-place editor over it, and answers the
// private messages that other windows ask about the form with.
#pragma once

#include <memory>
#include <vector>

#include "forms/CFieldEdit.h"
#include "forms/CFormPainter.h"
#include "forms/FormHeader.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"

class CCmdUI;
struct CCreateContext;
class CFormDrawRes;
class CFormModule;
class CFrameWnd;
class CMenu;

// Private messages of the form window.
enum : UINT {
    WM_FORM_UPDATEBAR = WM_USER + 0x201,
    WM_FORM_SHOWCARET = WM_USER + 0x202,
    WM_FORM_HIDECARET = WM_USER + 0x203,
    WM_FORM_BOOKKEEPERDONE = WM_USER + 0x204,
    WM_FIELD_ENTER = WM_USER + 0x205,
    WM_FIELD_LEAVE = WM_USER + 0x206,
    WM_FIELD_REDISPLAY = WM_USER + 0x207,
    WM_FORM_NO_NEXT_FIELD = WM_USER + 0x209,
    WM_FORM_NO_PREV_FIELD = WM_USER + 0x20A,
    WM_FORM_END_OF_CHAIN = WM_USER + 0x20D,
    WM_FORM_GETFORMCOPY = WM_USER + 0x21A,
    WM_FORM_GETFIELDID = WM_USER + 0x21B,
    WM_FORM_GETFIELDVALUE = WM_USER + 0x21C,
    WM_FORM_GETFIELDKIND = WM_USER + 0x21D,
};

class CFormWnd : public CWnd {
public:
    static constexpr int kEditorId = 100;
    static constexpr int kLineStep = 14;
    static constexpr int kFirstFieldSteps = 2000;
    static constexpr UINT kFormsMenu = 128;
    static constexpr UINT kMarkCursor = 167;

    CFormWnd();
    CFormWnd(CFormModule* module, WORD form, BYTE copy, WORD fieldId, BYTE fieldType,
             WORD fieldIndex, LPCTSTR entryName, CFormDrawRes* res);
    ~CFormWnd() override;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, CCreateContext* context, CWnd* notify);
    void SetEmbedded(BOOL embedded) { m_embedded = embedded; }

    DWORD LoadLayout(CFormModule* module, WORD form, BYTE copy, WORD fieldId, LPCTSTR entryName);
    void ReleaseLayout();
    void SetFormHeader(FormHeader* header);
    FormHeader* GetFormHeader() const { return m_header.get(); }
    // Why the last layout could not be loaded (empty after a good load).
    const CString& GetLayoutError() const { return m_layoutError; }

    void ChangeForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId, BYTE fieldType = 0,
                    WORD fieldIndex = 0);
    // 1 when the current value is refused (the window stays on the field).
    int CommitField();
    void SetEndText(LPCTSTR text);
    const CString& GetEndText() const { return m_endText; }
    WORD FindFieldRecord(int flag, WORD fieldId, BYTE type, WORD index);
    // The field the first-field rule settles on from `start` (0: the page's).
    WORD FirstFieldFrom(WORD start);
    int CanEditField(BOOL showMessages);
    BOOL MayBeginEdit(int kind);
    BOOL GoToSupportingForm();

    // Navigation: the next acceptable field in a direction (VK_LEFT,
    // VK_RIGHT, VK_UP, VK_DOWN), the field or linked text under a point,
    // and moving there.
    WORD FindField(UINT direction);
    WORD HitTest(CPoint point, BOOL fieldsOnly, int& refused);
    int MoveToField(WORD record, BOOL byPage, int x, int y);
    // Every mouse, key and command event of a field passes here.
    int RouteFieldEvent(UINT code, WPARAM key, LPARAM arg);
    int DispatchFieldType(UINT code, WPARAM key, LPARAM arg);
    // The Forms menu's field commands (1234, 1239, 282, 283, 284, 286).
    LRESULT OnFieldCommand(UINT command);
    void OnValueCommitted(int key, int refresh, int stored);
    BOOL IsEditing() const { return m_header && m_header->editState == 1; }
    // The field being edited is typed through the editor, which is shown.
    BOOL EditorTakesKeys() const;
    // A typed value waits in the editor: leaving the field would store it.
    BOOL HasPendingEntry() const;
    BOOL WasValueRefused() const { return m_valueRefused; }
    void SetQuiet(BOOL quiet) { m_quiet = quiet; }
    // How many commands the last marker pop-up offered (-1: none shown).
    int GetMarkerMenuItems() const { return m_markerMenuItems; }
    // The status line's description of the current field.
    CString DescribeCurrentField() const;

    // What a bookkeeper worksheet answers: result flags (1 answered, 2 a
    // total is kept), the register's total rounded to a whole number and
    // the same total exact, in cents.
    struct BookkeeperResult {
        UINT flags = 0;
        LONG total = 0;
        LONGLONG cents = 0;
    };
    // Added to a worksheet's result flags in WM_FORM_BOOKKEEPERDONE when
    // the total it carries is in cents rather than a whole number.
    static constexpr UINT kBookkeeperTotalInCents = 0x100;

    void DrawForm(CDC* dc, const RECT& update);
    void SetScrollPosition(int x, int y);
    void UpdateForm(int flags, WPARAM wParam, CWnd* sender);
    static void RefreshAround(CFormWnd* wnd, int phase);

    CFieldEdit& GetEditor() { return m_editor; }
    CFormModule* GetModule() const { return m_pModule; }
    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    BOOL GetInsertState() const { return m_insert; }
    const std::vector<std::pair<WORD, WORD>>& GetBands() const { return m_bands; }
    const CFormPainter& GetPainter() const { return m_painter; }

    // What the editor hands over before it acts on a key or character.
    BOOL FilterKeyDown(UINT nChar);
    BOOL FilterChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // The current field's record offset, type, status and attributes.
    WORD CurrentRecord() const;
    BYTE CurrentType() const;
    BYTE CurrentStatus() const;
    BYTE CurrentAttributes() const;

    // The context menu's alignment for a click at screen x.
    static UINT MenuAlignment(int screenX, int screenWidth);
    // The text the value question answers with (before it becomes an atom).
    CString CurrentValueText() const;
    LRESULT CurrentFieldKind() const;

    // Dialogs that the field commands open; later parts of the program
    // supply them, a test answers in their place.
    virtual INT_PTR RunOverrideDialog(BOOL transferred);
    // The note of the current field: 1 when a note is kept afterwards.
    virtual int OpenNote();
    // The worksheet under `key`; FALSE when it was not shown.
    virtual BOOL OpenBookkeeper(LPCTSTR key, BookkeeperResult& result);
    // The pick list `list` for `text`; TRUE when it confirmed an entry.
    virtual BOOL RunPickList(int list, LPTSTR text, int size, BOOL forced);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    UINT OnGetDlgCode() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnDestroy() override;

    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    // The current field is calculated, so a paste has to override it first.
    BOOL PasteStartsOverride();
    afx_msg void OnGetSupportingForm();
    afx_msg void OnUpdateGetSupportingForm(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFieldCommand(CCmdUI* pCmdUI);
    afx_msg void OnOverrideField();
    afx_msg void OnClearOverride();
    afx_msg void OnMarkEstimated();
    afx_msg void OnWriteNote();
    afx_msg void OnAttachBookkeeper();
    // Runs a field command and takes the focus back; where the command
    // leaves the field's editor open, the editor keeps it.
    void RunFieldCommand(UINT id, BOOL editorKeepsFocus);
    afx_msg void OnFormClose();
    afx_msg LRESULT OnShowCaretMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnHideCaretMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnBookkeeperDone(WPARAM, LPARAM);
    afx_msg LRESULT OnUpdateBar(WPARAM, LPARAM);
    afx_msg LRESULT OnGetFormCopy(WPARAM, LPARAM);
    afx_msg LRESULT OnGetFieldId(WPARAM, LPARAM);
    afx_msg LRESULT OnGetFieldValue(WPARAM, LPARAM);
    afx_msg LRESULT OnGetFieldKind(WPARAM, LPARAM);
    afx_msg LRESULT OnFieldEnter(WPARAM, LPARAM);
    afx_msg LRESULT OnFieldLeave(WPARAM, LPARAM);
    afx_msg LRESULT OnFieldRedisplay(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Sets up a freshly loaded layout: the 615 rule, bands, hot spots.
    void OpenLayout();
    void ShowFirstField(WORD requested);
    void MakeCurrent(WORD record);
    void BringCurrentIntoView();
    void SetScrollBars();
    int VerticalRange() const;
    // Where a line or page step of a scroll bar moves from `pos`, never
    // before 0; false for the bar's other codes.
    static bool StepTarget(UINT code, int pos, int page, int& to);
    int HorizontalRange() const;
    void ScrollTo(int x, int y);
    // The type handlers of the field engine.
    int TextLikeEvent(UINT code, WPARAM key, LPARAM arg);
    int CheckEvent(UINT code, WPARAM key, LPARAM arg);
    void BeginTextEdit(int kind);
    // Puts the module's value of the current field into the editor.
    void LoadEditorValue();
    void SelectEditorText();
    int LeaveTextField(WPARAM key, LPARAM arg);
    BOOL StoreEntry(BYTE type, WORD index, LPARAM arg, BOOL& stored);
    void StoreOverride(BYTE type, WORD index, LONG value);
    void EndEditor();
    void Refuse(LPCTSTR message);
    int EditingKey(UINT code, WPARAM key);
    WORD PageTarget(BOOL down);
    void Navigate(UINT key);
    void EnterCurrent(int how);
    void ClickAt(CPoint point);
    // A character typed at the start of an identification number picks its
    // picture: nine digits for a digit, eleven free positions for any other.
    void SwitchIdPicture(UINT nChar);
    // Leaves the edited field and makes `record` current and entered, as a
    // click on it does; FALSE when the edited value was refused.
    BOOL GoToClickedField(WORD record, int how);
    void ShowMarkerMenu(WORD record, CPoint point);
    // The pop-up at `index` of menu resource `id`, loaded into `menu`; a
    // missing resource raises the framework's resource exception.
    CMenu* LoadPopup(CMenu& menu, UINT id, int index);
    // Opens `popup` at the screen point; its commands go to the main frame.
    void TrackPopup(CMenu* popup, CPoint screen, UINT flags);
    void ToggleCheck();
    void ChooseOption();
    void ScrollFieldIntoView();
    BOOL Acceptable(WORD record) const;
    void MarkChanged();
    void DrawCurrentField();
    WORD CurrentIndex() const;
    void TakeBookkeeperTotal(UINT flags, LONGLONG total);
    void NotifyParent(UINT message, BOOL post);
    void NotifyGrandparent(UINT message);
    void PlaceCaret(int flag);
    void PlaceEditor();
    // Where the editor lies over the current field, in client coordinates.
    CRect EditorPlace() const;
    void RefreshIndicators();
    void SetIndicator(int indicator, int state, LPCTSTR text);
    BYTE StatusOf(WORD record) const;

    CFieldEdit m_editor;
    CPicEdit m_spareEdit;
    BOOL m_embedded = FALSE;
    short m_mode = FormHeader::kModeForm;
    BOOL m_insert = FALSE;
    std::unique_ptr<FormHeader> m_header;
    WORD m_form = 0;
    BYTE m_copy = 0;
    WORD m_fieldId = 0;
    BYTE m_fieldType = 0;
    WORD m_fieldIndex = 0;
    CString m_entryName;
    BOOL m_created = FALSE;
    DWORD m_paintPending = 0;
    DWORD m_fieldEvent = 0;
    std::vector<std::pair<WORD, WORD>> m_bands;
    BYTE m_fieldTypesFlag = 0;
    CFormDrawRes* m_pDrawRes = nullptr;
    CFormModule* m_pModule = nullptr;
    CFormPainter m_painter;
    short m_bandTop = -1;
    short m_bandBottom = -1;
    CWnd* m_pNotify = nullptr;
    CString m_endText;
    CString m_layoutError;
    BOOL m_caretMade = FALSE;
    BOOL m_valueRefused = FALSE;
    BOOL m_quiet = FALSE;
    BOOL m_inCommit = FALSE;
    BOOL m_focusByClick = FALSE;
    BYTE m_cachedStatus = 0;
    short m_bandTopTarget = 0;
    int m_markerMenuItems = -1;
};
