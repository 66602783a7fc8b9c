/*
 * Registers the form font with Windows for the run, builds the drawing resources and publishes
 * them through CFormDrawRes, then undoes this in reverse. Both ends share one static state, and
 * removal must get the same folders as installation to find the same resource file.
 */
#include "forms/FormFont.h"

#include "forms/CFormDrawRes.h"
#include "platform/core/CString.h"
#include "platform/core/FileApi.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"
#include "platform/window/WinUser.h"

namespace {

struct FormFontState {
    CFormDrawRes res;
    FormScreenSize screen;
};

// Built on first use; until installation the screen size reads as the 640 by 480 defaults.
FormFontState& State() {
    static FormFontState state;
    return state;
}

} // namespace

const FormScreenSize& GetFormScreenSize() {
    return State().screen;
}

namespace {

// A null or empty folder gives the bare file name, which then means the current directory.
CString ResourcePath(LPCTSTR resourceDir) {
    CString path = resourceDir ? resourceDir : "";
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/')
        path += '\\';
    return path + kFormFontResource;
}

} // namespace

BOOL InstallFormFont(LPCTSTR programDir, LPCTSTR resourceDir) {
    FormFontState& state = State();
    state.screen = FormScreenSize::FromScreen(::GetSystemMetrics(SM_CXSCREEN),
                                              ::GetSystemMetrics(SM_CYSCREEN));
    // The font file is named without a path, so it is looked for in the current directory.
    if (programDir && *programDir)
        ::SetCurrentDirectory(programDir);
    const CString resource = ResourcePath(resourceDir);
    ::DeleteFile(resource);
    // This call fails when the resource file already exists, hence the deletion before it.
    if (!::CreateScalableFontResource(0, resource, kFormFontFile, nullptr))
        return FALSE;
    if (::AddFontResource(resource) == 0)
        return FALSE;
    ::SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    // Comes after the font is registered, since the form fonts are made from it.
    const BOOL made = state.res.Create(state.screen.referenceWidth, state.screen.referenceHeight);
    CFormDrawRes::Set(&state.res);
    return made;
}

void RemoveFormFont(LPCTSTR programDir, LPCTSTR resourceDir) {
    FormFontState& state = State();
    // Withdrawn before it is freed, so that nobody gets at freed resources through the shared
    // pointer; a different set published since is left alone.
    if (CFormDrawRes::Get() == &state.res)
        CFormDrawRes::Set(nullptr);
    state.res.Free();
    if (programDir && *programDir)
        ::SetCurrentDirectory(programDir);
    const CString resource = ResourcePath(resourceDir);
    if (::RemoveFontResource(resource))
        ::SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    ::DeleteFile(resource);
}
