// The single-document template of the business file.  Every New and Open
// first asks the view on screen to give up its place (a refusal cancels the
// command), and every document it gives starts on the start page.
#pragma once

#include "platform/framework/CDocTemplate.h"

class CQORDocTemplate : public CSingleDocTemplate {
    DECLARE_DYNAMIC(CQORDocTemplate)
public:
    CQORDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass)
        : CSingleDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
};
