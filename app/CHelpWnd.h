// The program's help window: one top-level window that shows a topic of the
// help file ("QORHELP.OVL", pages in the program's own mark-up, one entry
// per topic number) laid out and painted by the page window.  Links between
// topics are followed inside it; Back returns to the topic before, Contents
// shows the contents page, Print prints the topic through the page printing
// path, Close hides the window.  Every later call reuses the same window.
#pragma once

#include <vector>

#include "app/core/CResourceFile.h"
#include "pages/CHTMLWnd.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CWnd.h"

class CHelpWnd : public CWnd {
public:
    static constexpr const char* kFileName = "QORHELP.OVL";
    // The contents page stands in the history as topic 0.
    static constexpr UINT kContents = 0;
    static constexpr UINT kUsingHelp = 67;
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 420;
    enum : UINT {
        IDC_CONTENTS = 101,
        IDC_BACK = 102,
        IDC_PRINT = 103,
        IDC_CLOSE = 104,
        IDC_PAGE = 110,
    };

    CHelpWnd();
    ~CHelpWnd() override;

    // The folder the help file is read from (ending in a backslash).
    void SetProgramDirectory(LPCTSTR dir) { m_dir = dir; }

    // Shows `topic` (kContents for the contents page), making the window
    // when there is none yet and bringing it to the front.  A topic the
    // file lacks is said so and the contents are shown instead; FALSE when
    // not even those can be shown (the user was told why).
    BOOL ShowTopic(UINT topic);
    // The topic before the one on show; FALSE when there is none.
    BOOL GoBack();
    // Prints the topic on show to `printer` (null: the default one), into
    // `output` when it names a file; FALSE when nothing was printed.
    BOOL Print(LPCTSTR printer = nullptr, LPCTSTR output = nullptr);
    // Closes the window and forgets its history.
    void Close();

    BOOL IsOpen() const { return m_hWnd != nullptr; }
    UINT GetTopic() const { return m_topic; }
    CString GetTitle() const;
    size_t GetHistoryDepth() const { return m_history.size(); }
    CHTMLWnd& GetPageWnd() { return m_page; }

    // The entry of a topic in the help file.
    static CString EntryName(UINT topic);
    // The topic a help link leads to ("/HELP/78", "/HELP/CONTENTS"); FALSE
    // for a link that is no help link.
    static BOOL ParseHelpLink(LPCTSTR target, UINT& topic);

    // F1 in the help window is help on using help.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void PostNcDestroy() override {}

private:
    BOOL OpenFile();
    // Reads the topic's page into the page window; FALSE when the file has
    // no such entry or it cannot be read.
    BOOL LoadTopic(UINT topic);
    BOOL MakeWindow();
    void UpdateCaption();
    // A link of the page, taken by the window itself: help links stay in
    // it, others go to the program's navigator.
    void TakeLink(const CString& target);

    CString m_dir;
    CResourceFile m_file;
    CHTMLWnd m_page;
    CButton m_buttons[4];
    std::vector<UINT> m_history;
    UINT m_topic = kContents;
    BOOL m_bLoaded = FALSE;
};
