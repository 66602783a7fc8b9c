/*
 * Finds the shell by asking whether the application object also implements IShellHost; without
 * one, the static helpers return null or the caller's fallback.
 */
#include "app/core/IShellHost.h"

#include "platform/framework/CWinApp.h"

IShellHost* IShellHost::Get() {
    return dynamic_cast<IShellHost*>(AfxGetApp());
}

CQORDoc* IShellHost::CurrentDocument() {
    IShellHost* shell = Get();
    return shell ? shell->GetCurrentDocument() : nullptr;
}

CBMPLibrary& IShellHost::SharedBitmapsOr(CBMPLibrary& fallback) {
    IShellHost* shell = Get();
    CBMPLibrary* shared = shell ? shell->GetSharedBitmaps() : nullptr;
    // Returned by reference, so the fallback must outlive its use.
    return shared ? *shared : fallback;
}

CAnimTimer& IShellHost::SharedAnimTimerOr(CAnimTimer& fallback) {
    IShellHost* shell = Get();
    CAnimTimer* shared = shell ? shell->GetSharedAnimTimer() : nullptr;
    return shared ? *shared : fallback;
}
