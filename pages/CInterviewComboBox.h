// The combo box of a LIST input: it completes what is typed from its list,
// remembers that the user changed it, and draws "code: name" items in two
// columns.
#pragma once

#include "pages/CInterviewComboEdit.h"
#include "platform/framework/CComboBox.h"

struct InterviewInput;

class CInterviewComboBox : public CComboBox {
    DECLARE_DYNCREATE(CInterviewComboBox)
public:
    CInterviewComboBox() = default;

    void SetInput(InterviewInput* input) { m_pInput = input; }
    InterviewInput* GetInput() const { return m_pInput; }
    BOOL IsChanged() const;
    // Where the names start, past the widest "code: ".
    void SetDropWidth(int width) { m_nDropWidth = width; }
    int GetDropWidth() const { return m_nDropWidth; }
    CInterviewComboEdit& GetEdit() { return m_edit; }

    // Selects the first item that begins with most of the typed text and
    // shows it whole, the caret staying where the typing left it.
    void AutoComplete();

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

private:
    CInterviewComboEdit m_edit;
    InterviewInput* m_pInput = nullptr;
    int m_nDropWidth = 0;
    BOOL m_bChanged = FALSE;
    BOOL m_bCompleting = FALSE;
};
