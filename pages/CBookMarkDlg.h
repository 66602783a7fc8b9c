// The list of bookmarks: the current document's bookmarks by title, with
// Jump To (also a double click) to go to one and Delete to drop one.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

class CBMPButton;
class CBookMarkList;
class CQORNavigator;

class CBookMarkDlg : public CDialog {
public:
    static constexpr UINT IDD = 126;
    // These numbers must match the controls in dialog template 126.
    enum : UINT {
        IDC_LIST = 1132,
        IDC_TITLE = 1113,
        IDC_DELETE = 1112,
        IDC_JUMPTO = 1110,
        IDC_CANCEL = 1111,
        IDC_CLOSE_X = 1227,
    };

    explicit CBookMarkDlg(CWnd* pParent = nullptr);
    // Defined in the .cpp, where CBMPButton is a complete type, as the unique_ptr members need for
    // deletion.
    ~CBookMarkDlg() override;

    CListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void JumpTo();
    void Delete();
    CBMPLibrary& Library();
    CAnimTimer& Timer();

    // Borrowed from the document and not deleted here; null when no document is open.
    CBookMarkList* m_bookmarks = nullptr;
    CQORNavigator* m_navigator = nullptr;
    // Library() and Timer() hand these two to PictureButtons and return references, so they must
    // live as long as the dialog. Being declared before m_buttons, they are destroyed after the
    // buttons that were set up with them.
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    CListBox m_list;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBMPImage m_background;
    CBMPImage m_title;
    CBMPImage m_arrow;
};
