// What the preview dialog asks of the form view it hosts: the form copy to
// show.  The form view lives in a layer above the dialog, which creates it
// by its run-time class name and reaches it through this interface.
#pragma once

#include "platform/core/WinTypes.h"

class IPreviewFormView {
public:
    virtual ~IPreviewFormView() = default;
    virtual void SetPreviewForm(WORD form, BYTE copy, WORD extra) = 0;
};
