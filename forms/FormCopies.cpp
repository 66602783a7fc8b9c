#include "forms/FormCopies.h"

#include "app/core/CFormModule.h"
#include "forms/CFormCopiesDlg.h"
#include "platform/window/DialogDefs.h"

int PickSingleCopy(int mode, WORD form, BYTE& copy) {
    CFormModule* module = CFormModule::GetFormModule();
    const int slots = module ? module->QueryForm(COPIES_ALL, form) : 0;
    const int existing = slots != 0 ? module->CountCopies(COPY_EXISTS, form, 4) : 0;
    if (existing == 1 && mode == CFormCopiesDlg::kOpen && slots != 1)
        return 0;
    if (existing > 1)
        return 0;
    // Copy numbers begin before the form's first: the walk finds its first
    // existing copy, or runs into another form when there is none.
    WORD nextForm = form;
    BYTE nextCopy = 0;
    if (module && module->NextFormCopy(COPY_EXISTS, nextForm, nextCopy) && nextForm == form)
        copy = nextCopy;
    else
        copy = 1;
    return 1;
}

BYTE ChooseFormCopy(int mode, WORD form, BYTE& copy, BOOL newAllowed) {
    if (PickSingleCopy(mode, form, copy))
        return copy;
    CFormCopiesDlg dlg(nullptr);
    dlg.SetMode(mode);
    dlg.SetForm(form);
    dlg.SetNewAllowed(newAllowed);
    if (dlg.DoModal() != IDOK)
        return 0;
    copy = dlg.GetChosenCopy();
    return copy;
}
