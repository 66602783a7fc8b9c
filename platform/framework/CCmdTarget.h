// Base of every object that takes commands: windows, and later the
// application, documents and templates.  OnCmdMsg looks a command (or a
// control notification, or a CN_UPDATE_COMMAND_UI query) up in the object's
// message map and its base classes' maps and calls the bound member; it
// returns FALSE when no entry matched, so callers can route further.
#pragma once

#include "platform/core/CObject.h"
#include "platform/framework/AfxMessageMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // nCode: CN_COMMAND, a control notification code, CN_UPDATE_COMMAND_UI
    // (pExtra: the CCmdUI) or MAKELONG(code, WM_NOTIFY) (pExtra: AFX_NOTIFY).
    // With pHandlerInfo the handler is only found, not called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor while a long operation runs.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Finds the entry for a plain or registered message (not WM_COMMAND or
    // WM_NOTIFY) along the class chain; null when there is none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
    // Calls an entry found by FindMessageEntry.
    BOOL CallMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
