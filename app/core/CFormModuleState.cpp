// The content module keeps form data in memory only; these operations move it
// into the bound document's named values and back.  "MOD_FS" holds the
// module's global form state; "MOD_FD <form> <copy>" one copy's values: a head
// of ten u16 section lengths, then the values of field types 1 to 9 in field
// order (texts NUL-terminated, types 2, 3 and 9 four bytes, types 5 and 6 one
// byte), then one status byte per field.
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"

namespace {

// Sections 0 to 8 hold the values of field types 1 to 9, so a type's section is its number less
// one; section 9 holds the status bytes.
constexpr int kSections = 10;
constexpr size_t kHeadSize = 2 * kSections;

// Form 7, copy 2 gives "MOD_FD 007 002". Saving, loading and deleting build the name here, so a
// change of format would leave values already stored out of reach.
CString CopyKey(WORD form, BYTE copy) {
    CString key;
    key.Format("MOD_FD %03d %03d", form, copy);
    return key;
}

bool IsTextType(BYTE type) {
    return type == FIELD_TEXT || type == FIELD_SSN || type == FIELD_PHONE || type == FIELD_PICK;
}

// Bytes one stored value takes, or 0 for the text types, whose length varies. LoadCopy divides by
// this width, so it may only be asked about types that IsTextType turns down.
size_t FixedWidth(BYTE type) {
    switch (type) {
    case FIELD_NUMBER:
    case FIELD_DATE:
    case FIELD_PERCENT:
        return 4;
    case FIELD_CHECK:
    case FIELD_CHECK2:
        return 1;
    default:
        return 0;
    }
}

// Low byte first whatever the machine's own order: 0x12345678 is written as 78 56 34 12, and
// GetU32 puts it together again the same way.
void PutU32(std::vector<BYTE>& out, DWORD v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

DWORD GetU32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

} // namespace

// Commits the copies first, then writes each copy that holds data, and the global state last. A
// copy that fails to save ends the work before "MOD_FS" is written, while copies stored earlier in
// the same call stay stored.
BOOL CFormModule::SaveState() {
    if (!m_pModule || !m_pValues)
        return FALSE;
    // The counters here are int because a WORD or BYTE counter would wrap and never pass a limit
    // of 65535 forms or 255 copies.
    for (int form = 1; form <= m_formCount; ++form) {
        if (!FormQuery(FORM_SAVED_WITH_DOCUMENT, static_cast<WORD>(form)))
            continue;
        const int copies = QueryForm(COPIES_ALL, static_cast<WORD>(form));
        for (int copy = 1; copy <= copies; ++copy) {
            const WORD f = static_cast<WORD>(form);
            const BYTE c = static_cast<BYTE>(copy);
            if (QueryFormCopy(COPY_HAS_DATA, f, c)) {
                FormOp(FORMOP_CHANGED, f, c, 1);
                CommitCopy(f, c);
            } else {
                ReleaseCopy(f, c);
            }
        }
    }
    WORD form = 0;
    BYTE copy = 0;
    // This walk is not limited to the forms picked by FORM_SAVED_WITH_DOCUMENT above; a copy of
    // any form is written if it holds data once the commits are done.
    while (NextFormCopy(COPY_HAS_DATA, form, copy)) {
        if (!SaveCopy(form, copy))
            return FALSE;
    }
    const WORD stateSize = LOWORD(Query(QUERY_STATE_SIZE, 0, 0, 0, 0));
    std::vector<BYTE> state(stateSize);
    GetState(state.data(), stateSize);
    return m_pValues->SetValue("MOD_FS", state.data(), stateSize);
}

// Builds the whole block in memory and stores it with one SetValue, so a copy that turns out too
// large leaves the document's earlier value as it was.
BOOL CFormModule::SaveCopy(WORD form, BYTE copy) {
    if (!m_pModule || !m_pValues)
        return FALSE;
    // The head is reserved as zeros and filled in by closeSection, since a section's length is
    // known only after its values are appended.
    std::vector<BYTE> block(kHeadSize, 0);
    block.reserve(kHeadSize + GetCopyDataSize(form, copy));
    size_t sectionStart = kHeadSize;
    char text[kValueTextSize];
    // Writes the length of what was appended since the previous call into the head, low byte
    // first, and starts the next section at the block's end. A length of 300 (0x012C) is stored as
    // 2C 01. Sections must therefore be closed in order, each exactly once, even when empty.
    auto closeSection = [&](int section) {
        const size_t length = block.size() - sectionStart;
        // A section or a whole value beyond 65535 bytes cannot be stored
        // without its length wrapping.
        if (length > 0xFFFF || block.size() > 0xFFFF)
            return false;
        block[2 * section] = static_cast<BYTE>(length);
        block[2 * section + 1] = static_cast<BYTE>(length >> 8);
        sectionStart = block.size();
        return true;
    };
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        const WORD count = GetFieldCount(form, type);
        for (int n = 1; n <= count; ++n) {
            const WORD field = static_cast<WORD>(n);
            // GetTextOfType doubles as the type test: it answers FALSE for the number types, which
            // then fall to the one-byte or four-byte branches. An empty text still adds its NUL,
            // so the values after it keep their field numbers.
            if (GetTextOfType(form, copy, type, field, text, sizeof text))
                block.insert(block.end(), text, text + std::strlen(text) + 1);
            else if (type == FIELD_CHECK || type == FIELD_CHECK2)
                block.push_back(static_cast<BYTE>(GetNumberOfType(form, copy, type, field)));
            else
                PutU32(block, GetNumberOfType(form, copy, type, field));
            if (block.size() > 0xFFFF)
                return FALSE;
        }
        if (!closeSection(type - 1))
            return FALSE;
    }
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        const WORD count = GetFieldCount(form, type);
        // The loop stops growing the block once it passes the limit, and the closeSection call
        // below then turns the oversized block down.
        for (int n = 1; n <= count && block.size() <= 0xFFFF; ++n)
            block.push_back(GetFieldStatus(form, copy, type, static_cast<WORD>(n)));
    }
    if (!closeSection(kSections - 1))
        return FALSE;
    return m_pValues->SetValue(CopyKey(form, copy), block.data(), static_cast<WORD>(block.size()));
}

// Resets the module, restores the global state, then loads each copy the module reports as having
// data. The state has to be set before that walk, because the walk asks the module which copies
// those are.
BOOL CFormModule::LoadState() {
    if (!m_pModule || !m_pValues)
        return FALSE;
    if (!Reset())
        return FALSE;
    const WORD stateSize = LOWORD(Query(QUERY_STATE_SIZE, 0, 0, 0, 0));
    std::vector<BYTE> state(stateSize, 0);
    std::string stored;
    if (m_pValues->GetValueSize("MOD_FS") > 0 && ReadValue("MOD_FS", stored)) {
        // Stored state of another size is accepted: with 100 bytes stored and 120 expected the
        // last 20 stay zero, and bytes beyond the expected size are dropped.
        std::memcpy(state.data(), stored.data(), std::min<size_t>(stored.size(), stateSize));
        SetState(state.data(), stateSize);
    }
    FormOpOnAllCopies(FORMOP_OPEN_CLOSE);
    WORD form = 0;
    BYTE copy = 0;
    while (NextFormCopy(COPY_HAS_DATA, form, copy)) {
        if (!LoadCopy(form, copy)) {
            // One copy that cannot be loaded fails the whole load; the module is reset again
            // rather than left with only the copies read so far.
            ResetState();
            Reset();
            return FALSE;
        }
    }
    return TRUE;
}

// Works in two passes over the stored block: the first checks every section without setting a
// field, the second hands the values to the module. The copy is created before either, so each
// later failure has to remove it again.
BOOL CFormModule::LoadCopy(WORD form, BYTE copy) {
    if (!m_pModule || !m_pValues)
        return FALSE;
    if (!CreateCopy(form, copy))
        return FALSE;
    const CString key = CopyKey(form, copy);
    // An empty value stands for no value, as it does for every caller that
    // sizes values first: the copy exists and holds nothing yet.
    if (m_pValues->GetValueSize(key) == 0)
        return TRUE;
    std::string stored;
    if (!ReadValue(key, stored)) {
        RemoveCopy(form, copy);
        return FALSE;
    }
    const BYTE* data = reinterpret_cast<const BYTE*>(stored.data());
    const size_t size = stored.size();

    // The value comes from a file: every length is checked against the block
    // and the form before anything reaches the module, so a damaged value
    // restores nothing.
    auto damaged = [&] {
        RemoveCopy(form, copy);
        return FALSE;
    };
    if (size < kHeadSize)
        return damaged();
    // Running offsets, with one extra entry for the end of the last section. Lengths of 12 and 8
    // give starts of 20, 32 and 40. The offsets never decrease, so comparing the last one with the
    // block's size covers them all.
    size_t starts[kSections + 1];
    starts[0] = kHeadSize;
    for (int s = 0; s < kSections; ++s)
        starts[s + 1] = starts[s] + (data[2 * s] | (data[2 * s + 1] << 8));
    if (starts[kSections] > size)
        return damaged();
    WORD counts[FIELD_TYPE_LAST + 1] = {};
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        counts[type] = GetFieldCount(form, type);
        const size_t begin = starts[type - 1], end = starts[type];
        size_t values = 0;
        if (IsTextType(type)) {
            // Counts texts by their terminators, empty ones included: the six bytes 'A' 'B' NUL
            // NUL 'C' NUL are three values.
            for (size_t p = begin; p < end; ++values) {
                const void* nul = std::memchr(data + p, 0, end - p);
                if (!nul)
                    return damaged(); // a text runs past its section
                p = static_cast<const BYTE*>(nul) - data + 1;
            }
        } else {
            const size_t width = FixedWidth(type);
            if ((end - begin) % width != 0)
                return damaged();
            values = (end - begin) / width;
        }
        // Fewer values than the form has fields is accepted, and the remaining fields are not set;
        // more values would number fields the form does not have.
        if (values > counts[type])
            return damaged();
    }

    // The pass above has shown that texts end inside their section and that fixed widths divide
    // evenly, so this loop reads without further checks. Field numbers start at 1 and follow the
    // order in which SaveCopy wrote the values.
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        size_t p = starts[type - 1];
        for (WORD field = 1; p < starts[type]; ++field) {
            if (IsTextType(type)) {
                // The setter receives a pointer into `stored`, which is valid only until this
                // method returns.
                SetFieldValue(form, copy, type, field, reinterpret_cast<DWORD_PTR>(data + p));
                p += std::strlen(reinterpret_cast<const char*>(data + p)) + 1;
                continue;
            }
            switch (type) {
            case FIELD_NUMBER:
                SetNumberValue(form, copy, field, GetU32(data + p));
                break;
            case FIELD_DATE:
                SetDateValue(form, copy, field, GetU32(data + p));
                break;
            case FIELD_PERCENT:
                SetPercentValue(form, copy, field, GetU32(data + p));
                break;
            case FIELD_CHECK:
                SetCheckValue(form, copy, field, data[p]);
                break;
            case FIELD_CHECK2:
                SetCheck2Value(form, copy, field, data[p]);
                break;
            }
            p += FixedWidth(type);
        }
    }
    // Status bytes form one run across all types, placed by the form's field counts and not by the
    // number of values stored. If type 1 has 3 fields, the first status of type 2 is the fourth
    // byte. A short section leaves the remaining fields without a restored status.
    size_t p = starts[kSections - 1];
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        for (int field = 1; field <= counts[type] && p < starts[kSections]; ++field, ++p)
            RestoreField(form, copy, type, static_cast<WORD>(field), data[p]);
    }
    return TRUE;
}

// Removes the values named by `prefix`, form and copy, starting at the first name at or after the
// key and stopping at the first that does not match. It relies on the names coming back in order,
// and on `prefix` being upper case like the names it is compared with. The caller must have
// checked that a document is bound.
void CFormModule::DeleteValuesOfCopy(LPCTSTR prefix, WORD form, BYTE copy) {
    CString key;
    key.Format("%s %03d %03d", prefix, form, copy);
    // Every pass removes one value, so the walk ends; the bound is a guard
    // against a store that does not shrink.
    for (int guard = m_pValues->GetValueCount(); guard >= 0; --guard) {
        CString stored;
        const CString name = m_pValues->FindNameAtOrAfter(key, &stored);
        if (name.IsEmpty())
            return;
        char text[256] = {};
        int f = -1, c = -1;
        // A comma, slash or backslash may separate the parts of a name, so all become spaces
        // before parsing. The numbers are compared as values, "003" matching form 3, and whatever
        // follows the third part is ignored.
        const CString spaced = [&] {
            CString s = name;
            s.Replace(',', ' ');
            s.Replace('/', ' ');
            s.Replace('\\', ' ');
            return s;
        }();
        if (std::sscanf(spaced, "%255s %d %d", text, &f, &c) != 3 || CString(text) != prefix ||
            f != form || c != copy)
            return;
        // The walk gives the upper-case form; the value is removed by the
        // name it is stored under.
        if (!m_pValues->RemoveValue(stored))
            return;
        key = name;
    }
}

// Removes a copy from the module and its values from the document, then saves everything again. A
// copy without data counts as success and its stored values are not touched. Otherwise the result
// is that of the save; IsCopyKept tells whether the copy's data state changed again afterwards.
BOOL CFormModule::DeleteFormCopy(WORD form, BYTE copy) {
    if (!m_pModule || !m_pValues)
        return FALSE;
    if (!QueryFormCopy(COPY_HAS_DATA, form, copy))
        return TRUE;
    RemoveCopy(form, copy);
    FormOp(FORMOP_DATA_REMOVED, form, copy, 0);
    m_pValues->RemoveValue(CopyKey(form, copy));
    DeleteValuesOfCopy("MOD_ND", form, copy);
    DeleteValuesOfCopy("MOD_BD", form, copy);

    m_copyKept = FALSE;
    // Read after the removal, as the base for the comparison below. Committing the other copies
    // and saving may give this copy data again, and that difference sets m_copyKept. Both readings
    // are reduced to 0 or 1, so that two different nonzero answers do not count as a change.
    const BOOL hadData = QueryFormCopy(COPY_HAS_DATA, form, copy) != 0;
    ReleaseCopy(form, copy);
    WORD f = 0;
    BYTE c = 0;
    while (NextFormCopy(COPY_HAS_DATA, f, c))
        CommitCopy(f, c);
    const BOOL result = SaveState();
    if ((QueryFormCopy(COPY_HAS_DATA, form, copy) != 0) != hadData)
        m_copyKept = TRUE;
    return result;
}

// Moves to the next copy that answers to `kind`, by form and then by copy. Start with form 0; the
// pair found is where the next call resumes, so a caller may clear the current copy between calls.
// From form 2, copy 3, with three copies in form 2, the search goes on at form 3, copy 1. On FALSE
// both arguments keep their values.
BOOL CFormModule::NextFormCopy(BYTE kind, WORD& form, BYTE& copy) {
    int f = form;
    int c;
    if (f == 0) {
        f = 1;
        c = 1;
    } else {
        c = copy == 0 ? 1 : copy + 1;
    }
    // Counted in int, so the walk ends after copy 255 instead of wrapping.
    for (; f <= m_formCount; ++f, c = 1) {
        const int copies = QueryForm(COPIES_ALL, static_cast<WORD>(f));
        for (; c <= copies; ++c) {
            if (QueryFormCopy(kind, static_cast<WORD>(f), static_cast<BYTE>(c))) {
                form = static_cast<WORD>(f);
                copy = static_cast<BYTE>(c);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// The same walk backwards. A form number above the form count starts at the last copy of the last
// form, while form 0 finds nothing. From form 3, copy 1, it goes on at the highest copy of form 2.
BOOL CFormModule::PrevFormCopy(BYTE kind, WORD& form, BYTE& copy) {
    int f = form;
    int c;
    if (f > m_formCount) {
        f = m_formCount;
        c = f > 0 ? QueryForm(COPIES_ALL, static_cast<WORD>(f)) : 0;
    } else {
        c = copy - 1;
    }
    for (bool first = true; f >= 1; --f, first = false) {
        const int copies = QueryForm(COPIES_ALL, static_cast<WORD>(f));
        // The starting copy counts only for the first form visited, and is cut down to the copies
        // that form has; each earlier form begins at its own last copy.
        if (!first || c > copies)
            c = copies;
        for (; c >= 1; --c) {
            if (QueryFormCopy(kind, static_cast<WORD>(f), static_cast<BYTE>(c))) {
                form = static_cast<WORD>(f);
                copy = static_cast<BYTE>(c);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// `op` serves both as the question put to each copy and as the operation, so only copies that
// answer to that code receive it.
void CFormModule::FormOpOnAllCopies(BYTE op) {
    WORD form = 0;
    BYTE copy = 0;
    while (NextFormCopy(op, form, copy))
        FormOp(op, form, copy, 0);
}

// Copies are numbered with the first person's first, then the second person's, then the joint
// ones. With 2, 3 and 1 of them, class 1 is 1 to 2, class 2 is 3 to 5 and class 3 is 6 to 6; class
// 4 takes all. An empty range comes back as 0 to 0, or as 1 to 0 for classes 1 and 4.
void CFormModule::GetCopyRange(BYTE copyClass, WORD form, BYTE& first, BYTE& last) {
    first = last = 0;
    const int first1 = QueryForm(COPIES_FIRST_PERSON, form);
    switch (copyClass) {
    case 1:
        first = 1;
        last = static_cast<BYTE>(first1);
        break;
    case 2: {
        const int n = QueryForm(COPIES_SECOND_PERSON, form);
        if (n > 0 && first1 + n <= 255) {
            first = static_cast<BYTE>(first1 + 1);
            last = static_cast<BYTE>(first1 + n);
        }
        break;
    }
    case 3: {
        const int before = first1 + QueryForm(COPIES_SECOND_PERSON, form);
        const int n = QueryForm(COPIES_JOINT, form);
        if (n > 0 && before + n <= 255) {
            first = static_cast<BYTE>(before + 1);
            last = static_cast<BYTE>(before + n);
        }
        break;
    }
    case 4:
        first = 1;
        last = QueryForm(COPIES_ALL, form);
        break;
    default:
        break;
    }
}

BYTE CFormModule::CountCopies(BYTE kind, WORD form, BYTE copyClass) {
    if (form < 1 || form > m_formCount)
        return 0;
    BYTE first = 0, last = 0;
    GetCopyRange(copyClass, form, first, last);
    int count = 0;
    // The test on `first` is needed because an empty range of 0 to 0 would otherwise visit copy 0.
    for (int copy = first; first > 0 && copy <= last; ++copy) {
        if (QueryFormCopy(kind, form, static_cast<BYTE>(copy)))
            ++count;
    }
    return static_cast<BYTE>(count);
}

void CFormModule::FormOpOnCopies(BYTE op, WORD form, BYTE copyClass, DWORD flag) {
    BYTE first = 0, last = 0;
    GetCopyRange(copyClass, form, first, last);
    for (int copy = first; first > 0 && copy <= last; ++copy)
        FormOp(op, form, static_cast<BYTE>(copy), flag);
}

// Drops the copy's data from the module and releases the copy; the document's stored value stays,
// which is what lets ReloadCopy read it back.
void CFormModule::ResetFormCopy(WORD form, BYTE copy) {
    if (!QueryFormCopy(COPY_HAS_DATA, form, copy))
        return;
    RemoveCopy(form, copy);
    FormOp(FORMOP_DATA_REMOVED, form, copy, 0);
    ReleaseCopy(form, copy);
}

// Like ResetFormCopy, but the copy is not released.
void CFormModule::ClearFormCopy(WORD form, BYTE copy) {
    if (!QueryFormCopy(COPY_HAS_DATA, form, copy))
        return;
    RemoveCopy(form, copy);
    FormOp(FORMOP_DATA_REMOVED, form, copy, 0);
}

void CFormModule::PrepareCopiesForPrint() {
    WORD form = 0;
    BYTE copy = 0;
    while (NextFormCopy(COPY_HAS_DATA, form, copy)) {
        if (FormQuery(FORM_CLEARED_BEFORE_PRINT, form))
            ClearFormCopy(form, copy);
    }
}

// Data in memory is discarded before the stored value is looked for, so FALSE can also mean that
// the copy had nothing stored and is now empty.
BOOL CFormModule::ReloadCopy(WORD form, BYTE copy) {
    ResetFormCopy(form, copy);
    if (m_pValues && m_pValues->GetValueSize(CopyKey(form, copy)) > 0)
        return LoadCopy(form, copy);
    return FALSE;
}

void CFormModule::ReleaseAllCopies() {
    for (int form = 1; form <= m_formCount; ++form) {
        const int copies = QueryForm(COPIES_ALL, static_cast<WORD>(form));
        for (int copy = 1; copy <= copies; ++copy)
            ReleaseCopy(static_cast<WORD>(form), static_cast<BYTE>(copy));
    }
}

// Codes 11 to 15 each select one field flag, and the result is the number of fields of all types
// that carry it; any other code gives 0. With code 12, three text fields and one date field with
// notes give 4.
WORD CFormModule::CountFieldsWithState(BYTE code, WORD form, BYTE copy) {
    BYTE bit;
    switch (code) {
    case 11:
        bit = FIELD_OVERRIDDEN;
        break;
    case 12:
        bit = FIELD_HAS_NOTE;
        break;
    case 13:
        bit = FIELD_BOOKKEEPER;
        break;
    case 14:
        bit = FIELD_ESTIMATED;
        break;
    case 15:
        bit = FIELD_ENTERED;
        break;
    default:
        return 0;
    }
    int count = 0;
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        const int fields = GetFieldCount(form, type);
        for (int field = 1; field <= fields; ++field) {
            if (TestFieldFlag(form, copy, type, static_cast<WORD>(field), bit))
                ++count;
        }
    }
    return static_cast<WORD>(count);
}
