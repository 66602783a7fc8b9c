/*
 * Binds the content module to the program and passes calls on to it. One shared holder is created
 * by LoadContentModule; its Load finds the library, fetches the module object, asks it for fixed
 * texts and form numbers, initialises it and opens three resource files, while the interview and
 * print files are opened on request. Unload can undo this from any stage, and failed loads use it
 * too. Texts written by the module pass through FillBounded, which keeps them terminated.
 */
#include "app/core/CFormModule.h"

#include <iterator>
#include <utility>

#include "app/core/CQORDataObject.h"
#include "platform/core/CFile.h"
#include "platform/core/Library.h"
#include "platform/core/PathResolver.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/MessageBoxDefs.h"

// The shared holder; null before a load, after a failed one and after UnloadContentModule.
CFormModule* CFormModule::m_pFormModule = nullptr;

namespace {

// The module writes into a caller's buffer of `size` bytes; whatever it does,
// the text ends inside the buffer.
template <typename F> void FillBounded(char* out, DWORD size, F&& fill) {
    if (!out || size == 0)
        return;
    // Emptied first, so a call that writes nothing leaves an empty text. The last byte is cleared
    // afterwards, so a buffer of 8 holds at most 7 characters.
    out[0] = 0;
    fill();
    out[size - 1] = 0;
}

} // namespace

CFormModule::CFormModule() = default;

BOOL CFormModule::SetFieldValue(WORD form, BYTE copy, BYTE type, WORD field, DWORD_PTR value) {
    using Setter = void (CFormModule::*)(WORD, BYTE, WORD, DWORD_PTR);
    // By field type, from FIELD_TEXT to FIELD_TYPE_LAST.
    static constexpr Setter kSetters[] = {
        &CFormModule::SetTextValue,  &CFormModule::SetNumberValue, &CFormModule::SetDateValue,
        &CFormModule::SetSSNValue,   &CFormModule::SetCheckValue,  &CFormModule::SetCheck2Value,
        &CFormModule::SetPhoneValue, &CFormModule::SetPickValue,   &CFormModule::SetPercentValue,
    };
    // Stops the build when a field type is added without a setter, before the index below could
    // run past the table.
    static_assert(std::size(kSetters) == FIELD_TYPE_LAST - FIELD_TEXT + 1);
    // Must come before the lookup, as type less FIELD_TEXT is the position in the table.
    if (type < FIELD_TEXT || type > FIELD_TYPE_LAST)
        return FALSE;
    (this->*kSetters[type - FIELD_TEXT])(form, copy, field, value);
    return TRUE;
}

BOOL CFormModule::GetTextOfType(WORD form, BYTE copy, BYTE type, WORD field, char* out,
                                DWORD size) {
    using Getter = void (CFormModule::*)(WORD, BYTE, WORD, char*, DWORD);
    // Only these four types are read as text here. For another type the result is FALSE and out is
    // left untouched.
    static constexpr std::pair<BYTE, Getter> kGetters[] = {
        {FIELD_TEXT, &CFormModule::GetTextValue},
        {FIELD_SSN, &CFormModule::GetSSNValue},
        {FIELD_PHONE, &CFormModule::GetPhoneValue},
        {FIELD_PICK, &CFormModule::GetPickValue},
    };
    for (const auto& [getterType, get] : kGetters) {
        if (getterType == type) {
            (this->*get)(form, copy, field, out, size);
            return TRUE;
        }
    }
    return FALSE;
}

DWORD CFormModule::GetNumberOfType(WORD form, BYTE copy, BYTE type, WORD field) {
    switch (type) {
    case FIELD_NUMBER:
        return static_cast<DWORD>(GetNumberValue(form, copy, field));
    case FIELD_DATE:
        return GetDateValue(form, copy, field);
    case FIELD_CHECK:
        return GetCheckValue(form, copy, field);
    case FIELD_CHECK2:
        return GetCheck2Value(form, copy, field);
    case FIELD_PERCENT:
        return GetPercentValue(form, copy, field);
    // A type without a number gives 0, which a caller cannot tell from a stored 0.
    default:
        return 0;
    }
}

CFormModule::~CFormModule() {
    Unload();
}

BOOL CFormModule::LoadContentModule() {
    if (m_pFormModule)
        return TRUE;
    // The pointer is set before Load runs, so code reached during loading already finds the
    // holder. A failure deletes it and clears the pointer, which lets a later call try again.
    m_pFormModule = new CFormModule;
    char programPath[MAX_PATH] = {};
    GetModuleFileName(nullptr, programPath, MAX_PATH);
    CString path(programPath);
    // Keeps the program's folder with its backslash: for "C:\QOR\APP.EXE" the last backslash is at
    // 6 and the first 7 characters stay. The full path keeps the loader from searching other
    // folders for the library.
    path = path.Left(path.ReverseFind('\\') + 1) + "QORMOD.DLL";
    if (!m_pFormModule->Load(path)) {
        delete m_pFormModule;
        m_pFormModule = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CFormModule::UnloadContentModule() {
    delete m_pFormModule;
    m_pFormModule = nullptr;
}

void CFormModule::ResetContentModule(CQORDataObject* values) {
    if (!m_pFormModule)
        return;
    // Both resets come before the binding, so the new values are attached to a holder that has
    // already been reset.
    m_pFormModule->ResetState();
    m_pFormModule->Reset();
    m_pFormModule->BindDocument(values);
}

// Without a module this fails like a damaged state, so CBusinessFile cannot load a business file
// until the module is there; SaveModuleState does the same for storing.
BOOL CFormModule::LoadModuleState() {
    return m_pFormModule && m_pFormModule->LoadState();
}

BOOL CFormModule::SaveModuleState() {
    return m_pFormModule && m_pFormModule->SaveState();
}

BOOL CFormModule::Load(LPCTSTR libraryPath) {
    Unload();
    // GetModuleHandle adds no reference to a library already in the process, so only one brought
    // in by LoadLibrary may be freed. m_ownsLibrary keeps that difference for Unload.
    m_hModule = GetModuleHandle(libraryPath);
    if (!m_hModule) {
        m_hModule = LoadLibrary(libraryPath);
        if (!m_hModule)
            return FALSE;
        m_ownsLibrary = TRUE;
    }
    auto getModuleObject = reinterpret_cast<QOR_GETMODULEOBJECT_PROC>(
        GetProcAddress(m_hModule, QOR_MODULE_OBJECT_EXPORT));
    if (!getModuleObject) {
        Unload();
        return FALSE;
    }
    CString dir(libraryPath);
    dir = dir.Left(dir.ReverseFind('\\') + 1);
    return Load(getModuleObject, dir);
}

// Takes the export itself, so a module object can also be bound without a library; m_hModule may
// then be null and nothing is freed.
BOOL CFormModule::Load(QOR_GETMODULEOBJECT_PROC getModuleObject, LPCTSTR programDir) {
    m_pModule = nullptr;
    if (getModuleObject)
        getModuleObject(&m_pModule);
    if (!m_pModule) {
        Unload();
        return FALSE;
    }
    m_formCount = LOWORD(Query(QUERY_FORM_COUNT, 0, 0, 0, 0));
    QueryText(QUERY_TEXT_5, m_text5, sizeof m_text5);
    QueryText(QUERY_TEXT_63, m_text63, sizeof m_text63);
    QueryText(QUERY_TEXT_7, m_text7, sizeof m_text7);
    QueryText(QUERY_TEXT_8, m_text8, sizeof m_text8);
    QueryText(QUERY_TEXT_19, m_text19, sizeof m_text19);
    QueryText(QUERY_TEXT_64, m_text64, sizeof m_text64);
    // Form numbers are looked up by code once and kept, so later uses need no query.
    m_formInterview = GetFormNumber("TXIN");
    m_form1040 = GetFormNumber("1040");
    m_formAuto = GetFormNumber("AUTO");
    // Must be set before the resource files are opened, because their paths are built from it.
    // File names are appended directly, so a folder given here has to end in a backslash.
    m_programDir = programDir ? programDir : "";

    if (!m_pModule->Init(reinterpret_cast<DWORD_PTR>(GetModuleHandle(nullptr)), 0)) {
        Unload();
        return FALSE;
    }
    // From here on Unload owes the module a Term; a failed Init leaves the flag clear and gets
    // none.
    m_initDone = TRUE;

    const char* missing = "Unable to open interview file %s.\n\nPlease re-install program.";
    // Stops at the first file that fails; Unload then deletes the readers opened before it.
    if (!OpenResourceFile(m_pMain, "QOR.OVL",
                          "Unable to open resource file %s.\n\nPlease re-install program.") ||
        !OpenResourceFile(m_pHelp, "QOREHELP.OVL", missing) ||
        !OpenResourceFile(m_pFormHelp, "QORFHELP.OVL", missing)) {
        Unload();
        return FALSE;
    }
    Reset();
    return TRUE;
}

// The order counts: Term must run while the library is still loaded, because the module's code
// lives there, and FreeLibrary comes after it. Each step tests its own pointer or flag and clears
// it, so a half-finished load or a second call does no step twice.
void CFormModule::Unload() {
    for (CResourceFile** reader : {&m_pPrint, &m_pInterview, &m_pHelp, &m_pFormHelp, &m_pMain}) {
        delete *reader;
        *reader = nullptr;
    }
    if (m_pModule && m_initDone)
        m_pModule->Term();
    m_initDone = FALSE;
    m_pModule = nullptr;
    if (m_hModule && m_ownsLibrary)
        FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_ownsLibrary = FALSE;
    m_programDir.Empty();
    m_helpTopic.Empty();
}

void CFormModule::QueryText(WORD code, char* buffer, DWORD size) {
    FillBounded(buffer, size,
                [&] { Query(code, reinterpret_cast<DWORD_PTR>(buffer), size, 0, 0); });
}

WORD CFormModule::GetFormNumber(LPCTSTR formCode) {
    return LOWORD(Query(QUERY_FORM_NUMBER, reinterpret_cast<DWORD_PTR>(formCode), 0, 0, 0));
}

WORD CFormModule::GetCode14() {
    return LOWORD(Query(QUERY_FORMS_LISTED, 0, 0, 0, 0));
}

BOOL CFormModule::OpenResourceFile(CResourceFile*& reader, LPCTSTR fileName,
                                   LPCTSTR missingMessage) {
    const CString path = m_programDir + fileName;
    // The file test and its message belong to the first open; an existing reader is simply opened
    // once more.
    if (!reader) {
        CFileStatus status;
        // A directory of that name counts as missing too.
        if (!CFile::GetStatus(path, status) || (status.m_attribute & CFile::directory)) {
            m_lastFileMessage.Format(missingMessage, PathResolver::ToDisplay(path).GetString());
            // The running program tells the user; tools and checks that bind
            // the holder on their own read the text instead.
            if (AfxGetApp())
                AfxMessageBox(m_lastFileMessage, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        reader = new CResourceFile;
    }
    if (!reader->Open(path, kResourceMagic)) {
        delete reader;
        // Cleared through the reference, so the member itself is null and the next attempt starts
        // from the file test.
        reader = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CFormModule::OpenInterviewFile() {
    return OpenResourceFile(m_pInterview, "QORIVIEW.OVL",
                            "Unable to open interview file %s.\n\nPlease re-install program.");
}

void CFormModule::CloseInterviewFile() {
    if (!m_pInterview)
        return;
    m_pInterview->Close();
    // Other opens may still be reading from it.
    if (!m_pInterview->IsOpen()) {
        // Deleted only once the last open is closed; the null pointer makes the next
        // OpenInterviewFile create a new reader.
        delete m_pInterview;
        m_pInterview = nullptr;
    }
}

BOOL CFormModule::OpenPrintResources() {
    return OpenResourceFile(m_pPrint, "QORPRT.OVL",
                            "Unable to find print resource file %s.\n\nIf this is the CD "
                            "version, please insert the CD in drive.");
}

// Closes without deleting: the reader object stays for the next OpenPrintResources, and Unload
// deletes it.
void CFormModule::ClosePrintResources() {
    if (m_pPrint)
        m_pPrint->Close();
}

void CFormModule::GetCopyLabel(WORD form, BYTE copy, char* out, DWORD reserved, DWORD size) {
    FillBounded(out, size,
                [&] { CallModule(&CModuleObject::GetCopyLabel, form, copy, out, reserved, size); });
}

void CFormModule::GetFieldValue(WORD form, BYTE copy, BYTE column, WORD row, char* out,
                                DWORD size) {
    FillBounded(out, size, [&] {
        CallModule(&CModuleObject::GetFieldValue, form, copy, column, row, out, size);
    });
}

void CFormModule::GetFormName(WORD form, char* out, DWORD size) {
    FillBounded(out, size, [&] { CallModule(&CModuleObject::GetFormName, form, out, size); });
}

void CFormModule::GetTextValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    FillBounded(out, size,
                [&] { CallModule(&CModuleObject::GetTextValue, form, copy, field, out, size); });
}

void CFormModule::GetSSNValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    FillBounded(out, size,
                [&] { CallModule(&CModuleObject::GetSSNValue, form, copy, field, out, size); });
}

void CFormModule::GetPhoneValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    FillBounded(out, size,
                [&] { CallModule(&CModuleObject::GetPhoneValue, form, copy, field, out, size); });
}

void CFormModule::GetPickValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    FillBounded(out, size,
                [&] { CallModule(&CModuleObject::GetPickValue, form, copy, field, out, size); });
}

// In this getter and the five after it, a module that writes nothing leaves the caller an empty
// text, not old buffer contents.
void CFormModule::GetPersonName1(char* out, DWORD size) {
    FillBounded(out, size, [&] { CallModule(&CModuleObject::GetPersonName1, out, size); });
}

void CFormModule::GetPersonSurname1(char* out, DWORD size) {
    FillBounded(out, size, [&] { CallModule(&CModuleObject::GetPersonSurname1, out, size); });
}

void CFormModule::GetPersonId1(char* out, DWORD size) {
    FillBounded(out, size, [&] { CallModule(&CModuleObject::GetPersonId1, out, size); });
}

void CFormModule::GetPersonName2(char* out, DWORD size) {
    FillBounded(out, size, [&] { CallModule(&CModuleObject::GetPersonName2, out, size); });
}

void CFormModule::GetPersonSurname2(char* out, DWORD size) {
    FillBounded(out, size, [&] { CallModule(&CModuleObject::GetPersonSurname2, out, size); });
}

void CFormModule::GetPersonId2(char* out, DWORD size) {
    FillBounded(out, size, [&] { CallModule(&CModuleObject::GetPersonId2, out, size); });
}

// FALSE with an empty out means that no values are bound or that the name is not among them.
BOOL CFormModule::ReadValue(LPCTSTR name, std::string& out) const {
    out.clear();
    if (!m_pValues || !m_pValues->HasValue(name))
        return FALSE;
    // The string needs its full length first, because GetValue writes straight into its memory and
    // does not make it grow.
    out.resize(m_pValues->GetValueSize(name));
    return m_pValues->GetValue(name, out.data());
}

// Needs the main resource file that Load opens; before that, or after Unload, it gives FALSE and
// an empty string.
BOOL CFormModule::ReadMainEntry(LPCTSTR name, std::string& out) const {
    out.clear();
    return m_pMain && m_pMain->ReadWholeEntry(name, out);
}
