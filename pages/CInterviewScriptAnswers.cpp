// The answer, rule and progress operations of an interview script: they run
// while a question is shown and need no window.
#include <cstdlib>
#include <set>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "controls/util/DaySerial.h"
#include "pages/CInterviewScript.h"
#include "pages/InterviewAnswerText.h"

namespace {

// A rule whose target is this word ends the interview: NextByRules then returns an empty name, and
// NextTopic stops following the path.
constexpr char kEnd[] = "!END";
// A textField of AGE is kept in the value store under TFD_AGE, so reading and storing must both
// add this prefix.
constexpr char kTextFieldPrefix[] = "TFD_";

// Form number 0 marks an empty reference. Such a reference must not be handed to the module, so
// the answer methods test for it first.
bool HasField(const FieldReference& ref) {
    return ref.form != 0;
}

// The step through DWORD keeps the upper half zero where DWORD_PTR has 64 bits: -1 becomes
// 0xFFFFFFFF, not a value filled with ones.
DWORD_PTR AsValue(LONG value) {
    return static_cast<DWORD_PTR>(static_cast<DWORD>(value));
}
// Only the address is passed on, so the string must stay alive until the call that receives the
// value has returned.
DWORD_PTR AsValue(LPCTSTR text) {
    return reinterpret_cast<DWORD_PTR>(text);
}

// An empty body gives an empty page rather than a bare HTML shell. The page is emptied before the
// body is read, so the two must not be the same string.
void WrapPage(CString& page, const CString& body) {
    page.Empty();
    if (!body.IsEmpty())
        page = "<HTML><BODY>" + body + "</BODY></HTML>";
}

} // namespace

// Numbers are positions counted from 1, so number 1 gives element 0, and 0 stands for no question.
// The pointer leads into m_questions and holds only until that container changes.
const InterviewQuestion* CInterviewScript::QuestionByNumber(WORD number) const {
    if (number == 0 || number > m_questions.size())
        return nullptr;
    return &m_questions[number - 1u];
}

// Returns 0 for an empty or unknown name, and the first match if a name occurs twice. Callers use
// the result as position plus one, so each question's stored number must agree with its place in
// m_questions.
WORD CInterviewScript::QuestionNumberByName(const CString& name) const {
    if (name.IsEmpty())
        return 0;
    for (const InterviewQuestion& q : m_questions) {
        if (q.name == name)
            return q.number;
    }
    return 0;
}

// Conditions are not looked at here. That lets NextTopic tell a question that has no rules from
// one whose rules do not apply at the moment.
BOOL CInterviewScript::QuestionHasRules(WORD number) const {
    for (const InterviewNextRule& rule : m_rules) {
        if (rule.question == number)
            return TRUE;
    }
    return FALSE;
}

// --- Answers ---

CString CInterviewScript::GetAnswerText(const InterviewInput& input) const {
    // A named text value takes precedence: once textField is set, the form field is not consulted,
    // and without a value store the answer is empty.
    if (!input.textField.IsEmpty())
        return m_values ? m_values->GetValueText(kTextFieldPrefix + input.textField) : CString();
    CFormModule* module = CFormModule::GetFormModule();
    const FieldReference& ref = input.field;
    if (!module || !HasField(ref))
        return CString();
    module->OpenCopy(ref.form, ref.copy);
    char text[CFormModule::kValueTextSize] = {};
    module->GetFieldValue(ref.form, ref.copy, ref.type, ref.mappedField, text, sizeof text);
    CString answer(text);
    // StoreTextAnswer converts back with the same number of decimals, so the two conversions must
    // stay in step. The type test matters because a list input uses decimals to choose its pick
    // list.
    if ((ref.type == FIELD_NUMBER || ref.type == FIELD_PERCENT) && ref.decimals != 0)
        answer = InterviewDecimalText(answer, ref.decimals);
    return answer;
}

// Returns 0 for a missing module or an empty reference as well as for a stored zero, so a caller
// cannot tell these apart. A textField is not looked at.
LONG CInterviewScript::GetAnswerNumber(const InterviewInput& input) const {
    CFormModule* module = CFormModule::GetFormModule();
    const FieldReference& ref = input.field;
    if (!module || !HasField(ref))
        return 0;
    module->OpenCopy(ref.form, ref.copy);
    return static_cast<LONG>(
        module->GetNumericValue(ref.form, ref.copy, ref.copy, ref.type, ref.mappedField));
}

// Turns the text into the form that the field's type takes, then stores it. FALSE means the text
// could not be converted or stored; the question is then not marked answered by this call.
BOOL CInterviewScript::StoreTextAnswer(const InterviewInput& input, LPCTSTR text) {
    const CString answer = text ? text : "";
    if (!input.textField.IsEmpty()) {
        if (!m_values)
            return FALSE;
        const CString key = kTextFieldPrefix + input.textField;
        // An empty answer removes the key instead of storing an empty string, yet it still counts
        // as an answer below.
        if (answer.IsEmpty()) {
            m_values->RemoveValue(key);
        } else {
            // The length includes the terminating zero, so YES is stored as 4 bytes. The cap is
            // the largest WORD; without it the cast would wrap, and 65536 would become 0.
            const size_t length = std::min<size_t>(answer.GetLength() + 1u, 0xFFFF);
            if (!m_values->SetValue(key, answer.GetString(), static_cast<WORD>(length)))
                return FALSE;
        }
        // A named value has no form field behind it, so AfterStore is bypassed and its last two
        // steps are done here.
        MarkAnswered();
        if (m_modified)
            m_modified();
        return TRUE;
    }
    CFormModule* module = CFormModule::GetFormModule();
    const FieldReference& ref = input.field;
    if (!module || !HasField(ref))
        return FALSE;
    module->OpenCopy(ref.form, ref.copy);
    // The value starts out as the address of the text, which is what the default case sends. The
    // number, date and check cases replace it with the number itself.
    DWORD_PTR value = AsValue(answer.GetString());
    switch (ref.type) {
    case FIELD_NUMBER:
    case FIELD_PERCENT: {
        LONG number = 0;
        // A failed conversion leaves before anything is stored, so the field keeps its previous
        // value.
        if (!InterviewNumberOfText(answer, ref.decimals, number))
            return FALSE;
        value = AsValue(number);
        break;
    }
    case FIELD_DATE: {
        CString trimmed = answer;
        trimmed.Trim();
        // An empty answer clears the date; one that is no date keeps the old
        // value rather than storing the parser's failure marker as a day.
        const int serial = trimmed.IsEmpty() ? 0 : ParseDate(trimmed);
        if (serial < 0)
            return FALSE;
        value = AsValue(static_cast<LONG>(serial));
        break;
    }
    case FIELD_CHECK:
    case FIELD_CHECK2:
        // Any leading number other than zero counts as ticked: "2" gives 1, while "0", an empty
        // text and "YES" give 0, because strtoll returns 0 when it finds no digits.
        value = AsValue(static_cast<LONG>(std::strtoll(answer, nullptr, 10) != 0 ? 1 : 0));
        break;
    default:
        break;
    }
    return StoreFieldValue(input, value);
}

BOOL CInterviewScript::StoreNumberAnswer(const InterviewInput& input, LONG value) {
    CFormModule* module = CFormModule::GetFormModule();
    const FieldReference& ref = input.field;
    if (!module || !HasField(ref))
        return FALSE;
    module->OpenCopy(ref.form, ref.copy);
    CString text;
    text.Format("%ld", static_cast<long>(value));
    // SetFieldValue takes one untyped value, and the field type alone says whether it is an
    // address or a number. For these four types 42 therefore travels as the string "42".
    const bool asText = ref.type == FIELD_TEXT || ref.type == FIELD_SSN ||
                        ref.type == FIELD_PHONE || ref.type == FIELD_PICK;
    return StoreFieldValue(input, asText ? AsValue(text.GetString()) : AsValue(value));
}

// The module is used without a test, so callers must have checked it and the reference and opened
// the copy, as both store methods do.
BOOL CInterviewScript::StoreFieldValue(const InterviewInput& input, DWORD_PTR value) {
    const FieldReference& ref = input.field;
    if (!CFormModule::GetFormModule()->SetFieldValue(ref.form, ref.copy, ref.type, ref.mappedField,
                                                     value))
        return FALSE;
    AfterStore(input);
    return TRUE;
}

// Unticks the other boxes of an exclusive group. The ring is walked by field number, while values
// and flags are addressed by mapped number; the field numbers are collected so that AfterStore can
// announce them.
void CInterviewScript::ClearGroupOthers(const FieldReference& ref, std::vector<WORD>& cleared) {
    CFormModule* module = CFormModule::GetFormModule();
    // The ring is the module's data: one that never comes back to the field,
    // or loops on a part of itself, must still end.
    const WORD limit = module->GetFieldCount(ref.form, FIELD_CHECK2);
    // Entering the starting field first ends the walk when the ring closes: from 5 in the ring 5,
    // 6, 7 it clears 6 and 7, then meets 5 and stops.
    std::set<WORD> seen{ref.field};
    WORD id = module->GetNextGroupField(ref.form, ref.field);
    for (WORD steps = 0; steps < limit && id != 0 && seen.insert(id).second; ++steps) {
        const WORD mapped = module->MapFieldNumber(ref.form, id);
        if (mapped == 0)
            break; // a field the form does not have
        module->SetCheck2Value(ref.form, ref.copy, mapped, AsValue(static_cast<LONG>(0)));
        module->SetFieldFlag(ref.form, ref.copy, FIELD_CHECK2, mapped, FIELD_ENTERED, 1);
        cleared.push_back(id);
        id = module->GetNextGroupField(ref.form, id);
    }
}

void CInterviewScript::AfterStore(const InterviewInput& input) {
    CFormModule* module = CFormModule::GetFormModule();
    const FieldReference& ref = input.field;
    module->FormOp(FORMOP_CHANGED, ref.form, ref.copy, 1);
    module->SetFieldFlag(ref.form, ref.copy, ref.type, ref.mappedField, FIELD_ENTERED, 1);
    std::vector<WORD> cleared;
    // Only a tick clears the rest of the group; unticking a box leaves the others as they are.
    if (ref.type == FIELD_CHECK2 &&
        module->GetNumericValue(ref.form, ref.copy, ref.copy, ref.type, ref.mappedField) != 0)
        ClearGroupOthers(ref, cleared);
    // Changes are announced only after the whole group has been updated, so code that reads the
    // form during FieldChanged does not find two boxes ticked.
    module->FieldChanged(ref.form, ref.copy, ref.field);
    for (WORD id : cleared)
        module->FieldChanged(ref.form, ref.copy, id);
    // The progress is written before the callback runs, so a listener finds the value, flags and
    // progress all in place.
    MarkAnswered();
    if (m_modified)
        m_modified();
}

// --- Pages and names ---

void CInterviewScript::GetQuestionPage(CString& page) const {
    // With no question on screen the number is 0, the lookup gives null and the page comes back
    // empty.
    const InterviewQuestion* q = QuestionByNumber(m_currentQuestion);
    WrapPage(page, q ? q->questionPage : CString());
}

void CInterviewScript::GetTipPage(CString& page) const {
    const InterviewQuestion* q = QuestionByNumber(m_currentQuestion);
    WrapPage(page, q ? q->tipPage : CString());
}

// Looks up the part after the last separator: "Intro/Car" finds Car. Without a separator last
// stays -1 and the whole text is the name; a text that ends in a separator gives 0.
WORD CInterviewScript::FindQuestion(LPCTSTR text) const {
    const CString path = text ? text : "";
    int last = -1;
    for (int i = 0; i < path.GetLength(); ++i) {
        const char c = path[i];
        if (c == ',' || c == '.' || c == '\\' || c == '/')
            last = i;
    }
    return QuestionNumberByName(path.Mid(last + 1));
}

BOOL CInterviewScript::GetQuestionName(WORD number, CString& name) const {
    const InterviewQuestion* q = QuestionByNumber(number);
    name = q ? q->name : CString();
    return q != nullptr;
}

// Gives the field number, not the mapped one, of the first input in m_inputs order. The result is
// -1 when no question is shown or it has no inputs.
int CInterviewScript::GetFirstInputField() const {
    for (const InterviewInput& input : m_inputs) {
        if (m_currentQuestion != 0 && input.question == m_currentQuestion)
            return input.field.field;
    }
    return -1;
}

// --- Rules ---

BOOL CInterviewScript::RuleApplies(const InterviewNextRule& rule) const {
    // A FIELD that did not resolve leaves the reference empty: the rule is
    // then one without a condition.
    if (!HasField(rule.field))
        return TRUE;
    CFormModule* module = CFormModule::GetFormModule();
    // Without a module a condition cannot be tested, so the rule does not apply; rules without a
    // condition have already passed above.
    if (!module)
        return FALSE;
    const FieldReference& ref = rule.field;
    return module->GetNumericValue(ref.form, ref.copy, ref.copy, ref.type, ref.mappedField) != 0;
}

// The first rule that applies wins, so an unconditional rule hides the later ones of its question.
// An empty name means the end, through the end word or because no rule applied. A negative
// question stands for the current one.
void CInterviewScript::NextByRules(CString& name, int question) const {
    name.Empty();
    const int number = question < 0 ? m_currentQuestion : question;
    for (const InterviewNextRule& rule : m_rules) {
        if (rule.question != number || !RuleApplies(rule))
            continue;
        if (rule.target != kEnd)
            name = rule.target;
        return;
    }
}

// Only a question with an undecided input can be reported. If such an input holds a value other
// than zero, the question is open whatever its progress says; otherwise the progress bits decide.
BOOL CInterviewScript::IsUnanswered(LPCTSTR name, BOOL onlyNotSure) const {
    const WORD number = QuestionNumberByName(name ? name : "");
    if (number == 0)
        return FALSE;
    BOOL undecided = FALSE;
    for (const InterviewInput& input : m_inputs) {
        if (input.question != number || !(input.flags & IVI_UNDECIDED))
            continue;
        undecided = TRUE;
        if (GetAnswerNumber(input) != 0)
            return TRUE;
    }
    if (!undecided)
        return FALSE;
    const WORD progress = GetProgress(number);
    // Bit 1 means shown and bit 2 answered. A progress of 1 is reported in both modes, 0 only when
    // onlyNotSure is off, and 3 in neither.
    if (onlyNotSure)
        return (progress & 1) && !(progress & 2);
    return !(progress & 2);
}

// The search begins with the question that follows start or the current one, not with that
// question itself; with nothing on screen it begins at question 1. On FALSE the caller's name is
// left untouched.
BOOL CInterviewScript::NextUnanswered(CString& name, BOOL onlyNotSure, LPCTSTR start) const {
    CString candidate;
    if (start)
        NextByRules(candidate, QuestionNumberByName(start));
    else if (m_currentQuestion == 0)
        GetQuestionName(1, candidate);
    else
        NextByRules(candidate);
    // Each question can be visited once; rules that lead round in a circle
    // without an unanswered question mean there is none.
    for (size_t visits = 0; !candidate.IsEmpty() && visits <= m_questions.size(); ++visits) {
        const WORD number = QuestionNumberByName(candidate);
        if (number == 0)
            return FALSE;
        if (IsUnanswered(candidate, onlyNotSure)) {
            name = candidate;
            return TRUE;
        }
        NextByRules(candidate, number);
    }
    return FALSE;
}

// Finds the next topic that the rules reach from question 1 with the present answers. The index is
// a position counted from 0 and is moved past the topic found, so repeated calls list them in
// turn. The page receives the bare text without the HTML shell.
BOOL CInterviewScript::NextTopic(CString& page, WORD& index) const {
    for (size_t t = index; t < m_questions.size(); ++t) {
        const InterviewQuestion& topic = m_questions[t];
        if (!(topic.flags & IVQ_TOPIC))
            continue;
        WORD path = 1;
        bool ended = false;
        // One pass over the rules moves the path, so a rule counts only if it comes after the one
        // that led to its question. With rules 1 to 3 and 3 to 5, topic 5 is reached, but topic 2
        // is not: the path is already at 3 and the loop stops.
        for (const InterviewNextRule& rule : m_rules) {
            if (path >= topic.number || ended)
                break;
            if (!QuestionHasRules(path)) {
                ended = true;
                break;
            }
            if (rule.question != path || !RuleApplies(rule))
                continue;
            const WORD target = rule.target == kEnd ? 0 : QuestionNumberByName(rule.target);
            if (target == 0)
                ended = true;
            else
                path = target;
        }
        if (!ended && path == topic.number) {
            page = topic.questionPage;
            index = static_cast<WORD>(t + 1);
            return TRUE;
        }
    }
    return FALSE;
}

// --- Progress ---

CString CInterviewScript::GetProgressKey(WORD question) const {
    CString key;
    // Progress is kept apart for each form copy: form 12, copy 1, question 3 ends the key in "012
    // 001 003", and without a form or copy it ends in "003". A changed format would no longer find
    // progress already stored.
    if (m_form != 0 && m_copy != 0)
        key.Format("IVD_OPEN %s %03i %03i %03i", m_fileName.GetString(), m_form, m_copy, question);
    else
        key.Format("IVD_OPEN %s %03i", m_fileName.GetString(), question);
    return key;
}

CString CInterviewScript::GetLastKey() const {
    CString key;
    if (m_form != 0 && m_copy != 0)
        key.Format("IVD_LAST %s %03i %03i", m_fileName.GetString(), m_form, m_copy);
    else
        key.Format("IVD_LAST %s", m_fileName.GetString());
    return key;
}

// The low byte goes first whatever the machine's byte order, so 0x0102 is stored as 02 01.
// ReadWord must join the bytes in the same order.
void CInterviewScript::WriteWord(const CString& key, WORD word) {
    if (!m_values)
        return;
    const BYTE bytes[2] = {static_cast<BYTE>(word & 0xFF), static_cast<BYTE>(word >> 8)};
    m_values->SetValue(key, bytes, 2);
}

// A missing store or key reads as 0, which means neither shown nor answered, or no last question.
WORD CInterviewScript::ReadWord(const CString& key) const {
    BYTE bytes[2] = {};
    if (!m_values || !m_values->GetValue(key, bytes, sizeof bytes))
        return 0;
    return static_cast<WORD>(bytes[0] | (bytes[1] << 8));
}

WORD CInterviewScript::GetProgress(WORD question) const {
    return ReadWord(GetProgressKey(question));
}

void CInterviewScript::SetProgress(WORD question, WORD word) {
    WriteWord(GetProgressKey(question), word);
}

// The bit is added to the stored word, so a question answered earlier keeps its answered bit when
// it is shown again.
void CInterviewScript::MarkShown() {
    if (m_currentQuestion == 0)
        return;
    SetProgress(m_currentQuestion, GetProgress(m_currentQuestion) | 1);
    WriteLast(m_currentQuestion);
}

// The mark goes to the question on screen, whichever input was stored; with none on screen nothing
// is marked.
void CInterviewScript::MarkAnswered() {
    if (m_currentQuestion != 0)
        SetProgress(m_currentQuestion, GetProgress(m_currentQuestion) | 2);
}

void CInterviewScript::WriteLast(WORD question) {
    WriteWord(GetLastKey(), question);
}

WORD CInterviewScript::ReadLast() const {
    return ReadWord(GetLastKey());
}
