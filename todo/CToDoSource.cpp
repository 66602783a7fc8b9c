/*
 * Loads a template in three steps that share m_text: the lines are read, each is expanded by the
 * profile's macros and appended, and the joined text is parsed into items for the list. LoadItems
 * keeps the order: clear, load the profile, read, append, parse. The list is touched only in the
 * last step, so a failed read or expansion adds nothing to it. Text outside tags becomes items,
 * and a tag only ends a text or sets the link.
 */
#include "todo/CToDoSource.h"

#include <new>

#include "app/core/CFormModule.h"
#include "app/core/CResourceFile.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "todo/store/CToDoItemList.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blanks and control characters, as the ends of a text are trimmed of them.
bool IsSpaceOrControl(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would count as blanks.
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

// `at` must not lie past the end of the text, or compare throws. A text too short for the prefix
// simply does not match.
bool StartsAt(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The entity at `at` (an '&'): its character and length, or 0.
size_t EntityAt(const std::string& text, size_t at, char& character) {
    static const struct {
        const char* name;
        char character;
    } kEntities[] = {{"&gt", '>'}, {"&lt", '<'}, {"&amp", '&'}};
    for (const auto& entity : kEntities) {
        if (StartsAt(text, at, entity.name)) {
            character = entity.character;
            return std::char_traits<char>::length(entity.name);
        }
    }
    return 0;
}

size_t TrimmedStart(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && IsSpaceOrControl(text[first]))
        ++first;
    return first;
}

std::string Trimmed(const std::string& text) {
    const size_t first = TrimmedStart(text);
    size_t last = text.size();
    while (last > first && IsSpaceOrControl(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The value of the tag's "HREF" attribute, quotes dropped; empty without one.
std::string HrefOf(const std::string& tag, size_t start) {
    static const char kName[] = "HREF=";
    for (size_t at = tag.find(kName, start); at != std::string::npos;
         at = tag.find(kName, at + 1)) {
        // The name counts only at `start` or after a blank, so "XHREF=" is passed over and the
        // search goes on.
        if (at != start && !IsBlank(tag[at - 1]))
            continue;
        std::string value;
        bool quoted = false;
        for (size_t i = at + sizeof kName - 1; i < tag.size(); ++i) {
            const char c = tag[i];
            // Quotes only switch the state: a blank inside them belongs to the value, one outside
            // ends it.
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (!quoted && IsBlank(c))
                break;
            // Characters past the limit are dropped while the scan goes on to the value's end.
            if (value.size() < static_cast<size_t>(CToDoSource::kMaxLink))
                value += c;
        }
        return value;
    }
    return {};
}

} // namespace

CToDoSource::CToDoSource(CToDoItemList* list) : m_pList(list) {}

void CToDoSource::Reset() {
    m_text.clear();
    m_text.shrink_to_fit();
    m_name.Empty();
}

std::vector<std::string> CToDoSource::SplitFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        // A '\r' before the '\n' stays in the line, and AppendLine trims it. A '\n' at the very
        // end adds no empty line.
        lines.emplace_back(bytes, start, end - start);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> CToDoSource::SplitEntryLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = bytes.find("\r\n", start); end != std::string::npos;
         end = bytes.find("\r\n", start)) {
        // "a\r\nb" gives only "a"; a lone '\n' stays inside its line.
        lines.emplace_back(bytes, start, end - start);
        start = end + 2;
    }
    return lines;
}

void CToDoSource::AppendLine(std::string line) {
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.empty())
        return;
    // The blank keeps words of two lines apart: "Buy" and "stamps" join as "Buy stamps ". The test
    // sees the template's own last character, because macros are expanded only afterwards.
    if (line.back() != '>')
        line += ' ';
    CString expanded(std::move(line));
    m_profile.ExpandMacros(expanded);
    if (expanded.IsEmpty())
        return;
    m_text.append(expanded.GetString(), expanded.GetLength());
}

int CToDoSource::Parse() {
    int count = 0;
    std::string link;
    const std::string& text = m_text;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            // Comments, item tags and any other tag all end at their '>'; a tag
            // that never closes ends the walk.
            const size_t close = text.find('>', at);
            if (close == std::string::npos)
                break;
            if (StartsAt(text, at, "<TODOITEM"))
                link = HrefOf(text.substr(at, close - at), 9);
            at = close + 1;
            continue;
        }
        // A text run ends at the next tag or at an '&' that begins no
        // entity.  A run that starts at such an '&' takes it as its first
        // character, so the walk gets past it and no character is lost.
        std::string run;
        while (at < text.size() && text[at] != '<') {
            if (text[at] == '&') {
                char character = 0;
                if (const size_t length = EntityAt(text, at, character)) {
                    run += character;
                    at += length;
                    continue;
                }
                // "A &amp B & C" gives two items: the first run stops at the lone '&' as "A & B",
                // and the next starts with it as "& C".
                if (!run.empty())
                    break;
            }
            // A control byte inside a text reads as a blank: the list
            // shows, prints and exports texts of printable characters.
            run += IsSpaceOrControl(text[at]) ? ' ' : text[at];
            ++at;
        }
        // The limit counts from the first character that is not blank: after 3 leading blanks the
        // cut falls at 1026, leaving at most 1023 characters once trimmed.
        const std::string item = Trimmed(run.substr(0, TrimmedStart(run) + kMaxText));
        if (item.empty())
            continue;
        if (m_pList)
            m_pList->AddItem(item.c_str(), link.c_str());
        ++count;
    }
    return count;
}

BOOL CToDoSource::ReadLooseFile(const CString& path, std::vector<std::string>& lines) const {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return FALSE;
    std::string bytes;
    char chunk[4096];
    for (UINT got; (got = file.Read(chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, got);
    file.Close();
    // An empty file still succeeds, with no lines, so LoadItems does not turn to the resource
    // entry.
    lines = SplitFileLines(bytes);
    return TRUE;
}

BOOL CToDoSource::ReadEntry(const CString& entry, std::vector<std::string>& lines) const {
    CFormModule* holder = CFormModule::GetFormModule();
    if (!holder || !holder->OpenInterviewFile())
        return FALSE;
    std::string bytes;
    CResourceFile* file = holder->GetInterviewFile();
    const BOOL read = file && file->ReadWholeEntry(entry, bytes);
    // Closing before the result is tested covers a failed read as well.
    holder->CloseInterviewFile();
    if (!read)
        return FALSE;
    lines = SplitEntryLines(bytes);
    return TRUE;
}

int CToDoSource::LoadItems(LPCTSTR name) {
    Reset();
    CFormModule* holder = CFormModule::GetFormModule();
    if (!m_pList || !name || !*name || !holder)
        return 0;
    CString entry(name);
    const int dot = entry.ReverseFind('.');
    if (dot >= 0)
        entry = entry.Left(dot);
    // AppendLine expands from m_profile, so the profile must be loaded before the first line.
    LoadProfile();
    try {
        std::vector<std::string> lines;
        if (!ReadLooseFile(holder->GetProgramDir() + name, lines) && !ReadEntry(entry, lines))
            return 0;
        for (std::string& line : lines)
            AppendLine(std::move(line));
    } catch (const std::bad_alloc&) {
        // Drops the lines already expanded, so no half-built text is left behind.
        Reset();
        return 0;
    } catch (CException* e) {
        e->Delete();
        Reset();
        return 0;
    }
    // The name is set only after a successful read. Parse's count is not used: a template without
    // any item text still returns 1.
    m_name = name;
    Parse();
    return 1;
}
