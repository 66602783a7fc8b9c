// Texts about forms and fields, from the module and from the main resource
// file's entries "LDSHFMDS" (form descriptions), "LINE<form>" (field lines),
// "FHELP<form>" (help topics) and "FRMNAMES" (form names): each a run of
// NUL-terminated texts.
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "controls/util/DaySerial.h"

namespace {

// Text `index` (from 0) of a run of NUL-terminated texts; the last text may
// end at the end of the entry.  FALSE when the run ends before it.
bool NthText(const std::string& entry, int index, CString& out) {
    // An empty text still counts: in "A", NUL, NUL, "B", index 1 gives an empty text and true,
    // index 2 gives "B" and index 3 gives false. On false, out keeps what it held, and a negative
    // index matches nothing.
    size_t p = 0;
    for (int i = 0; p < entry.size(); ++i) {
        size_t end = entry.find('\0', p);
        if (end == std::string::npos)
            end = entry.size();
        if (i == index) {
            out = CString(entry.substr(p, end - p));
            return true;
        }
        // After a last text without a NUL this lands beyond the size, which ends the loop.
        p = end + 1;
    }
    return false;
}

CString EntryName(LPCTSTR prefix, WORD form) {
    CString name;
    name.Format("%s%d", prefix, form);
    return name;
}

} // namespace

// Forms count from 1 and texts from 0, so form 1 reads text 0. out stays empty when there is no
// such text.
void CFormModule::GetFormDescription(WORD form, CString& out) {
    out.Empty();
    std::string entry;
    if (form == 0 || !ReadMainEntry("LDSHFMDS", entry))
        return;
    NthText(entry, form - 1, out);
}

void CFormModule::GetFormCopyTitle(WORD form, BYTE copy, CString& out, int maxLength) {
    CString title;
    GetFormDescription(form, title);
    const int first = QueryForm(COPIES_FIRST_PERSON, form);
    CString number;
    if (first > 0) {
        char name[64], surname[64];
        CString who;
        // Copies of a form run on from the first person to the second to the joint ones, but the
        // title counts afresh for each. With 2 first-person and 3 second-person copies, copy 4 in
        // class 2 becomes "Copy 2" and a joint copy 6 becomes "Copy 1".
        switch (GetCopyClass(form, copy)) {
        case 1:
            number.Format("%d", copy);
            GetPersonName1(name, sizeof name);
            GetPersonSurname1(surname, sizeof surname);
            who = name[0] ? CString(name) + " " + surname : CString("Taxpayer");
            break;
        case 2:
            number.Format("%d", copy - first);
            GetPersonName2(name, sizeof name);
            GetPersonSurname2(surname, sizeof surname);
            who = name[0] ? CString(name) + " " + surname : CString("Spouse");
            break;
        default:
            number.Format("%d", copy - first - QueryForm(COPIES_SECOND_PERSON, form));
            who = "Joint";
            break;
        }
        title += ", Copy " + number + "  " + who;
    } else if (QueryForm(COPIES_ALL, form) > 1) {
        number.Format("%d", copy);
        title += ", Copy " + number;
    }
    // The title has room for 99 characters, whatever the names hold.
    title = title.Left(99);
    // -1 means no further limit; other negative lengths give an empty title.
    if (maxLength != -1)
        title = title.Left(maxLength < 0 ? 0 : maxLength);
    out = title;
}

void CFormModule::GetFieldLine(WORD form, BYTE type, WORD field, CString& out) {
    out.Empty();
    if (type < FIELD_TEXT || type > FIELD_TYPE_LAST || field == 0)
        return;
    int index = field;
    for (BYTE t = FIELD_TEXT; t < type; ++t)
        index += GetFieldCount(form, t);
    std::string entry;
    if (!ReadMainEntry(EntryName("LINE", form), entry))
        return;
    NthText(entry, index - 1, out);
}

void CFormModule::GetLineCaption(WORD form, BYTE type, WORD field, CString& out) {
    CString text;
    GetFieldLine(form, type, field, text);
    if (text.IsEmpty())
        return;
    if (text[0] == ' ') {
        text.TrimLeft(' ');
        out = "line for " + text;
    } else {
        out = "line " + text;
    }
}

void CFormModule::GetFormLineText(WORD form, BYTE type, WORD field, CString& out) {
    CString text;
    GetFieldLine(form, type, field, text);
    if (text.IsEmpty())
        return;
    text.TrimLeft(' ');
    out = text;
}

void CFormModule::GetFormHelpTopic(WORD form, WORD helpIndex) {
    if (form == 0 || helpIndex > 2048)
        return;
    std::string entry;
    if (!ReadMainEntry(EntryName("FHELP", form), entry))
        return;
    CString topic;
    // Text 0 stands in when the wanted topic is missing or empty. If that is missing too, the
    // topic becomes empty and ShowFormHelp does nothing.
    if (helpIndex == 0 || !NthText(entry, helpIndex, topic) || topic.IsEmpty())
        NthText(entry, 0, topic);
    m_helpTopic = topic;
}

CString CFormModule::FormHelpPath(const CString& topic) {
    if (topic.IsEmpty())
        return CString();
    // Such a topic already names its folder, so only the slash is added.
    if (topic.Left(7) == "EXPHELP")
        return "/" + topic;
    return "/FORMHELP/" + topic;
}

void CFormModule::ShowFormHelp() {
    const CString path = FormHelpPath(m_helpTopic);
    if (path.IsEmpty())
        return;
    IShellHost* shell = IShellHost::Get();
    CQORDoc* doc = shell ? shell->GetCurrentDocument() : nullptr;
    if (doc)
        doc->GetNavigator()->Navigate(nullptr, path);
}

void CFormModule::GetFieldValueText(WORD form, WORD copy, BYTE type, WORD field, CString& out) {
    out.Empty();
    char text[kValueTextSize];
    // A copy above 1000 asks for one number taken over a range of copies: 1002 passes 2 to
    // GetCopyRange, and anything above 1255 passes 0, as it would not fit a BYTE. Other field
    // types stay empty here.
    if (copy > 1000) {
        if (type != FIELD_NUMBER)
            return;
        BYTE first = 0, last = 0;
        GetCopyRange(static_cast<BYTE>(copy - 1000 <= 255 ? copy - 1000 : 0), form, first, last);
        out.Format("%ld", static_cast<long>(static_cast<LONG>(
                              GetNumericValue(form, first, last, FIELD_NUMBER, field))));
        return;
    }
    const BYTE c = static_cast<BYTE>(copy & 0xFF);
    // Stored text wins; only without it is the value formatted, a date as a date and the other
    // known types as whole numbers.
    if (GetTextOfType(form, c, type, field, text, sizeof text))
        out = text;
    else if (type == FIELD_DATE)
        FormatDate(static_cast<LONG>(GetDateValue(form, c, field)), out);
    else if (type >= FIELD_TEXT && type <= FIELD_TYPE_LAST)
        out.Format("%ld",
                   static_cast<long>(static_cast<LONG>(GetNumberOfType(form, c, type, field))));
}

void CFormModule::GetFormNameText(WORD n, CString& out) {
    out.Empty();
    std::string entry;
    if (!ReadMainEntry("FRMNAMES", entry))
        return;
    // The run ends at its first empty text.
    CString text;
    // Each text from the start is checked, because a name behind an empty text does not count. n
    // of 0 and 1 both give the first name.
    for (int i = 0; i <= (n == 0 ? 0 : n - 1); ++i) {
        if (!NthText(entry, i, text) || text.IsEmpty())
            return;
    }
    out = text;
}

void CFormModule::GetFormNameTextSingleSpaced(WORD n, CString& out) {
    GetFormNameText(n, out);
    // One pass only halves a long run of blanks, four to two, so it repeats until nothing is
    // replaced.
    while (out.Replace("  ", " ") > 0) {
    }
}
