// The forms list: the federal forms and the forms of the business's state
// (or of every state) side by side, each line with its count of copies.
// From it a form is opened (on its page, or a federal form by its
// interview), a copy deleted, or the form's help shown.  The navigator keeps
// the two lists' positions in its path so that Back restores them.
#pragma once

#include <memory>

#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CFormView.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CStatic.h"
#include "platform/gdi/CBrush.h"

class CBMPButton;
class CBMPImage;
class CFormModule;
class CQORDataObject;
class CQORNavigator;

// Posted to the view when a list got the focus: the positions are
// recorded once the focus change is over.
#define WM_FORMSLIST_RECORD (WM_USER + 0x221)

class CFormsListView : public CFormView {
    DECLARE_DYNCREATE(CFormsListView)
public:
    static constexpr UINT IDD = 121;
    static constexpr int IDC_OPEN_FORM = 1235;
    static constexpr int IDC_CLOSE = 1105;
    static constexpr int IDC_HELP_BUTTON = 1236;
    static constexpr int IDC_DELETE = 1233;
    static constexpr int IDC_STATE_LIST = 1100;
    static constexpr int IDC_FEDERAL_LIST = 1098;
    static constexpr int IDC_ALL_STATES = 1108;
    static constexpr int IDC_INTERVIEW = 1107;
    static constexpr int IDC_TITLE = 1087;
    static constexpr int IDC_FEDERAL_LABEL = 1097;
    static constexpr int IDC_STATE_LABEL = 1096;
    static constexpr int IDC_FEDERAL_COPIES = 1099;
    static constexpr int IDC_STATE_COPIES = 1101;
    static constexpr int IDC_STEP_ONE = 1106;
    static constexpr int IDC_STEP_TWO = 1109;
    static constexpr int IDC_FORM_PICTURE = 1111;
    static constexpr int IDC_SHADOW_ONE = 1091;
    static constexpr int IDC_SHADOW_TWO = 1092;
    // Copy test of the content module: a copy that passes it cannot be
    // deleted.
    static constexpr BYTE kCopyKeptTest = 0x80;
    // How the copies dialog is asked for a copy.
    enum CopyMode { kOpenCopy = 1, kDeleteCopy = 2 };

    // Which forms each list shows, by the 8-character form name: federal
    // forms are "US" or "TXIN" from the fifth character on; a state form
    // begins there with the state (or any, with all states shown) and is
    // never a federal one.
    static BOOL IsFederalForm(LPCTSTR name);
    static BOOL IsStateForm(LPCTSTR name, LPCTSTR state, BOOL allStates);
    // A federal description longer than 13 characters whose 13th is a
    // blank gets a TAB there: form number and title in two columns.
    static CString TabAfterFormNumber(const CString& description);

    CFormsListView();
    ~CFormsListView() override;

    // The navigator and the store the view works with; by default the
    // document's.
    void SetNavigator(CQORNavigator* navigator) { m_pNavigator = navigator; }
    void SetValues(CQORDataObject* values) { m_pValues = values; }

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Called by the navigator after it showed the view, with the positions
    // its path keeps.
    void RestoreListPositions(int federalTop, int federalSelection, int stateTop,
                              int stateSelection, BOOL focusFederal);
    void RecordListPositions();

    void FillFederalList();
    void FillStateList();
    // The selected form (0 for none) and the list that holds it.
    CListBox* GetSelectedForm();
    WORD GetSelectedFormNumber() const { return m_form; }
    void UpdateDeleteButton();

    CListBox& FederalList() { return m_federalList; }
    CListBox& StateList() { return m_stateList; }
    DWORD GetAllStatesFlag() const { return m_allStates; }
    DWORD GetInterviewFlag() const { return m_interview; }
    int GetRememberedFederal() const { return m_federalSelection; }
    int GetRememberedState() const { return m_stateSelection; }

    afx_msg void OnOpenForm();
    afx_msg void OnCloseButton();
    afx_msg void OnViewFormsForAllStates();
    afx_msg void OnOpenFederalFormUsingQuestionAndAnswer();
    afx_msg void OnDelete();
    afx_msg void OnHelp();

protected:
    // The copies dialog: the copy to open or delete, 0 when none was
    // chosen.
    virtual BYTE ChooseFormCopy(CopyMode mode, WORD form, BYTE& copy, BOOL allowNew);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    int OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex) override;
    int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex) override;
    afx_msg void OnSelChangeFederalList();
    afx_msg void OnSelChangeStateList();
    afx_msg void OnSetFocusFederalList();
    afx_msg void OnSetFocusStateList();
    afx_msg LRESULT OnRecordPositions(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CFormModule* Holder() const;
    CQORDataObject* Values() const;
    CQORNavigator* Navigator() const;
    CString StateOfBusiness() const;
    CString FormLine(WORD form, BOOL federal);
    void RefreshFormEntry(CListBox& list);
    void Navigate(LPCTSTR path);
    void EnableButton(int id, BOOL enable);
    // One list taking the focus from the other: the other's choice is kept
    // and cleared, a Tab into the list brings back the choice it kept.
    void MoveFocusBetweenLists(CListBox& gaining, int gainingSelection, CListBox& losing,
                               int& losingSelection);
    void MakePictures();
    void DrawPicture(CDC* dc, CBMPImage* image, int placeId);
    void FillBand(CDC* dc, int labelId, int listId, CBrush& brush);

    std::unique_ptr<CBMPButton> m_openButton;
    std::unique_ptr<CBMPButton> m_closeButton;
    std::unique_ptr<CBMPButton> m_helpButton;
    std::unique_ptr<CBMPButton> m_deleteButton;
    WORD m_form = 0;
    BYTE m_copy = 0;
    int m_federalSelection = 0;
    int m_stateSelection = 0;
    std::unique_ptr<CBMPImage> m_formPicture;
    std::unique_ptr<CBMPImage> m_shadowOne;
    std::unique_ptr<CBMPImage> m_shadowTwo;
    std::unique_ptr<CBMPImage> m_background;
    std::unique_ptr<CBMPImage> m_stepOne;
    std::unique_ptr<CBMPImage> m_stepTwo;
    CBrush m_stateBand;
    CBrush m_federalBand;
    BOOL m_backgroundPainted = FALSE;
    BOOL m_initialised = FALSE;
    CQORNavigator* m_pNavigator = nullptr;
    CQORDataObject* m_pValues = nullptr;
    CListBox m_stateList;
    CListBox m_federalList;
    DWORD m_allStates = 0;
    DWORD m_interview = 1;
};
