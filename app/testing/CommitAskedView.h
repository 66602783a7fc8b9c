// A view that stands in for a form or interview on screen: it counts the
// requests to commit its field and gives the answer its test chooses
// (nonzero: the view refuses to be left).
#pragma once

#include "app/core/AppMessages.h"
#include "platform/framework/CView.h"

class CommitAskedView : public CView {
public:
    // Views are created by class, so the count is the class's own.
    inline static int asked = 0;

    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_FORM_COMMITFIELD) {
            ++asked;
            return OnCommitField();
        }
        return CView::WindowProc(message, wParam, lParam);
    }

protected:
    virtual LRESULT OnCommitField() = 0;
};
