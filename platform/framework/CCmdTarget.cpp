/*
 * Finds and calls message map entries, walking from the object's most derived table up to the
 * empty one here. Commands and notifications go through OnCmdMsg in one step; other messages take
 * two, FindMessageEntry and then CallMessageEntry. The wait cursor members share one nesting count
 * across all targets.
 */
#include "platform/framework/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // A notification carries WM_NOTIFY in its high word: 0x004EFFFE splits into WM_NOTIFY and code
    // 0xFFFE.
    if (nCode != CN_UPDATE_COMMAND_UI && HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY) {
        message = WM_NOTIFY;
        code = LOWORD(static_cast<UINT>(nCode));
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != message || nID < e->nID || nID > e->nLastID)
                continue;
            // The row holds a sign-extended code such as 0xFFFFFFFE, so it is cut to 0xFFFE to
            // match.
            UINT entryCode = message == WM_NOTIFY ? LOWORD(e->nCode) : e->nCode;
            if (entryCode != code)
                continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = e;
                return TRUE;
            }
            LRESULT result = 0;
            AFX_MSGCALL call{message, 0, 0, nID, nCode, pExtra, &result};
            return e->pfn(this, call);
        }
    }
    return FALSE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
    // These need an id and a code as well, which only OnCmdMsg compares.
    if (message == WM_COMMAND || message == WM_NOTIFY)
        return nullptr;
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage == QOR_REGISTERED_ENTRY ? (e->pMessage && *e->pMessage == message)
                                                    : e->nMessage == message)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::CallMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam,
                                  LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    AFX_MSGCALL call{message, wParam, lParam, 0, 0, nullptr, pResult ? pResult : &result};
    return entry->pfn(this, call);
}

namespace {
// Depth of nested BeginWaitCursor calls; only the outermost pair saves and restores the cursor.
int g_waitCount = 0;
HCURSOR g_beforeWait = nullptr;
} // namespace

void CCmdTarget::BeginWaitCursor() {
    if (g_waitCount++ == 0)
        g_beforeWait = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor() {
    // An extra call at zero is ignored, so the count cannot go negative.
    if (g_waitCount > 0 && --g_waitCount == 0)
        ::SetCursor(g_beforeWait ? g_beforeWait : ::LoadCursor(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor() {
    // Puts the wait cursor back if something changed it meanwhile, without touching the count.
    if (g_waitCount > 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}
