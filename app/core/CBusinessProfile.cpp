/*
 * Turns interview answers into facts and expands template lines against them. Load reads the
 * answers once and keeps the results; ExpandMacros then takes one line at a time, keeps a stack of
 * shown flags for nested blocks, and hands visible lines to ExpandTags. Fields, forms and
 * free-text answers named in a tag are looked up when their line is expanded, not at Load. Since
 * the stack lives on between calls, lines must arrive in order, and Load or Reset must come before
 * another text.
 */
#include "app/core/CBusinessProfile.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/core/FieldReference.h"
#include "interfaces/CModuleObject.h"

namespace {

// ReadAnswer appends the field name to this, so "ST1" is parsed as "I0QOTXIN.1.ST1".
constexpr char kAnswerPrefix[] = "I0QOTXIN.1.";

// Page mark-up escapes, written without their semicolons as pages expect.
CString Escape(CString text) {
    // The ampersand must go first: done last, it would escape the ampersands the other two
    // replacements bring in, and a less-than sign would end as "&amplt".
    text.Replace("&", "&amp");
    text.Replace("<", "&lt");
    text.Replace(">", "&gt");
    return text;
}

// The value of NAME= inside a tag text.  The name counts at the tag's start
// or after a space; the value runs to the next space outside double quotes,
// which are dropped.
BOOL TagAttribute(const CString& tag, LPCTSTR name, CString& value) {
    value.Empty();
    const std::string& t = tag.str();
    const std::string key = std::string(name) + "=";
    for (size_t p = t.find(key); p != std::string::npos; p = t.find(key, p + 1)) {
        // Skips a hit inside a longer name: looking for FIELD in "{IF TEXTFIELD=A" finds the end
        // of TEXTFIELD, where the character before is a T.
        if (p > 0 && t[p - 1] != ' ' && t[p - 1] != '{')
            continue;
        // Quotes only switch whether a space ends the value, so CONDITION="EMPLOYEES > 10" yields
        // the three words EMPLOYEES > 10.
        bool quoted = false;
        for (size_t i = p + key.size(); i < t.size(); ++i) {
            const char ch = t[i];
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ' ' && !quoted)
                break;
            else
                value += ch;
        }
        // A name with nothing after its equals sign still counts as found, with an empty value.
        return TRUE;
    }
    return FALSE;
}

// The tag that begins at `start`: its text up to (not including) its "}", or
// the rest of the line when it has none.
CString TagText(const CString& line, int start, int* closing = nullptr) {
    // Without a closing brace end is -1, which ExpandTags reads through closing to leave the rest
    // of the line alone.
    const int end = line.Find('}', start);
    if (closing)
        *closing = end;
    return end < 0 ? line.Mid(start) : line.Mid(start, end - start);
}

// Compared rather than subtracted, since the difference of two longs can overflow.
int CompareNumbers(long a, long b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// -1 for an operator that is none of the six.
int ApplyOperator(const CString& op, int order, bool equalityOnly) {
    if (op == "=")
        return order == 0;
    if (op == "!=")
        return order != 0;
    // Facts that are names or yes-no answers have no ranking. A ranking operator is recognised for
    // them but does not hold, giving 0, while an unknown word gives -1.
    if (equalityOnly)
        return op == ">=" || op == "<=" || op == ">" || op == "<" ? 0 : -1;
    if (op == ">=")
        return order >= 0;
    if (op == "<=")
        return order <= 0;
    if (op == ">")
        return order > 0;
    if (op == "<")
        return order < 0;
    return -1;
}

// Positions count from 1, so 0 is left to mean that no name matched. The match is exact, letter
// case included.
WORD MapName(const CString& value, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (value == names[i])
            return static_cast<WORD>(i + 1);
    }
    return 0;
}

void ReadAnswer(LPCTSTR fieldName, BYTE defaultCopy, FieldReference& ref) {
    ParseFieldReference(ref, CString(kAnswerPrefix) + fieldName, defaultCopy, 0);
}

// The first of `count` fields, from the answer's field on with rising
// numbers, whose value is nonzero: 1 to count, or 0.
WORD FirstSet(LPCTSTR fieldName, BYTE defaultCopy, int count) {
    FieldReference ref;
    ReadAnswer(fieldName, defaultCopy, ref);
    // Form 0 is taken as a reference that names no form, so no field is read for it.
    if (ref.form == 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        // Both field numbers move together from the parsed start, so the group must be numbered
        // without gaps. With a count of 3 and a first field 40, fields 40, 41 and 42 are tried; if
        // 41 and 42 are both set, the result is 2.
        FieldReference next = ref;
        next.field = static_cast<WORD>(ref.field + i);
        next.mappedField = static_cast<WORD>(ref.mappedField + i);
        if (GetFieldNumber(next) != 0)
            return static_cast<WORD>(i + 1);
    }
    return 0;
}

// The position here plus one is m_entity, so this table and kEntityWords must keep the same order.
// Load also relies on Corporation being the third.
const char* const kEntityNames[] = {"Sole Proprietor",     "Partnership",
                                    "Corporation",         "Limited Liability Company",
                                    "Limited Partnership", "S Corporation"};
const char* const kEntityWords[] = {"SOLE_PROP",   "PARTNER",   "CORP",
                                    "L_L_COMPANY", "L_PARTNER", "S_CORP"};
// Runs parallel to kGrossWords: class 2 shows the second text here and matches the second word
// there.
const char* const kGrossTexts[] = {"5 million or under", "over 5 million and under 10 million",
                                   "over 10 million"};
const char* const kGrossWords[] = {"$5_MIL_OR_UNDER", "OVER_$5_MIL_AND_UNDER_$10_MIL",
                                   "OVER_$10_MIL"};

} // namespace

CBusinessProfile::CBusinessProfile() {
    Reset();
}

CBusinessProfile::~CBusinessProfile() = default;

// Puts back the state of an unanswered interview and closes any block still open from an earlier
// text.
void CBusinessProfile::Reset() {
    m_depth = 0;
    std::memset(m_shown, 0, sizeof m_shown);
    m_defaultCopy = 1;
    m_stateCode.Empty();
    // Remains when no state is picked or its list has no match, so that {STATE} still inserts
    // readable words.
    m_stateName = "your state";
    m_companyName.Empty();
    m_businessType.Empty();
    m_entityName.Empty();
    m_grossReceiptsText.Empty();
    m_employeesText.Empty();
    m_businessCode = m_employees = m_entity = m_grossReceiptsClass = 0;
    m_businessExists = m_soleOwner = m_closelyHeld = m_exports = m_inventories = FALSE;
}

// Starts from Reset so that no fact of an earlier load survives when its answer is now blank.
void CBusinessProfile::Load(WORD, BYTE defaultCopy) {
    Reset();
    if (defaultCopy != 0)
        m_defaultCopy = defaultCopy;

    FieldReference ref;
    std::string list;
    ReadAnswer("ST1", m_defaultCopy, ref);
    FormatFieldValue(m_stateCode, ref);
    // For these pick fields ref.decimals selects the list that LoadPickList fetches.
    if (!m_stateCode.IsEmpty() && LoadPickList(list, ref.decimals)) {
        // The first text is the list's title; items read "XX: Name".
        size_t p = list.find('\0');
        // The list is one string with zero bytes between its texts. Each round starts behind the
        // zero found last; the loop ends when no zero is left or nothing follows it.
        while (p != std::string::npos && p + 1 < list.size()) {
            const size_t start = p + 1;
            p = list.find('\0', start);
            const std::string item = list.substr(start, p == std::string::npos ? p : p - start);
            // The item's first two characters must equal the whole code. For "OH: Ohio" and the
            // code "OH", the name is what follows the four characters "OH: ".
            if (item.compare(0, 2, m_stateCode.str()) == 0) {
                m_stateName = CString(item.size() > 4 ? item.substr(4) : std::string());
                break;
            }
        }
    }

    ReadAnswer("A6", m_defaultCopy, ref);
    FormatFieldValue(m_companyName, ref);
    // Escaped on loading because ExpandTags inserts placeholder texts as they are; escaping there
    // as well would double it.
    m_companyName = Escape(m_companyName);

    ReadAnswer("A82", m_defaultCopy, ref);
    FormatFieldValue(m_businessType, ref);
    if (!m_businessType.IsEmpty() && LoadPickList(list, ref.decimals)) {
        size_t p = list.find('\0');
        // The index counts items from 1, the title left out, so a match on the third item gives
        // business code 3 and 0 remains for no match.
        for (int index = 1; p != std::string::npos && p + 1 < list.size(); ++index) {
            const size_t start = p + 1;
            p = list.find('\0', start);
            // A picked value is the item's part before ": " (the whole item
            // when it has none), so that is what it is compared with.
            std::string item = list.substr(start, p == std::string::npos ? p : p - start);
            const size_t separator = item.find(": ");
            if (separator != std::string::npos)
                item.erase(separator);
            if (item == m_businessType.str()) {
                m_businessCode = static_cast<WORD>(index);
                break;
            }
        }
    }

    // If more than one of the six fields is set, the lowest one decides.
    m_entity = FirstSet("A110", m_defaultCopy, 6);
    if (m_entity)
        m_entityName = kEntityNames[m_entity - 1];
    m_grossReceiptsClass = FirstSet("A122", m_defaultCopy, 3);
    if (m_grossReceiptsClass)
        m_grossReceiptsText = kGrossTexts[m_grossReceiptsClass - 1];

    ReadAnswer("A118", m_defaultCopy, ref);
    m_employees = static_cast<WORD>(GetFieldNumber(ref));
    m_employeesText.Format("%d", m_employees);

    auto fact = [&](LPCTSTR field) {
        ReadAnswer(field, m_defaultCopy, ref);
        return GetFieldNumber(ref) != 0 ? TRUE : FALSE;
    };
    m_businessExists = fact("A108");
    m_soleOwner = fact("OA1");
    m_exports = fact("A127");
    m_inventories = fact("A125");
    // Depends on m_entity set above, so it must stay behind it. For any kind but a corporation the
    // field is not even read.
    m_closelyHeld = m_entity == 3 && fact("A116");
}

// ExpandMacros already clears the flag of a block opened inside a hidden one, so the innermost
// flag speaks for all levels around it.
BOOL CBusinessProfile::IsHidden() const {
    // Blocks nested beyond the stack are hidden: their conditions cannot be
    // kept.
    return m_depth > 0 && (m_depth > kMaxDepth || !m_shown[m_depth]);
}

// Reads from the values bound to the form module. With no module or nothing bound the answer is
// empty, the same as one left blank.
CString CBusinessProfile::TextAnswer(const CString& name) const {
    CFormModule* module = CFormModule::GetFormModule();
    CQORDataObject* values = module ? module->GetBoundValues() : nullptr;
    return values ? values->GetValueText("TFD_" + name) : CString();
}

BOOL CBusinessProfile::EvaluateCondition(const CString& condition) const {
    // Three words: keyword, operator, value.
    CString words[3];
    int n = 0;
    // Runs of blanks count as one, since n moves on only after a word has text. "EMPLOYEES >= 10"
    // splits into EMPLOYEES, >= and 10; whatever follows the third word is ignored.
    for (int i = 0; i < condition.GetLength() && n < 3; ++i) {
        if (condition[i] == ' ') {
            if (!words[n].IsEmpty())
                ++n;
        } else {
            words[n] += condition[i];
        }
    }
    const CString& keyword = words[0];
    const CString& op = words[1];
    const CString& value = words[2];
    const long number = std::atol(value);
    int result;
    if (keyword == "EMPLOYEES")
        result = ApplyOperator(op, CompareNumbers(m_employees, number), false);
    else if (keyword == "BUSINESS_CODE")
        result = ApplyOperator(op, CompareNumbers(m_businessCode, number), false);
    else if (keyword == "GROSS")
        result = ApplyOperator(
            op, CompareNumbers(m_grossReceiptsClass, MapName(value, kGrossWords, 3)), true);
    else if (keyword == "ENTITY")
        result = ApplyOperator(op, CompareNumbers(m_entity, MapName(value, kEntityWords, 6)), true);
    else if (keyword == "BUSINESS_EXISTS")
        result = ApplyOperator(op, CompareNumbers(m_businessExists ? 1 : 0, number), true);
    else if (keyword == "SOLE_OWNER")
        result = ApplyOperator(op, CompareNumbers(m_soleOwner ? 1 : 0, number), true);
    else if (keyword == "CLOSELY-HELD_C_CORP")
        result = ApplyOperator(op, CompareNumbers(m_closelyHeld ? 1 : 0, number), true);
    else if (keyword == "EXPORTS")
        result = ApplyOperator(op, CompareNumbers(m_exports ? 1 : 0, number), true);
    else if (keyword == "INVENTORIES")
        result = ApplyOperator(op, CompareNumbers(m_inventories ? 1 : 0, number), true);
    else
        return TRUE;
    // An unknown operator gives -1 and so hides the block, while an unknown keyword has already
    // returned TRUE and shows it.
    return result == 1;
}

// The first attribute present decides, in the order tested here, and later ones are not looked at.
// A tag with none of them shows its block.
BOOL CBusinessProfile::EvaluateIf(const CString& tag) {
    CString value;
    if (TagAttribute(tag, "CONDITION", value))
        return EvaluateCondition(value);
    if (TagAttribute(tag, "TEXTFIELD", value))
        return !TextAnswer(value).IsEmpty();
    FieldReference ref;
    if (TagAttribute(tag, "FIELD", value)) {
        ParseFieldReference(ref, value, m_defaultCopy, 0);
        return GetFieldNumber(ref) != 0;
    }
    const BOOL saved = TagAttribute(tag, "FORMSAVED", value);
    if (saved || TagAttribute(tag, "FORMNOTSAVED", value)) {
        ParseFieldReference(ref, value, m_defaultCopy, 0);
        CFormModule* module = CFormModule::GetFormModule();
        // Without a form number or a module the copy counts as not saved, so a FORMNOTSAVED block
        // is shown then.
        const BOOL exists =
            ref.form != 0 && module && module->QueryFormCopy(COPY_EXISTS, ref.form, ref.copy);
        return saved ? exists : !exists;
    }
    return TRUE;
}

void CBusinessProfile::ExpandMacros(CString& line) {
    if (line.IsEmpty())
        return;
    int at;
    BOOL shown = TRUE;
    bool block = true;
    // The two state tags must be tried before the general one, because "{IF" is also the beginning
    // of "{IFSTATES".
    if ((at = line.Find("{IFSTATES")) >= 0) {
        CString states;
        TagAttribute(TagText(line, at), "STATES", states);
        // With no state code the block stays hidden, whatever the list holds; the code may stand
        // anywhere in the list.
        shown = !m_stateCode.IsEmpty() && states.Find(m_stateCode) >= 0;
    } else if ((at = line.Find("{IFNOTSTATES")) >= 0) {
        CString states;
        TagAttribute(TagText(line, at), "STATES", states);
        // The exact opposite of the test above, so this block is shown when no state is picked.
        shown = !(!m_stateCode.IsEmpty() && states.Find(m_stateCode) >= 0);
    } else if ((at = line.Find("{IF")) >= 0) {
        shown = EvaluateIf(TagText(line, at));
    } else {
        block = false;
    }
    if (block) {
        // A block inside a hidden one stays hidden even if its own condition holds.
        if (IsHidden())
            shown = FALSE;
        // Depth goes on counting past kMaxDepth so that each {ENDIF} still closes its own block;
        // at depth 65 only the flag is not stored, and IsHidden answers without it. The limit of
        // 0xFFFF keeps the WORD from wrapping to 0.
        if (m_depth < 0xFFFF)
            ++m_depth;
        if (m_depth <= kMaxDepth)
            m_shown[m_depth] = shown;
        line.Empty();
        return;
    }
    // Tested before the hidden check, since a hidden block could otherwise never end. A surplus
    // {ENDIF} at depth 0 only empties its line.
    if (line.Find("{ENDIF}") >= 0) {
        if (m_depth > 0) {
            if (m_depth <= kMaxDepth)
                m_shown[m_depth] = FALSE;
            --m_depth;
        }
        line.Empty();
        return;
    }
    if (IsHidden()) {
        line.Empty();
        return;
    }
    line = ExpandTags(line);
}

// One pass from left to right: what a placeholder or tag inserts is never
// read again, so answers and field values that look like tags stay text.
CString CBusinessProfile::ExpandTags(const CString& line) {
    const struct {
        const char* tag;
        const CString* text;
    } placeholders[] = {
        {"{STATE}", &m_stateName},
        {"{COMPANY}", &m_companyName},
        {"{BUSINESS_TYPE}", &m_businessType},
        {"{ENTITY}", &m_entityName},
        {"{GROSS_RECEIPTS}", &m_grossReceiptsText},
        {"{EMPLOYEES}", &m_employeesText},
    };
    const std::string& in = line.str();
    std::string out;
    // Everything before p is already in out. For "Hi {COMPANY}!" the first round copies "Hi ",
    // inserts the name and leaves p at the exclamation mark.
    size_t p = 0;
    while (p < in.size()) {
        const size_t brace = in.find('{', p);
        if (brace == std::string::npos)
            break;
        out.append(in, p, brace - p);
        p = brace;
        bool replaced = false;
        for (const auto& ph : placeholders) {
            if (in.compare(p, std::strlen(ph.tag), ph.tag) == 0) {
                out += ph.text->str();
                p += std::strlen(ph.tag);
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        const bool form = in.compare(p, 5, "{FORM") == 0;
        if (form || in.compare(p, 10, "{TEXTFIELD") == 0) {
            int closing;
            const CString tag = TagText(line, static_cast<int>(p), &closing);
            if (closing < 0)
                break; // no closing brace: the rest stays as it is
            CString value;
            if (form) {
                if (TagAttribute(tag, "FIELD", value)) {
                    FieldReference ref;
                    ParseFieldReference(ref, value, m_defaultCopy, 0);
                    CString text;
                    FormatFieldValue(text, ref);
                    out += Escape(text).str();
                }
            } else if (TagAttribute(tag, "NAME", value)) {
                // Escaped before the line ends are turned into break tags; the other way round the
                // tags themselves would be escaped.
                CString text = Escape(TextAnswer(value));
                text.Replace("\r\n", " <BR>");
                out += text.str();
            }
            // The tag is consumed even when its attribute is missing, so it then leaves nothing in
            // the output.
            p = static_cast<size_t>(closing) + 1;
            continue;
        }
        // A brace that begins no known tag is kept as text, and the search goes on right behind
        // it.
        out += '{';
        ++p;
    }
    // Copies what follows the last brace handled, or everything from an unclosed tag on.
    if (p < in.size())
        out.append(in, p, std::string::npos);
    return CString(out);
}
