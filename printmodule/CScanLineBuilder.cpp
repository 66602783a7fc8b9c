/*
 * Builds the line of text that certain forms print from the person's ids and names. Build picks
 * one routine by form code; the routine asks the callback for its values, brings them to a fixed
 * shape and, for most numeric lines, adds check digits from CCheckDigits. No value is kept between
 * calls, so each line shows what the program answers at that moment. A missing answer arrives as
 * an empty text, which the routines pad, replace or leave out.
 */
#include "printmodule/CScanLineBuilder.h"

#include "printmodule/CCheckDigits.h"
#include "printmodule/CPrintText.h"

namespace {

constexpr const char* kInterviewForm = "TXIN";
constexpr WORD kTextAsked = PV_TEXT_VALUE + PV_ALIAS_OFFSET;
constexpr DWORD kQueryDeceased = 69;
constexpr DWORD kQueryNameLine = 70;

std::string Trimmed(std::string s) {
    CPrintText::Trim(s);
    return s;
}

} // namespace

// Replaces the whole text for a code with a line and leaves it alone for the others. Only 2013
// looks at `copy` and `record`.
void CScanLineBuilder::Build(WORD formCode, BYTE copy, std::string& text,
                             const PrintFieldRecord& record) const {
    switch (formCode) {
    case 2002:
        text = Line2002();
        break;
    case 2003:
        text = Line2003();
        break;
    case 2004:
        text = Line2004();
        break;
    case 2007:
        text = Line2007();
        break;
    case 2008:
        text = Line2008();
        break;
    case 2009:
        text = Line2009();
        break;
    case 2013:
        text = Line2013(copy, record);
        break;
    default:
        break;
    }
}

// Takes two questions: the first turns `which` into a field number, the second reads the text of
// that field in copy 1 of the form.
std::string CScanLineBuilder::InterviewText(WORD form, DWORD which) const {
    const DWORD field = m_callback.AskWord(PV_QUERY2, kQueryNameLine, which);
    return m_callback.AskText(kTextAsked, form, 1, field);
}

bool CScanLineBuilder::Deceased(WORD form, DWORD which) const {
    const DWORD field = m_callback.AskWord(PV_QUERY, kQueryDeceased, 1, which);
    // Field 0 means there is no such field, and the second question is then not asked.
    return field != 0 && m_callback.AskWord(PV_CHECK_VALUE, form, 1, field) != 0;
}

// Gives nine characters and their check digit. An empty id becomes ten zeros, so the parts that
// follow keep their places; an id longer than nine is not cut.
std::string CScanLineBuilder::PaddedId(WORD code) const {
    std::string id = m_callback.AskText(code);
    CPrintText::PadRight(id, 9, '0');
    return id + CCheckDigits::Mod10(id);
}

std::string CScanLineBuilder::Line2002() const {
    std::string line = PaddedId(PV_PERSON_ID1) + PaddedId(PV_PERSON_ID2);
    line += CCheckDigits::LettersToDigits(m_callback.AskText(PV_PERSON_SURNAME1));
    std::string business = Trimmed(InterviewText(m_callback.AskFormNumber(kInterviewForm), 65));
    // Tested after trimming, so a name of blanks alone also gets the default, which becomes
    // "7555".
    if (business.empty())
        business = "GENERAL";
    line += CCheckDigits::LettersToDigits(business);
    // The last digit covers the whole line, the check digits inside the two ids included. With
    // nine-character ids the line has 29 characters.
    return line + CCheckDigits::Mod10(line);
}

std::string CScanLineBuilder::Line2003() const {
    std::string s = m_callback.AskText(PV_PERSON_SURNAME1) + m_callback.AskText(PV_PERSON_NAME1);
    CPrintText::Upper(s);
    // Filtering comes before padding and cutting, so marks and blanks use up none of the four
    // places: "Li" and "Ann" give "LIAN".
    CPrintText::KeepOnly(s, CPrintText::IsAlnum);
    CPrintText::PadRight(s, 4, ' ');
    CPrintText::Cut(s, 4);
    return s;
}

std::string CScanLineBuilder::Line2004() const {
    const WORD form = m_callback.AskFormNumber(kInterviewForm);
    const std::string surname1 = Trimmed(m_callback.AskText(PV_PERSON_SURNAME1));
    std::string s = surname1 + " " + Trimmed(m_callback.AskText(PV_PERSON_NAME1));
    if (Deceased(form, 1))
        s += " DECD";
    if (m_callback.AskWord(PV_PERSON_STATUS) == 2) {
        s += " & ";
        const std::string surname2 = Trimmed(m_callback.AskText(PV_PERSON_SURNAME2));
        // A shared surname is printed once: "SMITH ANN & BOB", but "SMITH ANN & LEE BOB" when they
        // differ. Case does not count in the comparison.
        if (!CPrintText::EqualNoCase(surname2, surname1))
            s += surname2 + " ";
        s += Trimmed(m_callback.AskText(PV_PERSON_NAME2));
        if (Deceased(form, 2))
            s += " DECD";
    }
    CPrintText::Upper(s);
    // The '&' has to pass this filter, as it is what parts the two names.
    CPrintText::KeepOnly(s, [](char c) { return CPrintText::IsAlnum(c) || c == ' ' || c == '&'; });
    return s;
}

// Yields one digit from a weighted sum over the id and the first three characters of the surname.
// Id places weigh 1 to 9 and name places 10 to 12. With both empty, three blanks of value 37 give
// 33 * 37 = 1221, the remainder by 9 is 6, and the answer is "3".
std::string CScanLineBuilder::Line2007() const {
    std::string id = m_callback.AskText(PV_PERSON_ID1);
    CPrintText::Cut(id, 9);
    int sum = 0;
    // A zero or a non-digit adds nothing but still uses up its place, so the weights of later
    // digits do not shift.
    for (size_t i = 0; i < id.size(); ++i)
        if (id[i] >= '1' && id[i] <= '9')
            sum += static_cast<int>(i + 1) * (id[i] - '0');
    std::string name = m_callback.AskText(PV_PERSON_SURNAME1);
    CPrintText::Upper(name);
    CPrintText::PadRight(name, 3, ' ');
    CPrintText::Cut(name, 3);
    for (size_t j = 0; j < name.size(); ++j) {
        const char c = name[j];
        const int v = c >= 'A' && c <= 'Z' ? 10 + (c - 'A') : c == '&' ? 36 : 37;
        sum += static_cast<int>(j + 10) * v;
    }
    // The remainder is 0 to 8, so the answer runs from 1 to 9 and is never 0.
    return std::to_string(9 - sum % 9);
}

std::string CScanLineBuilder::Line2008() const {
    const WORD form = m_callback.AskFormNumber(kInterviewForm);
    std::string s = Trimmed(InterviewText(form, 65));
    const std::string second = Trimmed(InterviewText(form, 66));
    if (!second.empty())
        s += " " + second;
    CPrintText::Upper(s);
    CPrintText::KeepOnly(s, [](char c) { return CPrintText::IsAlnum(c) || c == ' '; });
    return s;
}

std::string CScanLineBuilder::Line2009() const {
    const std::string id = PaddedId(PV_PERSON_ID1);
    // The id with its check digit stands at both ends of the fixed middle part, and the final
    // digit is taken over all three.
    std::string line = id + "66123196000000000000000" + id;
    return line + CCheckDigits::Mod10(line);
}

std::string CScanLineBuilder::Line2013(BYTE copy, const PrintFieldRecord& record) const {
    const ValueAddress& v = record.address;
    // The copy in the record's address wins; the caller's copy is used only when that one is 0.
    const BYTE valueCopy = v.copy ? v.copy : copy;
    return m_callback.AskText(PV_FIELD_VALUE, v.form, valueCopy, v.kind, v.field) + " " +
           m_callback.AskText(PV_FIELD_VALUE, v.form, valueCopy, v.kind,
                              static_cast<WORD>(v.field + 1));
}

std::string CScanLineBuilder::Line2019() const {
    std::string line = "00104";
    for (WORD code : {PV_PERSON_ID1, PV_PERSON_ID2}) {
        std::string id = m_callback.AskText(code);
        if (id.empty())
            id = "000000000";
        // Cuts a long id to nine but does not pad a short one; only an empty id is replaced by
        // zeros.
        CPrintText::Cut(id, 9);
        line += id + CCheckDigits::Ocr(id);
    }
    line += "123196";
    const std::string name = m_callback.AskText(PV_PERSON_SURNAME1);
    int written = 0;
    // Counts codes written, not characters read, so a character without a code is passed over.
    // Past the end of the name each step yields "40", which is what ends the loop: "Li" gives 12
    // 09 40 40.
    for (size_t i = 0; written < 4; ++i) {
        const std::string code = CCheckDigits::NameCode(i < name.size() ? name[i] : 0);
        if (code.empty())
            continue;
        line += code;
        ++written;
    }
    return line + CCheckDigits::Ocr(line);
}
