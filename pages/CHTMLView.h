// The page view: one help or advice page in a page window over a tiled
// background, with buttons to search, print, go back, close and keep the
// page as a bookmark.  The navigator switches to it and hands it the page,
// an anchor, a scroll position and words to highlight.
#pragma once

#include <vector>

#include "pages/CHTMLPageView.h"
#include "platform/framework/AfxMessageMap.h"

class CBMPButton;
class CBookMarkList;
class CQORNavigator;

class CHTMLView : public CHTMLPageView {
    DECLARE_DYNCREATE(CHTMLView)
public:
    static constexpr UINT IDD = 124;
    enum : UINT {
        IDC_SEARCH = 1003,
        IDC_PRINT = 1092,
        IDC_PREVIOUS = 1093,
        IDC_CLOSE = 1094,
        IDC_BOOKMARK = 1216,
        IDC_ATTACH = 1121,
        IDC_PAGE = 1077,
        IDC_PAGE_FRAME = 1095,
        IDC_DIVIDER = 1115,
    };
    enum : UINT {
        ID_ADD_BOOKMARK = 32794,
        ID_LIST_BOOKMARKS = 32795,
        ID_DELETE_BOOKMARK = 32799,
        ID_SEARCH = 32796,
        ID_SEARCH_SAVED = 32797,
    };
    static constexpr UINT kSearchMenu = 138;
    static constexpr UINT kBookmarkMenu = 137;
    static constexpr UINT kAttachMenu = 483;

    CHTMLView();
    ~CHTMLView() override;

    // Loads `file`, highlights the words (separated by "|", each with "/",
    // "\", "|" and "%" escaped as the search writes them), scrolls to the
    // named place `extra` or the position of an "@n" anchor.  FALSE when the
    // page did not load, unless the named place was found.
    BOOL ShowPage(LPCTSTR file, LPCTSTR extra, LPCTSTR anchor, LPCTSTR words);

    void OnInitialUpdate() override;

    CBMPButton* GetButton(UINT id) const;
    CWnd* GetControl(UINT id) const;
    BOOL IsBackgroundPainted() const { return m_bPainted; }

    // What the bookmark menus' items do.
    void AddBookmark();
    void DeleteBookmark();
    void ListBookmarks();

    // Reverses the escapes a search writes into a highlight path.
    static CString DecodeWord(LPCTSTR word);
    // Splits the highlight component into the words it names.
    static std::vector<CString> SplitWords(LPCTSTR words);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    afx_msg LRESULT OnPageShown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnButtonHint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAddBookmark();
    afx_msg void OnDeleteBookmark();
    afx_msg void OnListBookmarks();
    DECLARE_MESSAGE_MAP()

private:
    void OpenMenu(UINT button);
    // Shows "Bookmark" or "Attach" by whether the page's title is kept.
    void SetBookmarkButtons(BOOL focus);
    CBookMarkList* Bookmarks() const;
    CQORNavigator* Navigator() const;

    BOOL m_bPainted = FALSE;
    BOOL m_bInitialised = FALSE;
};
