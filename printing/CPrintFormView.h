// The hidden view behind a form preview: it owns the job list and draws one
// form page of it per preview page through the framework's print
// architecture.  CFormPreviewView is the preview window whose Print prints
// the same list through the print engine.
#pragma once

#include "platform/framework/CPreviewView.h"
#include "platform/framework/CView.h"

class CPrintItemList;

class CPrintFormView : public CView {
    DECLARE_DYNCREATE(CPrintFormView)
public:
    static constexpr UINT kPreviewToolBar = 30723;

    CPrintFormView();
    ~CPrintFormView() override;

    // Previews the list (taken over) in the main frame; FALSE (the list
    // deleted) when there is no document or the preview cannot start.
    static BOOL RunPreview(CPrintItemList* list);
    BOOL StartPreview(CPrintItemList* list);

    CPrintItemList* GetList() const { return m_pList; }
    // Hands the list over to the caller, who then deletes it.
    CPrintItemList* TakeList();
    // The pages of the list: its form pages (statements get none).
    static UINT CountPages(const CPrintItemList* list);

    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

private:
    CPrintItemList* m_pList = nullptr;
    WORD m_line = 1;
    BOOL m_bFontAdded = FALSE;
};

class CFormPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CFormPreviewView)
public:
    CFormPreviewView() = default;
    ~CFormPreviewView() override = default;

    void OnPreviewClose() override;
    void OnPreviewPrint() override;
};
