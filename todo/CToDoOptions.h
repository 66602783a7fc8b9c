// The to-do options wizard: four pages (sort order, date order, viewing,
// reminders) working on a copy of the list's settings.  Done on the last
// page writes the copy to the list and the INI file and ends with IDOK;
// CANCEL on any page ends with IDCANCEL and changes nothing.
#pragma once

#include <memory>

#include "controls/CBMPImage.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CPropertySheet.h"
#include "todo/CToDoDatePage.h"
#include "todo/CToDoReminderPage.h"
#include "todo/CToDoSortPage.h"
#include "todo/CToDoViewPage.h"

class CBMPLibrary;
class CToDoItemList;

// Sent by a page's CANCEL to its sheet.
#define WM_TODO_OPTIONS_CANCEL (WM_USER + 0x212)

class CToDoOptions : public CPropertySheet {
    DECLARE_DYNAMIC(CToDoOptions)
public:
    struct Values {
        BOOL ascending = TRUE;
        BOOL displayCount = TRUE;
        BOOL removeDone = FALSE;
        BYTE primary = 0;
        BYTE secondary = 1;
        BYTE itemSecond = 1;
        BYTE dueSecond = 0;
        BYTE doneSecond = 0;
        BYTE units = 10;
        BYTE type = 0;
        BOOL useReminders = TRUE;
    };
    static Values ReadFrom(const CToDoItemList& list);
    // In the order the settings depend on each other, then the INI file.
    static void WriteTo(const Values& values, CToDoItemList& list);

    // The list of the current document.  Throws the resource exception, with
    // nothing changed, when the open picture library lacks a picture.
    explicit CToDoOptions(CWnd* parent, CToDoItemList* list = nullptr,
                          const CBMPLibrary* library = nullptr);
    ~CToDoOptions() override;

    Values& Working() { return m_values; }
    CToDoItemList* GetList() const { return m_pList; }
    const CBMPLibrary* Library() const { return m_pLibrary; }
    CBMPImage& Picture(int n) { return m_pictures[n]; }

    // The pages' NEXT, BACK and CANCEL.
    void GoNext();
    void GoBack();
    void Cancel();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    afx_msg LRESULT OnCancelMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CToDoItemList* m_pList = nullptr;
    const CBMPLibrary* m_pLibrary = nullptr;
    // "OPT1" (the background), "OPT2", "OPT4", "OPT3".
    CBMPImage m_pictures[4];
    Values m_values;
    CToDoSortPage m_sort;
    CToDoDatePage m_date;
    CToDoViewPage m_view;
    CToDoReminderPage m_reminder;
};
