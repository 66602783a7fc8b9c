// The interview window: one question at a time of an interview script, its
// question and tip pages in two page windows, its inputs below them, and
// the buttons that move through the interview (Next, Back, Done, Close,
// Navigator, Preview).  Every question shown is recorded with the
// navigator, so Back walks the questions; answers are saved by every step
// that leaves a question, by a link followed from a page, and when the
// frame asks the view to give up its place.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "pages/CInterviewScript.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CFormView.h"

class CBMPButton;
class CHTMLWnd;
class CQORDataObject;
class CQORNavigator;

class CInterviewWin : public CFormView {
    DECLARE_DYNCREATE(CInterviewWin)
public:
    static constexpr UINT IDD = 118;
    enum : UINT {
        IDC_CLOSE = 8,
        IDC_DONE = 1003,
        IDC_PRINT = 1020,
        IDC_NEXT = 1073,
        IDC_BACK = 1074,
        IDC_NAVIGATOR = 1075,
        IDC_PREVIEW = 1076,
        IDC_QUESTION_FRAME = 1077,
        IDC_PICTURE_FRAME = 1078,
        IDC_QUESTION_BACK_FRAME = 1079,
        IDC_TIP_BACK_FRAME = 1080,
        IDC_QUESTION_SYMBOL_FRAME = 1081,
        IDC_ANSWER_SYMBOL_FRAME = 1082,
        IDC_TIP_SYMBOL_FRAME = 1083,
        IDC_ANSWER_AREA = 1085,
        IDC_TIP_FRAME = 1086,
        IDC_TITLE = 1087,
        IDC_COUNT = 1088,
        IDC_EXPORT = 1156,
    };
    enum : UINT { kPrintMenu = 485, kExportMenu = 161 };
    static constexpr const char* kMissingScript = "Could not find interview file: \n\n";
    // The design size the controls are rescaled to.
    static constexpr double kDesignWidth = 580.0;
    static constexpr double kDesignHeight = 416.0;

    CInterviewWin();
    ~CInterviewWin() override;

    // Reads and parses the script (program folder + file name, else the
    // interview resource file) for the form and copy, and remembers the
    // question to show first.  FALSE, after a message box, when the script
    // is missing or cannot be parsed.
    BOOL LoadInterview(LPCTSTR fileName, WORD form, BYTE copy, LPCTSTR question);
    // The navigator's entry, also for Back: the loaded script (same name in
    // any letter case, same form and copy) shows the question without being
    // read again; anything else is loaded first.  Answers are saved either
    // way.  FALSE when loading fails.
    BOOL OpenFromPath(LPCTSTR fileName, WORD form, BYTE copy, LPCTSTR question);
    BOOL HasUnansweredQuestions() const;
    BOOL HasLastQuestion() const;
    // The business plan or the marketing plan.
    BOOL IsPlanInterview() const;
    // Before the first display: only unanswered or undecided questions, and
    // resuming at the question shown last.
    void SetStartMode(BOOL on);
    void SetResumeAtLast(BOOL on) { m_bResumeAtLast = on; }
    // Whether the first question shown opens a level of the history.
    void SetNewLevel(BOOL on) { m_script.SetNewLevel(on); }
    BOOL GetStartMode() const { return m_bStartMode; }
    BOOL GetResumeAtLast() const { return m_bResumeAtLast; }

    // Shows the question (an empty name: the first); an unknown name changes
    // nothing.
    void ShowQuestion(LPCTSTR name);

    // Where answers, progress and recorded questions go; the current
    // document's unless set (tests).
    void SetDocumentValues(CQORDataObject* values, std::function<void()> modified);
    void SetNavigator(CQORNavigator* navigator);
    // Where scripts are looked for; the content module's program folder
    // unless set.
    void SetProgramDirectory(const CString& dir) { m_programDir = dir; }

    CInterviewScript& GetScript() { return m_script; }
    CHTMLWnd* GetQuestionPageWnd() const { return m_questionPage.get(); }
    CHTMLWnd* GetTipPageWnd() const { return m_tipPage.get(); }
    // The pictures chosen for the interview's kind.
    const char* GetPictureName() const { return m_pictureName; }
    const char* GetNavigatorPictureName() const { return m_navigatorPictureName; }
    // The name of the question to show first, as given to LoadInterview.
    const CString& GetFirstQuestionName() const { return m_firstQuestion; }

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPlanCommand(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CQORNavigator* Navigator() const;
    CString ProgramDirectory() const;
    void BindButtons();
    void LoadPictures();
    void CreatePageWindows();
    void ShowPage(CHTMLWnd* window, const CString& text);
    void UpdateNextDone();
    // The question after the current one: by the rules, or in start mode the
    // next one still unanswered or undecided.
    CString NextQuestion() const;
    CRect FrameRect(UINT id) const;
    BOOL IsFrameClosing() const;

    void OnNext();
    void OnBack();
    void OnCloseButton();
    void OnDone();
    void OnNavigatorButton();
    void OnPreview();
    void OnInputKillFocus(HWND input);
    void TrackMenu(UINT menu, int x, int y, UINT anchorId);
    void ExportPlan(UINT id);
    // Answers the frame's request to give up the view: 0 lets go.
    LRESULT OnGiveUp();

    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBMPImage m_tipSymbol;
    CBMPImage m_tipBack;
    CBMPImage m_turn;
    CBMPImage m_picture;
    CBMPImage m_questionSymbol;
    CBMPImage m_answerSymbol;
    CBMPImage m_background;
    CBMPImage m_planInstruction;
    CBMPImage m_questionBack;
    std::unique_ptr<CHTMLWnd> m_questionPage;
    std::unique_ptr<CHTMLWnd> m_tipPage;
    CRect m_questionArea;
    BOOL m_bStartMode = FALSE;
    BOOL m_bResumeAtLast = FALSE;
    BOOL m_bOwnerDrawGate = FALSE;
    BOOL m_bInitialised = FALSE;
    BOOL m_bBusy = FALSE;
    CString m_firstQuestion;
    CInterviewScript m_script;
    CQORNavigator* m_navigator = nullptr;
    CString m_programDir;
    const char* m_pictureName = "";
    const char* m_navigatorPictureName = "";
    // The frames' places, taken once the controls are rescaled (two of the
    // frames share their ids with the page windows put in their places).
    CRect m_frames[12];
    // Picture buttons that asked to be drawn before the background was.
    std::vector<HWND> m_blockedDraws;
};
