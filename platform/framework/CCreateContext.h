// What a frame needs to make its view: the view's class, the document it
// shows and the template they came from.  Passed through window creation
// (the lpCreateParams of CREATESTRUCT).
#pragma once

#include "platform/core/CRuntimeClass.h"
#include "platform/framework/Forward.h"

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
