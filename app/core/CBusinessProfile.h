// The Startup Interview's answers as facts about the user's business, and the
// macro language of pages and templates: blocks shown or hidden by those
// facts, by form fields, by saved forms and by free-text answers, and
// placeholders replaced by the facts and by field values.  Output is page
// mark-up, so inserted texts are escaped for it.  One profile expands one
// text from its first line to its last: open blocks carry over between lines.
#pragma once

#include "platform/core/CString.h"

class CBusinessProfile {
public:
    static constexpr int kMaxDepth = 64;

    CBusinessProfile();
    virtual ~CBusinessProfile();

    void Reset();
    // Reads the answers; `defaultCopy` (when not 0) is the copy of field
    // references that name none.
    void Load(WORD unused, BYTE defaultCopy);
    // Expands one line in place.  A hidden line, and every line that carries
    // a block tag, comes back empty.
    void ExpandMacros(CString& line);

    const CString& GetStateCode() const { return m_stateCode; }
    const CString& GetStateName() const { return m_stateName; }
    const CString& GetCompanyName() const { return m_companyName; }
    const CString& GetBusinessType() const { return m_businessType; }
    const CString& GetEntityName() const { return m_entityName; }
    const CString& GetGrossReceiptsText() const { return m_grossReceiptsText; }
    WORD GetBusinessCode() const { return m_businessCode; }
    WORD GetEmployees() const { return m_employees; }
    WORD GetEntity() const { return m_entity; }
    WORD GetGrossReceiptsClass() const { return m_grossReceiptsClass; }
    BOOL IsBusinessExisting() const { return m_businessExists; }
    BOOL IsSoleOwner() const { return m_soleOwner; }
    BOOL IsCloselyHeldCorporation() const { return m_closelyHeld; }
    BOOL IsExporting() const { return m_exports; }
    BOOL HasInventories() const { return m_inventories; }
    WORD GetDepth() const { return m_depth; }

private:
    BOOL IsHidden() const;
    BOOL EvaluateIf(const CString& tag);
    BOOL EvaluateCondition(const CString& condition) const;
    CString ExpandTags(const CString& line);
    CString TextAnswer(const CString& name) const;

    WORD m_depth = 0;
    BOOL m_shown[kMaxDepth + 1] = {}; // entry k for the block opened at depth k
    BYTE m_defaultCopy = 1;
    CString m_stateCode;
    CString m_stateName;
    CString m_companyName;
    CString m_businessType;
    CString m_entityName;
    CString m_grossReceiptsText;
    CString m_employeesText;
    WORD m_businessCode = 0;
    WORD m_employees = 0;
    WORD m_entity = 0;
    WORD m_grossReceiptsClass = 0;
    BOOL m_businessExists = FALSE;
    BOOL m_soleOwner = FALSE;
    BOOL m_closelyHeld = FALSE;
    BOOL m_exports = FALSE;
    BOOL m_inventories = FALSE;
};
