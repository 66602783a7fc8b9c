// The binding of the print module.
#include "app/core/CFormModule.h"
#include "platform/core/Library.h"

HMODULE CFormModule::m_hPrintModule = nullptr;
CPrintModule* CFormModule::m_pPrintModule = nullptr;
QOR_PRINTVALUE_PROC CFormModule::m_printCallback = nullptr;

BOOL CFormModule::LoadPrintModule() {
    if (m_hPrintModule)
        return TRUE;
    char programPath[MAX_PATH] = {};
    GetModuleFileName(nullptr, programPath, MAX_PATH);
    CString path(programPath);
    return LoadPrintModule(path.Left(path.ReverseFind('\\') + 1) + "QORPRT.DLL");
}

BOOL CFormModule::LoadPrintModule(LPCTSTR libraryPath) {
    if (m_hPrintModule)
        return TRUE;
    // A copy already mapped is used through its own handle, but with a
    // reference of ours, so that freeing it at unload leaves whoever mapped
    // it first their copy.
    m_hPrintModule = LoadLibrary(libraryPath);
    if (!m_hPrintModule)
        return FALSE;
    auto getPrintModule = reinterpret_cast<QOR_GETPRINTMODULE_PROC>(
        GetProcAddress(m_hPrintModule, QOR_PRINT_MODULE_EXPORT));
    if (!BindPrintModule(getPrintModule)) {
        UnloadPrintModule();
        return FALSE;
    }
    return TRUE;
}

BOOL CFormModule::BindPrintModule(QOR_GETPRINTMODULE_PROC getPrintModule) {
    m_pPrintModule = nullptr;
    if (getPrintModule)
        getPrintModule(&m_pPrintModule);
    if (!m_pPrintModule) {
        UnloadPrintModule();
        return FALSE;
    }
    // The module's answer is of no use here: a null callback only means
    // that every value it asks for comes back empty.
    m_pPrintModule->SetCallback(m_printCallback);
    return TRUE;
}

void CFormModule::UnloadPrintModule() {
    if (m_hPrintModule)
        FreeLibrary(m_hPrintModule);
    m_hPrintModule = nullptr;
    m_pPrintModule = nullptr;
}
