// The one process-wide holder of the content module: its library, its
// interface object, the facts it reports once at load, and the readers of the
// five resource files.  Every other part of the program reaches form values
// and content through it; the forwarders below carry the interface's
// operations under the same names.  It also moves the module's form data in
// and out of the bound document's named values.
#pragma once

#include <string>

#include "app/core/CResourceFile.h"
#include "interfaces/CModuleObject.h"
#include "interfaces/CPrintModule.h"
#include "platform/core/CString.h"

class CQORDataObject;

class CFormModule {
public:
    // Texts of form values are read into buffers of this size.
    static constexpr DWORD kValueTextSize = 256;
    static constexpr char kResourceMagic[] = "TARVICK TECHNOLOGY RESOURCE FILE";

    CFormModule();
    CFormModule(const CFormModule&) = delete;
    CFormModule& operator=(const CFormModule&) = delete;
    ~CFormModule();

    // Start-up and shut-down of the one holder.
    static BOOL LoadContentModule();
    static void UnloadContentModule();
    static CFormModule* GetFormModule() { return m_pFormModule; }
    // Makes `holder` the process-wide one (tests bind their own modules this
    // way); returns the one it replaces.
    static CFormModule* SetFormModule(CFormModule* holder) {
        CFormModule* old = m_pFormModule;
        m_pFormModule = holder;
        return old;
    }
    // Empties the module's data and binds the holder to a document's values.
    static void ResetContentModule(CQORDataObject* values);
    static BOOL LoadModuleState();
    static BOOL SaveModuleState();

    // The print module, held apart from the content module: its library and
    // interface object are bound at start and released at exit.  The shell
    // hands over the address of the program's value callback before the
    // start; the binding gives it to the module.
    static void SetPrintCallback(QOR_PRINTVALUE_PROC callback) { m_printCallback = callback; }
    // Binds "QORPRT.DLL" of the program's folder; 1 at once when bound.  On
    // failure nothing stays loaded.
    static BOOL LoadPrintModule();
    // The same for a library path, and for an export already found (tests).
    static BOOL LoadPrintModule(LPCTSTR libraryPath);
    static BOOL BindPrintModule(QOR_GETPRINTMODULE_PROC getPrintModule);
    static void UnloadPrintModule();
    static CPrintModule* GetPrintModule() { return m_pPrintModule; }
    static HMODULE GetPrintLibrary() { return m_hPrintModule; }

    // Binds the module library at `libraryPath`; the resource files are
    // opened from the same directory.  On failure nothing stays loaded.
    BOOL Load(LPCTSTR libraryPath);
    // The same, from an export already found.  The library handle, when the
    // caller has one, is the holder's from then on.
    BOOL Load(QOR_GETMODULEOBJECT_PROC getModuleObject, LPCTSTR programDir);
    void Unload();
    BOOL IsLoaded() const { return m_pModule != nullptr; }

    void BindDocument(CQORDataObject* values) { m_pValues = values; }
    CQORDataObject* GetBoundValues() const { return m_pValues; }

    WORD GetFormCount() const { return m_formCount; }
    WORD GetInterviewForm() const { return m_formInterview; }
    WORD GetForm1040() const { return m_form1040; }
    WORD GetFormAuto() const { return m_formAuto; }
    LPCTSTR GetText5() const { return m_text5; }
    LPCTSTR GetText63() const { return m_text63; }
    LPCTSTR GetText7() const { return m_text7; }
    LPCTSTR GetText8() const { return m_text8; }
    LPCTSTR GetText19() const { return m_text19; }
    LPCTSTR GetText64() const { return m_text64; }
    const CString& GetProgramDir() const { return m_programDir; }
    WORD GetFormNumber(LPCTSTR formCode);
    WORD GetCode14();

    // Resource files.  The main, help and form-help files stay open while
    // the module is loaded; the interview and print files open on demand,
    // each open paired with a close.
    CResourceFile* GetMainFile() const { return m_pMain; }
    CResourceFile* GetHelpFile() const { return m_pHelp; }
    CResourceFile* GetFormHelpFile() const { return m_pFormHelp; }
    CResourceFile* GetInterviewFile() const { return m_pInterview; }
    CResourceFile* GetPrintFile() const { return m_pPrint; }
    // Reads a main-file entry whole; FALSE when it is missing, empty or
    // unreadable.
    BOOL ReadMainEntry(LPCTSTR name, std::string& out) const;
    BOOL OpenInterviewFile();
    void CloseInterviewFile();
    BOOL OpenPrintResources();
    void ClosePrintResources();
    // The message about the last resource file that was missing.
    const CString& GetLastFileMessage() const { return m_lastFileMessage; }

    // Form state kept in the bound document.
    BOOL SaveState();
    BOOL LoadState();
    BOOL SaveCopy(WORD form, BYTE copy);
    BOOL LoadCopy(WORD form, BYTE copy);
    BOOL DeleteFormCopy(WORD form, BYTE copy);
    BOOL IsCopyKept() const { return m_copyKept; }
    BOOL NextFormCopy(BYTE kind, WORD& form, BYTE& copy);
    BOOL PrevFormCopy(BYTE kind, WORD& form, BYTE& copy);
    void FormOpOnAllCopies(BYTE op);
    void FormOpOnCopies(BYTE op, WORD form, BYTE copyClass, DWORD flag);
    BYTE CountCopies(BYTE kind, WORD form, BYTE copyClass);
    void GetCopyRange(BYTE copyClass, WORD form, BYTE& first, BYTE& last);
    void ResetFormCopy(WORD form, BYTE copy);
    void ClearFormCopy(WORD form, BYTE copy);
    void PrepareCopiesForPrint();
    BOOL ReloadCopy(WORD form, BYTE copy);
    void ReleaseAllCopies();
    WORD CountFieldsWithState(BYTE code, WORD form, BYTE copy);

    // Texts about forms and fields.
    void GetFormDescription(WORD form, CString& out);
    // `maxLength` -1 keeps the whole title.
    void GetFormCopyTitle(WORD form, BYTE copy, CString& out, int maxLength);
    void GetFieldLine(WORD form, BYTE type, WORD field, CString& out);
    void GetLineCaption(WORD form, BYTE type, WORD field, CString& out);
    void GetFormLineText(WORD form, BYTE type, WORD field, CString& out);
    void GetFormHelpTopic(WORD form, WORD helpIndex);
    // Shows the current help topic through the current document's
    // navigator; nothing without a topic.
    void ShowFormHelp();
    // The navigator path of a help topic ("" for none).
    static CString FormHelpPath(const CString& topic);
    const CString& GetCurrentHelpTopic() const { return m_helpTopic; }
    void GetFieldValueText(WORD form, WORD copy, BYTE type, WORD field, CString& out);
    void GetFormNameText(WORD n, CString& out);
    void GetFormNameTextSingleSpaced(WORD n, CString& out);

    // Forwarders to the module's operations.
    void GetState(void* buffer, WORD size) { CallModule(&CModuleObject::GetState, buffer, size); }
    void SetState(const void* buffer, WORD size) {
        CallModule(&CModuleObject::SetState, buffer, size);
    }
    void FormOp(BYTE op, WORD form, BYTE copy, DWORD flag) {
        CallModule(&CModuleObject::FormOp, op, form, copy, flag);
    }
    BOOL QueryFormCopy(BYTE kind, WORD form, BYTE copy) {
        return CallModule(&CModuleObject::QueryFormCopy, kind, form, copy);
    }
    BYTE QueryForm(BYTE code, WORD form) {
        return CallModule(&CModuleObject::QueryForm, code, form);
    }
    BYTE GetCopyClass(WORD form, BYTE copy) {
        return CallModule(&CModuleObject::GetCopyClass, form, copy);
    }
    void GetCopyLabel(WORD form, BYTE copy, char* out, DWORD reserved, DWORD size);
    void GetFieldValue(WORD form, BYTE copy, BYTE column, WORD row, char* out, DWORD size);
    BOOL FormQuery(BYTE code, WORD form) {
        return CallModule(&CModuleObject::FormQuery, code, form);
    }
    WORD LookupPrintA(WORD item) { return CallModule(&CModuleObject::LookupPrintA, item); }
    WORD LookupPrintB(WORD item, WORD arg) {
        return CallModule(&CModuleObject::LookupPrintB, item, arg);
    }
    WORD FindForm(const char* name) {
        return name ? CallModule(&CModuleObject::FindForm, name) : 0;
    }
    void GetFormName(WORD form, char* out, DWORD size);
    BOOL Reset() { return CallModule(&CModuleObject::Reset); }
    void ResetState() { CallModule(&CModuleObject::ResetState); }
    BOOL CreateCopy(WORD form, BYTE copy) {
        return CallModule(&CModuleObject::CreateCopy, form, copy);
    }
    void RemoveCopy(WORD form, BYTE copy) { CallModule(&CModuleObject::RemoveCopy, form, copy); }
    DWORD OpenCopy(WORD form, BYTE copy) {
        return CallModule(&CModuleObject::OpenCopy, form, copy);
    }
    void ReleaseCopy(WORD form, BYTE copy) { CallModule(&CModuleObject::ReleaseCopy, form, copy); }
    void FieldChanged(WORD form, BYTE copy, WORD field) {
        CallModule(&CModuleObject::FieldChanged, form, copy, field);
    }
    void CommitCopy(WORD form, BYTE copy) { CallModule(&CModuleObject::CommitCopy, form, copy); }
    WORD GetFieldCount(WORD form, BYTE type) {
        return CallModule(&CModuleObject::GetFieldCount, form, type);
    }
    WORD GetCopyDataSize(WORD form, BYTE copy) {
        return CallModule(&CModuleObject::GetCopyDataSize, form, copy);
    }
    void GetTextValue(WORD form, BYTE copy, WORD field, char* out, DWORD size);
    LONG GetNumberValue(WORD form, BYTE copy, WORD field) {
        return CallModule(&CModuleObject::GetNumberValue, form, copy, field);
    }
    DWORD GetDateValue(WORD form, BYTE copy, WORD field) {
        return CallModule(&CModuleObject::GetDateValue, form, copy, field);
    }
    void GetSSNValue(WORD form, BYTE copy, WORD field, char* out, DWORD size);
    BYTE GetCheckValue(WORD form, BYTE copy, WORD field) {
        return CallModule(&CModuleObject::GetCheckValue, form, copy, field);
    }
    BYTE GetCheck2Value(WORD form, BYTE copy, WORD field) {
        return CallModule(&CModuleObject::GetCheck2Value, form, copy, field);
    }
    void GetPhoneValue(WORD form, BYTE copy, WORD field, char* out, DWORD size);
    void GetPickValue(WORD form, BYTE copy, WORD field, char* out, DWORD size);
    DWORD GetPercentValue(WORD form, BYTE copy, WORD field) {
        return CallModule(&CModuleObject::GetPercentValue, form, copy, field);
    }
    DWORD GetNumericValue(WORD form, BYTE copy, BYTE part, BYTE type, WORD field) {
        return CallModule(&CModuleObject::GetNumericValue, form, copy, part, type, field);
    }
    BOOL TestFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE bit) {
        return CallModule(&CModuleObject::TestFieldFlag, form, copy, type, field, bit);
    }
    BYTE GetFieldStatus(WORD form, BYTE copy, BYTE type, WORD field) {
        return CallModule(&CModuleObject::GetFieldStatus, form, copy, type, field);
    }
    void SetTextValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetTextValue, form, copy, field, value);
    }
    void SetNumberValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetNumberValue, form, copy, field, value);
    }
    void SetDateValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetDateValue, form, copy, field, value);
    }
    void SetSSNValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetSSNValue, form, copy, field, value);
    }
    void SetCheckValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetCheckValue, form, copy, field, value);
    }
    void SetCheck2Value(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetCheck2Value, form, copy, field, value);
    }
    void SetPhoneValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetPhoneValue, form, copy, field, value);
    }
    void SetPickValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetPickValue, form, copy, field, value);
    }
    void SetPercentValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
        CallModule(&CModuleObject::SetPercentValue, form, copy, field, value);
    }
    // Stores `value` (a text for the text types, a number for the others)
    // with the setter of the field's `type`; FALSE for a type that has none.
    BOOL SetFieldValue(WORD form, BYTE copy, BYTE type, WORD field, DWORD_PTR value);
    // Reads a value of the text types (text, SSN, phone, pick) with the
    // getter of the field's `type`; FALSE, with `out` untouched, for the
    // other types.
    BOOL GetTextOfType(WORD form, BYTE copy, BYTE type, WORD field, char* out, DWORD size);
    // A value of the number types (number, date, check, check2, percent) as
    // the getter of the field's `type` gives it, widened; 0 for the others.
    DWORD GetNumberOfType(WORD form, BYTE copy, BYTE type, WORD field);
    void SetFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE op, DWORD value) {
        CallModule(&CModuleObject::SetFieldFlag, form, copy, type, field, op, value);
    }
    void RestoreField(WORD form, BYTE copy, BYTE type, WORD field, BYTE status) {
        CallModule(&CModuleObject::RestoreField, form, copy, type, field, status);
    }
    DWORD GetPersonStatus() { return CallModule(&CModuleObject::GetPersonStatus); }
    void GetPersonName1(char* out, DWORD size);
    void GetPersonSurname1(char* out, DWORD size);
    void GetPersonId1(char* out, DWORD size);
    void GetPersonName2(char* out, DWORD size);
    void GetPersonSurname2(char* out, DWORD size);
    void GetPersonId2(char* out, DWORD size);
    WORD FindFieldId(WORD form, const char* name) {
        return name ? CallModule(&CModuleObject::FindFieldId, form, name) : 0;
    }
    BYTE GetFieldIdType(WORD form, WORD fieldId) {
        return CallModule(&CModuleObject::GetFieldIdType, form, fieldId);
    }
    WORD MapFieldNumber(WORD form, WORD fieldId) {
        return CallModule(&CModuleObject::MapFieldNumber, form, fieldId);
    }
    WORD GetNextGroupField(WORD form, WORD field) {
        return CallModule(&CModuleObject::GetNextGroupField, form, field);
    }
    DWORD Query(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d) {
        return CallModule(&CModuleObject::Query, code, a, b, c, d);
    }

private:
    // The module's operation `op`; while no module is loaded, nothing is done
    // and an operation that answers gives 0.
    template <typename R, typename... P, typename... A>
    R CallModule(R (CModuleObject::*op)(P...), A... args) {
        if (!m_pModule)
            return R();
        return (m_pModule->*op)(args...);
    }

    BOOL OpenResourceFile(CResourceFile*& reader, LPCTSTR fileName, LPCTSTR missingMessage);
    void QueryText(WORD code, char* buffer, DWORD size);
    // Reads a value of the bound document whole; FALSE when there is none.
    BOOL ReadValue(LPCTSTR name, std::string& out) const;
    void DeleteValuesOfCopy(LPCTSTR prefix, WORD form, BYTE copy);

    static CFormModule* m_pFormModule;
    static HMODULE m_hPrintModule;
    static CPrintModule* m_pPrintModule;
    static QOR_PRINTVALUE_PROC m_printCallback;

    HMODULE m_hModule = nullptr;
    CModuleObject* m_pModule = nullptr;
    CQORDataObject* m_pValues = nullptr;
    WORD m_formCount = 0;
    // Four-character codes and their terminator.
    char m_text5[5] = {};
    char m_text63[5] = {};
    char m_text7[20] = {};
    char m_text8[25] = {};
    char m_text19[30] = {};
    char m_text64[11] = {};
    WORD m_formInterview = 0;
    WORD m_form1040 = 0;
    WORD m_formAuto = 0;
    CResourceFile* m_pMain = nullptr;
    CResourceFile* m_pPrint = nullptr;
    CResourceFile* m_pInterview = nullptr;
    CResourceFile* m_pHelp = nullptr;
    CResourceFile* m_pFormHelp = nullptr;
    BOOL m_copyKept = FALSE;
    CString m_programDir;
    CString m_helpTopic;
    // Only a library this holder loaded itself is freed by it, and the
    // module is ended only after it started.
    BOOL m_ownsLibrary = FALSE;
    BOOL m_initDone = FALSE;
    CString m_lastFileMessage;
};
