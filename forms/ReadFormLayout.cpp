/*
 * Brings a form page into its header and lets it go again, keeping the content module informed.
 * Loading fetches the bytes, has the layout check them, then opens the copy; releasing reports the
 * changes and empties the layout. The two halves meet in the header, whose changed and
 * copyHeldData marks decide what the release does.
 */
#include "forms/ReadFormLayout.h"

#include <vector>

#include "app/core/CFormModule.h"

DWORD ReadFormLayout(FormHeader* header, CFormModule* module, LPCTSTR entryName, CString* error) {
    CString ignored;
    CString& why = error ? *error : ignored;
    why.Empty();
    if (!header || !module || !module->GetMainFile()) {
        why = "Form layout: there is no resource file to read it from.";
        return 0;
    }
    CString name;
    if (entryName && *entryName)
        name = entryName;
    else
        name.Format("WEV%u", static_cast<unsigned>(header->form));
    CResourceFile* file = module->GetMainFile();
    const WORD size = file->GetEntrySize(name);
    if (size == 0) {
        why.Format("Form layout %s is missing.", name.GetString());
        return 0;
    }
    std::vector<BYTE> bytes(size);
    if (!file->ReadEntry(name, bytes.data())) {
        why.Format("Form layout %s cannot be read.", name.GetString());
        return 0;
    }
    if (!header->layout.Assign(bytes.data(), size, why))
        return 0;
    header->currentRecord = 0;
    header->changed = 0;
    // Asked before OpenCopy, so the answer describes the copy as it was before this load. The
    // release resets only a copy that held nothing here.
    header->copyHeldData = module->QueryFormCopy(COPY_HAS_DATA, header->form, header->copy) ? 1 : 0;
    const DWORD handle = module->OpenCopy(header->form, header->copy);
    if (handle == 0) {
        // The layout was already filled, so it is emptied again: a return of 0 leaves no layout
        // loaded.
        header->layout.Clear();
        why.Format("Form %u copy %u cannot be opened.", static_cast<unsigned>(header->form),
                   static_cast<unsigned>(header->copy));
        return 0;
    }
    module->FormOp(FORMOP_OPEN_CLOSE, header->form, header->copy, 1);
    return handle;
}

void ReleaseFormLayout(FormHeader* header, CFormModule* module) {
    if (!header)
        return;
    if (module) {
        // A changed copy is never reset, even if it held no data at load.
        if (header->changed) {
            module->FormOp(FORMOP_CHANGED, header->form, header->copy, 1);
            module->FormOp(FORMOP_COMMITTED, header->form, header->copy, 0);
            module->SaveState();
        } else if (!header->copyHeldData &&
                   !module->QueryFormCopy(COPY_EXISTS, header->form, header->copy)) {
            module->ResetFormCopy(header->form, header->copy);
        }
        module->FormOp(FORMOP_OPEN_CLOSE, header->form, header->copy, 0);
    }
    header->layout.Clear();
}
