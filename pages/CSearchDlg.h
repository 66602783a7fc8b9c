// The full-text search: up to three words joined by And, Or or Not over
// every advice and form-help page, the pages found listed by title, a
// chosen one opened with its words highlighted.  The search runs inside
// the dialog and keeps the program live by handling its messages before
// each page it reads; Stop (also Esc or the close box while it runs) ends
// it after the page in hand.  The dialog's state is kept in the document's
// saved searches when it closes.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "pages/SearchRules.h"
#include "pages/store/CBookMarkList.h"
#include "pages/store/CSearchList.h"
#include "platform/core/CStringArray.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

class CBMPButton;
class CQORNavigator;
class CSearchIndex;

class CSearchDlg : public CDialog {
public:
    static constexpr UINT IDD = 129;
    enum : UINT {
        IDC_WORD1 = 1137,
        IDC_WORD2 = 1138,
        IDC_WORD3 = 1139,
        IDC_OP2 = 1140,
        IDC_OP3 = 1141,
        IDC_RESULTS = 1143,
        IDC_COUNT = 1149,
        IDC_BEGIN = 1047,
        IDC_JUMPTO = 1048,
        IDC_CANCEL = 1049,
        IDC_SAVE = 1050,
        IDC_OPEN = 1051,
        IDC_STOP = 1053,
        IDC_CLOSE_X = 1227,
        // The statics the pictures stand over.
        IDC_TITLE_FRAME = 1144,
        IDC_FOR_FRAME = 1145,
        IDC_DIVIDER_FRAME = 1146,
        IDC_RESULTS_FRAME = 1147,
    };
    // Posted to itself after a word box's selection, once the box shows it.
    static constexpr UINT WM_AFTER_SELECT = WM_USER + 0x220;
    static constexpr int kMaxWord = 30;
    static constexpr int kHistory = 10;
    static constexpr const char* kInvalidWord = "An invalid search string has been entered.";
    static constexpr const char* kNothingFound = "No topics were found.";

    explicit CSearchDlg(CWnd* pParent = nullptr);
    ~CSearchDlg() override;

    const CBookMarkList& GetHits() const { return m_hits; }
    // The frame of "ANIMATE_SEARCH" shown, 1 to 6; it moves on while a
    // search runs and stays put otherwise.
    int GetAnimationFrame() const { return m_nFrame; }
    // The picture drawn over the frame static `id` (one of the four
    // above); empty when the library has none.
    const CBMPImage& GetFramePicture(UINT id) const;
    static constexpr WORD kAnimationId = 129;
    static constexpr int kFrames = 6;
    BOOL IsSearching() const { return m_bSearching; }
    // Pushes `word` to the front of a history: an equal entry goes first,
    // at most ten are kept.
    static void PushHistory(CStringArray& history, const CString& word);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnOK() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg LRESULT OnAfterSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAnimationTick(WPARAM wParam, LPARAM lParam);
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void Begin();
    // Handles the waiting messages and idle work; false to stop.
    bool Pump();
    void JumpTo();
    void Save();
    void Open();
    void Close(int result);
    void KeepState();
    SearchState CurrentState() const;
    void ShowState(const SearchState& state);
    void ShowHits(int selection, int top);
    void FillHistories();
    void UpdateControls();
    void SetSearchingLook(BOOL searching);
    CString WordText(UINT id) const;
    // The word box holding the keyboard focus; word 1 when none does.
    UINT FocusedWordBox() const;
    CSearchIndex& Index();
    void SetAnimation(BOOL running);
    // Where the animation's frame is drawn, in client pixels.
    RECT AnimationRect();
    void DrawFramePictures(CDC* pDC);

    CSearchList* m_list = nullptr;
    CQORNavigator* m_navigator = nullptr;
    CString m_state;
    CBookMarkList m_hits;
    CString m_setName;
    BOOL m_bFromSaved = FALSE;
    BOOL m_bCancel = FALSE;
    BOOL m_bSearching = FALSE;
    CStringArray m_history[3];
    std::unique_ptr<CSearchIndex> m_ownIndex;
    CListBox m_results;
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBMPImage m_background;
    CBMPImage m_check;
    CBMPImage m_arrow;
    CBMPImage m_animation;
    // Title, "Search for", divider and "Results", in the frames' order.
    CBMPImage m_framePictures[4];
    CAnimTimer* m_pTimer = nullptr;
    BOOL m_bAnimationRegistered = FALSE;
    int m_nFrame = 1;
};
