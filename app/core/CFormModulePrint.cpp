// The binding of the print module.
#include "app/core/CFormModule.h"
#include "platform/core/Library.h"

HMODULE CFormModule::s_hPrintModule = nullptr;
CPrintModule* CFormModule::s_pPrintModule = nullptr;
QOR_PRINTVALUE_PROC CFormModule::s_printCallback = nullptr;

BOOL CFormModule::LoadPrintModule() {
    if (s_hPrintModule)
        return TRUE;
    char programPath[MAX_PATH] = {};
    GetModuleFileName(nullptr, programPath, MAX_PATH);
    CString path(programPath);
    return LoadPrintModule(path.Left(path.ReverseFind('\\') + 1) + "QORPRT.DLL");
}

BOOL CFormModule::LoadPrintModule(LPCTSTR libraryPath) {
    if (s_hPrintModule)
        return TRUE;
    // A copy already mapped is used through its own handle, but with a
    // reference of ours, so that freeing it at unload leaves whoever mapped
    // it first their copy.
    s_hPrintModule = LoadLibrary(libraryPath);
    if (!s_hPrintModule)
        return FALSE;
    auto getPrintModule = reinterpret_cast<QOR_GETPRINTMODULE_PROC>(
        GetProcAddress(s_hPrintModule, QOR_PRINT_MODULE_EXPORT));
    if (!BindPrintModule(getPrintModule)) {
        UnloadPrintModule();
        return FALSE;
    }
    return TRUE;
}

BOOL CFormModule::BindPrintModule(QOR_GETPRINTMODULE_PROC getPrintModule) {
    s_pPrintModule = nullptr;
    if (getPrintModule)
        getPrintModule(&s_pPrintModule);
    if (!s_pPrintModule) {
        UnloadPrintModule();
        return FALSE;
    }
    // The module's answer is of no use here: a null callback only means
    // that every value it asks for comes back empty.
    s_pPrintModule->SetCallback(s_printCallback);
    return TRUE;
}

void CFormModule::UnloadPrintModule() {
    if (s_hPrintModule)
        FreeLibrary(s_hPrintModule);
    s_hPrintModule = nullptr;
    s_pPrintModule = nullptr;
}
