/*
 * Builds the ordered job list for one form copy. LoadTask opens the holder's print resources,
 * parses the form's task entry and hands its records to AddCopyEntries; AddStatements and
 * AddStatementRanges then add the register and note statements. Entries go in through AddItem,
 * which alone decides their place. A failure comes back as false with its cause in m_error, and
 * LoadTask then empties the list. m_openedOn is set only while resources are open, so that Clear
 * knows whether to close them.
 */
#include "printing/CPrintItemList.h"

#include <cstring>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "printing/PrintTaskEntry.h"
#include "printing/StatementName.h"

namespace {

bool HasFlag(const PrintItem& item, WORD flag) {
    return (item.flags & flag) != 0;
}

// The copies of `form` that its copy rule lets print; first > last
// when none.
void CopyRange(CFormModule* holder, WORD form, WORD copySpec, int& first, int& last) {
    // With 6 copies in all, 2 of the first kind and 3 of the second, rule 1001 gives 1 to 2, 1002
    // gives 3 to 5 and 1003 gives 6 to 6. Rule 0 keeps 1 to 6.
    const int total = holder->QueryForm(COPIES_ALL, form);
    const int kind1 = holder->QueryForm(COPIES_FIRST_PERSON, form);
    const int kind2 = holder->QueryForm(COPIES_SECOND_PERSON, form);
    first = 1;
    last = total;
    if (copySpec >= 1 && copySpec <= 1000) {
        first = last = copySpec;
    } else if (copySpec == 1001) {
        last = kind1;
    } else if (copySpec == 1002) {
        first = kind1 + 1;
        last = kind1 + kind2;
    } else if (copySpec == 1003) {
        first = kind1 + kind2 + 1;
    } else if (copySpec == 2001 || copySpec == 2002) {
        WORD f = form;
        BYTE c = 0;
        // The search starts before copy 1, and a hit on another form counts as none. Rule 2001
        // takes the first existing copy alone, 2002 the copies after it.
        const bool found = holder->NextFormCopy(COPY_EXISTS, f, c) && f == form;
        if (!found) {
            first = 1;
            last = 0;
        } else if (copySpec == 2001) {
            first = last = c;
        } else {
            first = c + 1;
        }
    }
}

// Cuts the name to N - 1 characters; the zero fill beforehand guarantees the terminating NUL.
template <size_t N> void CopyName(char (&out)[N], const std::string& name) {
    std::memset(out, 0, sizeof out);
    std::memcpy(out, name.data(), name.size() < sizeof out - 1 ? name.size() : sizeof out - 1);
}

} // namespace

int CPrintItemList::AddItem(const PrintItem* item) {
    if (!item)
        return 0;
    // The list keeps three groups: plain entries, then PRINT_FLAG_2, then statements. A new entry
    // goes to the end of its group, so equals stay in the order they were added. With one entry of
    // each group listed, a new PRINT_FLAG_2 entry lands third, before the statement.
    const bool newLate = HasFlag(*item, PRINT_FLAG_2) || HasFlag(*item, PRINT_FLAG_STATEMENT);
    auto at = m_items.begin();
    for (; at != m_items.end(); ++at) {
        const bool otherLate = HasFlag(*at, PRINT_FLAG_2) || HasFlag(*at, PRINT_FLAG_STATEMENT);
        if ((!newLate && otherLate) ||
            (HasFlag(*item, PRINT_FLAG_2) && HasFlag(*at, PRINT_FLAG_STATEMENT)))
            break;
    }
    try {
        m_items.insert(at, *item);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

void CPrintItemList::GetItem(WORD n, PrintItem* out) const {
    if (!out)
        return;
    // Entries are copied as raw bytes, so PrintItem must stay trivially copyable. Number 0 or one
    // past the end leaves only zeros.
    std::memset(out, 0, sizeof *out);
    if (n >= 1 && n <= m_items.size())
        std::memcpy(out, &m_items[n - 1], sizeof *out);
}

void CPrintItemList::Clear() {
    m_items.clear();
    m_items.shrink_to_fit();
    m_loadFlags = 0;
    // Still set only when a load was left before its own close. m_error is not touched here.
    if (m_openedOn) {
        m_openedOn->ClosePrintResources();
        m_openedOn = nullptr;
    }
}

// New entries join those already listed, but a failure empties the whole list, earlier entries
// included.
int CPrintItemList::LoadTask(WORD printSet, WORD form, BYTE copy, WORD selection,
                             CFormModule* holder) {
    if (!holder)
        holder = m_holder;
    m_error = PrintDataError();
    m_loadFlags = selection;
    if (!holder || !holder->OpenPrintResources()) {
        m_error.cause = "the print resource file cannot be opened";
        Clear();
        return 0;
    }
    m_openedOn = holder;
    // Form 12 reads the entry "TASK12".
    const std::string name = "TASK" + std::to_string(form);
    std::string bytes;
    PrintTaskEntry task;
    bool ok = holder->GetPrintFile() && holder->GetPrintFile()->ReadWholeEntry(name.c_str(), bytes);
    if (!ok)
        m_error.cause = "there is no entry " + name;
    else if (!task.Parse(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), m_error)) {
        m_error.cause = name + ": " + m_error.cause;
        ok = false;
    }
    // The single copy asked; the loop form keeps the task's copy walk.
    for (int c = copy; ok && c <= copy; ++c) {
        const BYTE taskCopy = static_cast<BYTE>(c);
        // A copy without data adds nothing unless PRINT_SELECT_ALL is set; the load still
        // succeeds.
        if (!holder->QueryFormCopy(COPY_HAS_DATA, form, taskCopy) &&
            !(selection & PRINT_SELECT_ALL))
            continue;
        bool added = false;
        ok = AddCopyEntries(task.records, printSet, form, taskCopy, selection, holder, added);
        // Statements come along once a record has added an entry, or without one when the
        // selection asks for them. Registers are added before notes, and AddItem keeps that order.
        if (ok && (added || (selection & PRINT_SELECT_REGISTERS)))
            ok = AddStatements("MOD_BD", PRINT_ITEM_REGISTER, printSet, form, taskCopy, holder) &&
                 AddStatementRanges("MOD_BD", PRINT_ITEM_REGISTER, task.ranges, printSet, form,
                                    taskCopy, holder);
        if (ok && (added || (selection & PRINT_SELECT_NOTES)))
            ok = AddStatements("MOD_ND", PRINT_ITEM_NOTE, printSet, form, taskCopy, holder) &&
                 AddStatementRanges("MOD_ND", PRINT_ITEM_NOTE, task.ranges, printSet, form,
                                    taskCopy, holder);
    }
    holder->ClosePrintResources();
    // Reset after the close, or the Clear below would close the resources a second time.
    m_openedOn = nullptr;
    if (!ok) {
        const PrintDataError error = m_error;
        Clear();
        m_error = error;
        return 0;
    }
    return 1;
}

// Filters the records by kind, print set and target form, then tests the target's copies one by
// one. `added` is only ever set to true here, so the caller must start it at false.
bool CPrintItemList::AddCopyEntries(const std::vector<PrintTaskRecord>& records, WORD printSet,
                                    WORD form, BYTE copy, WORD selection, CFormModule* holder,
                                    bool& added) {
    for (const PrintTaskRecord& record : records) {
        if ((selection & (PRINT_SELECT_GRAPHIC | PRINT_SELECT_LASER)) &&
            !(record.kind & TASK_KIND_LASER))
            continue;
        if ((selection & PRINT_SELECT_TEXT) && !(record.kind & TASK_KIND_TEXT))
            continue;
        // A record with print set 0 belongs to all sets.
        if (record.printSet != 0 && record.printSet != static_cast<BYTE>(printSet))
            continue;
        if (record.targetForm == 0)
            continue;
        // Normally only the target copy with the loaded copy's number is tried. A record for
        // another form with a copy rule walks all that form's copies, and CopyRange narrows them:
        // of 5 copies, a range of 1 to 3 rules out 4 and 5.
        int first = copy, last = copy;
        if (record.targetForm != form && record.copySpec != 0) {
            first = 1;
            last = holder->QueryForm(COPIES_ALL, record.targetForm);
        }
        int rangeFirst = 0, rangeLast = 0;
        CopyRange(holder, record.targetForm, record.copySpec, rangeFirst, rangeLast);
        // The counter is an int capped at 255 because a copy number is stored in a BYTE, which
        // would wrap to 0.
        for (int t = first; t <= last && t <= 255; ++t) {
            const BYTE target = static_cast<BYTE>(t);
            const bool ok = t >= rangeFirst && t <= rangeLast &&
                            holder->QueryFormCopy(COPY_HAS_DATA, record.targetForm, target);
            bool cond = ok;
            // The condition is evaluated only for a copy that passed the range and data tests;
            // without a condition field, passing them is enough.
            if (ok && record.conditionFieldId != 0) {
                holder->FieldChanged(record.targetForm, target, record.conditionFieldId);
                cond = holder->GetNumericValue(record.targetForm, target, target,
                                               record.conditionType, record.conditionField) != 0;
            }
            const bool all = (selection & PRINT_SELECT_ALL) != 0;
            // PRINT_SELECT_ALL overrides both tests, PRINT_SELECT_ANY_CONDITION only the
            // condition.
            if (!((all || ok) && (all || (selection & PRINT_SELECT_ANY_CONDITION) || cond)))
                continue;
            PrintItem item{};
            const bool laser = !record.laserName.empty();
            // Laser wins when both kinds are selected; a record without a laser name becomes a
            // text entry either way.
            if ((selection & PRINT_SELECT_LASER) && laser)
                item.type = PRINT_ITEM_LASER;
            else if ((selection & PRINT_SELECT_GRAPHIC) && laser)
                item.type = PRINT_ITEM_GRAPHIC;
            else
                item.type = PRINT_ITEM_TEXT;
            item.print = 1;
            CopyName(item.layoutName, record.layoutName);
            if (item.type != PRINT_ITEM_TEXT)
                CopyName(item.laserName, record.laserName);
            item.printSet = printSet;
            // form and copy name the copy whose task was loaded, the target fields what the record
            // prints.
            item.form = form;
            item.copy = copy;
            item.targetForm = record.targetForm;
            item.targetCopy = target;
            WORD flags = 0;
            if (record.kind & TASK_KIND_FLAG2)
                flags |= PRINT_FLAG_2;
            if (record.kind & TASK_KIND_FLAG1)
                flags |= PRINT_FLAG_1;
            // Records the real outcome, so an entry let in by the selection alone goes without
            // this flag.
            if (ok && cond)
                flags |= PRINT_FLAG_CONDITION;
            item.flags = flags;
            item.holder = holder;
            if (!AddItem(&item)) {
                m_error.cause = "no memory for another job entry";
                return false;
            }
            added = true;
        }
    }
    return true;
}

bool CPrintItemList::AddStatements(const char* prefix, WORD type, WORD printSet, WORD form,
                                   BYTE copy, CFormModule* holder) {
    CQORDataObject* values = holder->GetBoundValues();
    // Having no bound values is not an error; there is just nothing to add.
    if (!values)
        return true;
    // The walk begins at the name with zeros after the copy and ends at the first name of another
    // prefix, form or copy. This relies on the names of one form copy standing together in the
    // name order.
    const std::string start = StatementName::Format(prefix, form, copy, 0, 0, false);
    for (CString name = values->FindNameAtOrAfter(start.c_str()); !name.IsEmpty();
         name = values->FindNameAfter(name)) {
        const StatementName parts = StatementName::Split(name);
        if (parts.prefix != prefix || parts.form != form || parts.copy != copy)
            break;
        PrintItem item{};
        item.type = type;
        item.print = 1;
        item.printSet = printSet;
        item.form = form;
        item.copy = copy;
        item.statementPart = static_cast<BYTE>(parts.part);
        item.statementField = parts.field;
        item.flags = PRINT_FLAG_STATEMENT;
        item.holder = holder;
        if (!AddItem(&item)) {
            m_error.cause = "no memory for another job entry";
            return false;
        }
    }
    return true;
}

bool CPrintItemList::AddStatementRanges(const char* prefix, WORD type,
                                        const std::vector<PrintTaskRange>& ranges, WORD printSet,
                                        WORD form, BYTE copy, CFormModule* holder) {
    for (const PrintTaskRange& range : ranges) {
        for (int k = range.FirstFor(copy); k <= range.LastFor(copy); ++k) {
            const BYTE c = static_cast<BYTE>(k);
            // LoadTask has already added the loaded copy's own statements; taking them again would
            // list them twice.
            if (range.form == form && c == copy)
                continue;
            if (!holder->QueryFormCopy(COPY_EXISTS, range.form, c))
                continue;
            if (!AddStatements(prefix, type, printSet, range.form, c, holder))
                return false;
        }
    }
    return true;
}
