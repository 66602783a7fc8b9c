// The start-up reminders: the to-do items due by the reminder horizon, as
// the list last exported them to the program's INI file.  The dialog only
// comes up when something is due: its window creation fails otherwise, so
// a modal run then ends at once without showing anything.
#pragma once

#include <vector>

#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"
#include "todo/store/ReminderSettings.h"

class CRemindersDlg : public CDialog {
public:
    static constexpr UINT IDD = 102;
    static constexpr int IDC_REMINDERS = 1000;
    static constexpr int IDC_TURN_OFF = 1001;
    static constexpr DWORD kHelpContext = 101;
    // The due date's column at the right of each entry, and the text's inset.
    static constexpr int kDateWidth = 100;
    static constexpr int kTextInset = 5;

    explicit CRemindersDlg(CWnd* pParent = nullptr);

    // The due test: reads the settings; TRUE when something is due.
    BOOL LoadSettings();
    const ReminderSettings& GetSettings() const { return m_settings; }
    // The due entries as the list shows them (its item data is the index of
    // the entry's INI keys).
    const std::vector<ReminderEntry>& GetEntries() const { return m_entries; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    // Writes "Use Reminders" from the check box and has the open document's
    // list read it again.
    void SaveCheckBox();
    const ReminderEntry* EntryFor(DWORD_PTR index) const;

    ReminderSettings m_settings;
    CListBox m_list;
    std::vector<ReminderEntry> m_entries;
};
