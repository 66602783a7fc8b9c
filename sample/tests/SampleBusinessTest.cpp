// The sample business file: what the build wrote opens as a business file and
// gives back the filled-in forms and answers; faulty source lines are named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/core/CBusinessFile.h"
#include "app/core/CBusinessProfile.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/core/CQORNavigator.h"
#include "app/testing/StoredBusiness.h"
#include "controls/util/CDate.h"
#include "pages/CInterviewScript.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/testing/TempDir.h"
#include "sample/business/SampleBusiness.h"
#include "sample/module/CStandInModule.h"

namespace sample_business_test {

// Form numbers, passed as the first argument to holder and module. Source lines for
// SampleBusiness::Apply address the same forms by the names given beside them.
constexpr WORD kIncome = 2;     // I0QOUSPL
constexpr WORD kEquipment = 5;  // I0QOUSEQ
constexpr WORD kNyRegister = 8; // I0QONYRG
constexpr WORD kInterview = 109;
constexpr WORD kSummary = 110; // I0QO1040

// The environment variable wins over the folder fixed at build time. The slash is added here, so
// callers append a bare file name.
std::string BinDir() {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_SAMPLE_BIN_DIR) + "/";
}

// The function handed to Load has no parameter for a context, so the fixture passes its module
// through this variable. It is set only between SetUp and TearDown.
standin::CStandInModule* g_module = nullptr;

// Takes the place of the library's export: the holder gets the fixture's own module object instead
// of one from a loaded library.
void GetTestModule(CModuleObject** object) {
    *object = g_module;
}

// A holder bound to a fresh stand-in module, with the program folder's
// packed resource files, installed as the process-wide holder.
struct BusinessFile : ::testing::Test {
    // Declared before the holder and so destroyed after it. Tests also ask it directly about the
    // catalogue, without going through the holder.
    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject store;
    // The holder that was installed before the test; TearDown puts it back so the next test does
    // not find a pointer to a destroyed one.
    CFormModule* previous = nullptr;

    void SetUp() override {
        // Must be set before Load, which gets its module through GetTestModule.
        g_module = &module;
        previous = CFormModule::SetFormModule(&holder);
        ASSERT_TRUE(holder.Load(GetTestModule, BinDir().c_str()))
            << holder.GetLastFileMessage().GetString();
        // Ties the holder to the store, which is still empty. A test first fills the store and
        // then calls holder.LoadState to bring the values into the module.
        holder.BindDocument(&store);
    }
    void TearDown() override {
        // Unload comes first, while the module is still reachable and the holder still installed;
        // the rest undoes SetUp.
        holder.Unload();
        CFormModule::SetFormModule(previous);
        g_module = nullptr;
    }

    // Reads a text field, at most 63 characters of it. The buffer is not initialised, so this
    // relies on GetTextValue writing a NUL for an empty field too.
    std::string Text(WORD form, BYTE copy, WORD number) {
        char text[64];
        holder.GetTextValue(form, copy, number, text, sizeof text);
        return text;
    }
};

TEST_F(BusinessFile, TheBuiltSampleOpensWithItsFormsAndAnswers) {
    // Opened by hand rather than through ReadStoredBusiness, because the test needs the archive
    // afterwards to see where the data ends.
    CFile file((BinDir() + "Sample.qor").c_str(), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    DWORD version = 0;
    // The version stands ahead of the document in the file and has to be read off before
    // Serialize.
    ar >> version;
    EXPECT_EQ(version, SampleBusiness::kVersion);
    store.Serialize(ar);
    // The to-do list follows the values: the owner's past-due item with its
    // note, a completed and a hidden generated item.  Then the empty lists,
    // and the file ends.
    CToDoItemList& todo = *store.GetToDoList();
    // An ASSERT, since the lines below index the items and must not run on a shorter list.
    ASSERT_EQ(todo.GetCount(), 3);
    EXPECT_TRUE(todo.GetItem(0)->IsUserAdded());
    EXPECT_EQ(todo.GetItem(0)->GetDueDate(), CDate::ToJulian(12, 1, 2026));
    EXPECT_TRUE(todo.GetItem(0)->HasNote());
    EXPECT_EQ(todo.GetItem(1)->GetDoneDate(), CDate::ToJulian(11, 20, 2026));
    EXPECT_TRUE(todo.GetItem(1)->IsDone());
    EXPECT_EQ(todo.GetItem(1)->GetLink().str(), "/FORMSLIST");
    EXPECT_FALSE(todo.GetItem(2)->IsShown());
    EXPECT_FALSE(todo.GetItem(2)->IsUserAdded());
    // Starts at a value other than the expected 0, so a GetValue that leaves it alone is noticed.
    // The interview number below does the same.
    DWORD row = 9;
    EXPECT_TRUE(store.GetValue("TODO TOP_ROW", row));
    EXPECT_EQ(row, 0u);
    EXPECT_TRUE(store.GetValue("TODO CUR_ROW", row));
    // Two bookmarks, and one saved result set with no set current.
    const CBookMarkList& bookmarks = *store.GetBookMarkList();
    ASSERT_EQ(bookmarks.GetCount(), 2);
    CString text;
    bookmarks.GetTitle(0, text);
    EXPECT_EQ(std::string(text), "Payroll Basics");
    bookmarks.GetLocation(1, text);
    EXPECT_EQ(std::string(text), "/EXPHELP/TAXES/@");
    const CSearchList& searches = *store.GetSearchList();
    ASSERT_EQ(searches.GetSavedCount(), 1);
    EXPECT_EQ(searches.GetItem(0)->m_strName.str(), "Payroll or retirement");
    EXPECT_EQ(searches.GetItem(0)->m_strWord2.str(), "retirement");
    // Operator 2 goes with the "or" in the name of the set; the round-trip test below gets 3 for
    // Not.
    EXPECT_EQ(searches.GetItem(0)->m_nOperator2, 2u);
    EXPECT_FALSE(searches.GetItem(0)->m_hits.IsEmpty());
    EXPECT_TRUE(searches.GetName().IsEmpty());
    for (int box = 0; box < 3; ++box)
        EXPECT_EQ(searches.GetHistory(box).GetSize(), 0);
    // One byte more than the document holds: reading 0 bytes proves that Serialize consumed the
    // file to its end.
    BYTE beyond;
    EXPECT_EQ(ar.Read(&beyond, 1), 0u);
    DWORD interview = 9;
    EXPECT_TRUE(store.GetValue("MODUFL IVIEW", interview)) << "kept as a 4-byte number";
    EXPECT_EQ(interview, 0u);

    // Up to here the checks read the store. This call brings the form values into the module, and
    // the holder can answer for them from now on.
    ASSERT_TRUE(holder.LoadState());
    // Field numbers count separately for each type, so this form has a text 1 as well as a number
    // 1.
    EXPECT_EQ(Text(kIncome, 1, 1), "Harbor Light Bakery");
    // Lines 3, 5 and 10 (whole dollars) were worked out by the module before
    // saving; line 9 keeps the owner's override, line 6 is marked estimated.
    EXPECT_EQ(holder.GetNumberValue(kIncome, 1, 3), 410000);
    EXPECT_EQ(holder.GetNumberValue(kIncome, 1, 5), 245000);
    EXPECT_EQ(holder.GetNumberValue(kIncome, 1, 9), 150000);
    EXPECT_EQ(holder.GetFieldStatus(kIncome, 1, FIELD_NUMBER, 9), FIELD_OVERRIDDEN);
    EXPECT_EQ(holder.GetFieldStatus(kIncome, 1, FIELD_NUMBER, 6),
              FIELD_ESTIMATED | FIELD_HAS_NOTE | FIELD_BOOKKEEPER);
    // Every stored register belongs to a field that shows it has one: the
    // form marks it, and the marker's pop-up offers it.
    int registers = 0;
    // Relies on the store handing out names in sorted order, which keeps those with one prefix
    // together. The walk starts at the first name not below the prefix and ends at the first that
    // does not begin with its 7 characters, or when no name is left.
    for (CString name = store.FindNameAtOrAfter("MOD_BD "); name.Left(7) == "MOD_BD ";
         name = store.FindNameAfter(name)) {
        int form = 0, copy = 0, type = 0, field = 0;
        // The name carries form, copy, type and field as padded decimals: "MOD_BD 002 003 002 002"
        // gives 2, 3, 2, 2. All four must convert before they can be used as arguments.
        ASSERT_EQ(std::sscanf(name, "MOD_BD %d %d %d %d", &form, &copy, &type, &field), 4)
            << name.str();
        EXPECT_TRUE(holder.GetFieldStatus(static_cast<WORD>(form), static_cast<BYTE>(copy),
                                          static_cast<BYTE>(type), static_cast<WORD>(field)) &
                    FIELD_BOOKKEEPER)
            << name.str();
        ++registers;
    }
    // Without this the test would also pass if the walk found no register at all.
    EXPECT_GT(registers, 0);
    EXPECT_EQ(holder.GetNumberValue(kIncome, 1, 10), 95000);
    // The second statement, the catering: lines 3, 5, 9, 10 worked out.
    EXPECT_EQ(Text(kIncome, 2, 1), "Harbor Light Catering");
    EXPECT_EQ(holder.GetNumberValue(kIncome, 2, 3), 18000);
    EXPECT_EQ(holder.GetNumberValue(kIncome, 2, 5), 11000);
    EXPECT_EQ(holder.GetNumberValue(kIncome, 2, 9), 4000);
    // The same sum for the second copy: 11000 - 4000 = 7000.
    EXPECT_EQ(holder.GetNumberValue(kIncome, 2, 10), 7000);
    EXPECT_EQ(holder.GetFieldStatus(kIncome, 2, FIELD_NUMBER, 9), 0);
    EXPECT_FALSE(holder.QueryFormCopy(COPY_HAS_DATA, kIncome, 3));
    // Form 110 is fed by line 10 of both copies, so it cannot be deleted.
    EXPECT_EQ(holder.GetNumberValue(kSummary, 1, 1), 102000);
    EXPECT_EQ(holder.GetNumberValue(kSummary, 1, 6), 102000);
    EXPECT_TRUE(holder.QueryFormCopy(COPY_LISTABLE, kSummary, 1));
    EXPECT_FALSE(holder.QueryFormCopy(COPY_LISTABLE, kIncome, 2));
    // Three pieces of equipment, each copy labelled by its first line, line
    // 5 worked out as line 3 times line 4.
    const struct {
        BYTE copy;
        const char* label;
        // Number fields 1 and 2 of the form. In each row the share is a fifth of the cost, for
        // example 1450000 x 20% = 290000.
        LONG cost, share;
    } equipment[] = {
        {1, "Deck oven", 1450000, 290000},
        {2, "Stand mixer", 380000, 76000},
        {3, "Display case", 520000, 104000},
    };
    for (const auto& e : equipment) {
        SCOPED_TRACE(e.label);
        char label[64] = {};
        holder.GetCopyLabel(kEquipment, e.copy, label, 0, sizeof label);
        EXPECT_STREQ(label, e.label);
        EXPECT_EQ(holder.GetNumberValue(kEquipment, e.copy, 1), e.cost);
        EXPECT_EQ(holder.GetNumberValue(kEquipment, e.copy, 2), e.share);
    }
    // The copy after the last one in the table must be empty, so the sample holds no further
    // equipment.
    EXPECT_FALSE(holder.QueryFormCopy(COPY_HAS_DATA, kEquipment, 4));
    EXPECT_TRUE(holder.QueryFormCopy(COPY_HAS_DATA, kNyRegister, 1));
    char name[16];
    holder.GetPersonName2(name, sizeof name);
    EXPECT_STREQ(name, "Daniel");

    // The Startup Interview's progress and a start on the plans.
    const auto word = [&](const char* key) {
        // Reads a stored word, two bytes with the low one first. The zeroed bytes keep the result
        // defined when a name is missing, and the size check then reports that name.
        BYTE bytes[2] = {};
        EXPECT_EQ(store.GetValueSize(key), 2) << key;
        store.GetValue(key, bytes, sizeof bytes);
        return bytes[0] | (bytes[1] << 8);
    };
    // The names carry the script, then form and copy; IVD_OPEN adds one more number.
    EXPECT_EQ(word("IVD_OPEN ABOUT.IVW 109 001 001"), 1);
    EXPECT_EQ(word("IVD_OPEN ABOUT.IVW 109 001 004"), 3);
    EXPECT_EQ(word("IVD_LAST ABOUT.IVW 109 001"), 4);
    EXPECT_EQ(word("IVD_LAST I0QOUSBP.IVW 116 001"), 2);
    EXPECT_EQ(Text(116, 1, 1), "Harbor Light Bakery");
    EXPECT_EQ(holder.GetNumberValue(116, 1, 1), 85000);
    EXPECT_EQ(holder.GetNumberValue(117, 1, 1), 1200000);

    // Load is handed neither holder nor store, so the answers below depend on the holder that
    // SetUp installed for the whole process.
    CBusinessProfile profile;
    profile.Load(0, 0);
    EXPECT_EQ(profile.GetStateName(), "New York");
    EXPECT_EQ(profile.GetCompanyName(), "Harbor Light Bakery");
    EXPECT_EQ(profile.GetEntityName(), "Corporation");
    EXPECT_TRUE(profile.IsCloselyHeldCorporation());
    EXPECT_TRUE(profile.HasInventories());
    EXPECT_EQ(profile.GetEmployees(), 8);
    EXPECT_EQ(profile.GetGrossReceiptsClass(), 1);
    EXPECT_EQ(profile.GetBusinessType(), "Food");
    // The expansion is page markup: a line break tag parts the two goals, and the ampersand in the
    // products comes out escaped.
    CString line = "{TEXTFIELD NAME=GOAL} / {TEXTFIELD NAME=PRODUCTS}";
    profile.ExpandMacros(line);
    EXPECT_EQ(line, "Open a second shop in Queens <BR>Hire two more bakers / Bread, pastries "
                    "&amp custom cakes");
}

// The Startup Interview of the sample offers every start: the questions
// left unanswered or marked not sure, and where the user left off.
TEST_F(BusinessFile, TheSampleStartupInterviewOffersEveryStart) {
    // Fills the store only; LoadState then passes the form values on to the module.
    ReadStoredBusiness(BinDir() + "Sample.qor", store);
    ASSERT_TRUE(holder.LoadState());
    CInterviewScript script;
    ASSERT_EQ(script.Read((BinDir() + "ABOUT.IVW").c_str()), 1);
    // The script is told its form and copy before Parse and gets the stored values after it. Both
    // must be in place before it is asked for open questions, because the progress is stored under
    // form 109, copy 1.
    script.SetFormCopy(kInterview, 1);
    ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
    script.SetDocumentValues(&store);
    CString name;
    EXPECT_TRUE(script.NextUnanswered(name, TRUE));
    EXPECT_EQ(name.str(), "Operations");
    CString last;
    // ReadLast gives a question, not a name, so the name is looked up in a second step. ASSERT
    // keeps a failed lookup from being compared as text.
    ASSERT_TRUE(script.GetQuestionName(script.ReadLast(), last));
    EXPECT_EQ(last.str(), "Owner");
}

// The interview window shows its tip mark on every question, so a question
// of a sample script without a tip shows the mark over an empty pane.
TEST_F(BusinessFile, EverySampleInterviewQuestionHasATip) {
    // Adding a script to the sample means adding its name here, as the folder is not searched.
    for (const char* name :
         {"ABOUT.IVW", "I0QOUSBP.IVW", "I0QOUSMP.IVW", "I0QOUSSV.IVW", "I0QOUSEI.IVW",
          "I0QOUSPL.IVW", "I0QOUSSE.IVW", "I0QOUSPY.IVW", "I0QOUSEQ.IVW", "I0QOUSC4.IVW"}) {
        SCOPED_TRACE(name);
        CInterviewScript script;
        ASSERT_EQ(script.Read((BinDir() + name).c_str()), 1)
            << script.GetLastErrorText().GetString();
        ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
        // A script without questions would pass the loop below unchecked.
        ASSERT_GT(script.GetQuestionCount(), 0);
        for (WORD i = 0; i < script.GetQuestionCount(); ++i) {
            const InterviewQuestion& question = script.GetQuestion(i);
            EXPECT_FALSE(question.tipPage.IsEmpty()) << question.name.GetString();
        }
    }
}

TEST_F(BusinessFile, TheSampleSavesBackByteForByte) {
    // Saving writes the reminders to the program's settings: keep them here.
    TempDir scratch;
    const char* old = std::getenv("QOR_WINDIR");
    // Copied into a string at once, because the setenv below may invalidate the pointer getenv
    // returned. An unset variable and an empty one both end up as "" and are restored by
    // unsetting.
    const std::string oldWinDir = old ? old : "";
    ::setenv("QOR_WINDIR", scratch.file("windows").c_str(), 1);
    // Reads a whole file in binary mode, so no byte is translated. A file that cannot be opened
    // gives an empty string.
    auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string sample = bytesOf(BinDir() + "Sample.qor");
    // Keeps the final comparison from succeeding on two empty strings when neither file could be
    // read.
    ASSERT_GT(sample.size(), 1000u);
    CQORNavigator navigator;
    CString error;
    ASSERT_TRUE(CBusinessFile::Open((BinDir() + "Sample.qor").c_str(), store, navigator, error))
        << error.GetString();
    // Saved under another name in the temporary folder, so the built sample stays as it is for the
    // other tests.
    const std::string saved = scratch.file("Saved.qor");
    ASSERT_TRUE(CBusinessFile::Save(saved.c_str(), store, navigator, error)) << error.GetString();
    if (oldWinDir.empty())
        ::unsetenv("QOR_WINDIR");
    else
        ::setenv("QOR_WINDIR", oldWinDir.c_str(), 1);
    // Compared inside EXPECT_TRUE so that a difference prints the short message and not the binary
    // content of both files.
    EXPECT_TRUE(bytesOf(saved) == sample) << "the saved sample differs from the one built";
}

TEST_F(BusinessFile, TheSecondSampleHasNoState) {
    ReadStoredBusiness(BinDir() + "NoState.qor", store);
    ASSERT_TRUE(holder.LoadState());
    EXPECT_EQ(Text(kInterview, 1, 1), "Cedar Lane Crafts");
    // Starts as "x", so the empty text expected below shows that the getter really wrote to the
    // buffer. The California test does the reverse and starts empty.
    char state[8] = "x";
    holder.GetPickValue(kInterview, 1, 1, state, sizeof state);
    EXPECT_STREQ(state, "");
    // The value has to be absent altogether; a stored 0 would fail as well.
    EXPECT_FALSE(store.HasValue("MODUFL ALLSTATES")) << "the forms list decides from the state";
}

TEST_F(BusinessFile, TheBusinessInCaliforniaHasItsFormsListsAndSearch) {
    ReadStoredBusiness(BinDir() + "Sunset.qor", store);
    ASSERT_TRUE(holder.LoadState());
    EXPECT_EQ(Text(kInterview, 1, 1), "Sunset Cycle Works");
    char state[8] = "";
    holder.GetPickValue(kInterview, 1, 1, state, sizeof state);
    EXPECT_STREQ(state, "CA");
    // The copy is printed as an int, since a BYTE would come out as a character.
    for (BYTE copy = 1; copy <= 4; ++copy)
        EXPECT_TRUE(holder.QueryFormCopy(COPY_HAS_DATA, kEquipment, copy)) << int(copy);
    EXPECT_TRUE(holder.QueryFormCopy(COPY_HAS_DATA, 6, 1)); // I0QOCARG
    // One item due, one done; two bookmarks and a saved search.
    CToDoItemList& todo = *store.GetToDoList();
    ASSERT_EQ(todo.GetCount(), 2);
    EXPECT_EQ(todo.GetItem(0)->GetDueDate(), CDate::ToJulian(1, 15, 2027));
    EXPECT_FALSE(todo.GetItem(0)->IsDone());
    EXPECT_TRUE(todo.GetItem(1)->IsDone());
    EXPECT_EQ(store.GetBookMarkList()->GetCount(), 2);
    EXPECT_EQ(store.GetSearchList()->GetSavedCount(), 1);
}

// Every stored number lies within what its field accepts when typed: two
// decimals up to 99,999.99, none up to 9,999,999, a percentage up to 100;
// larger amounts belong in whole-dollar fields.
TEST_F(BusinessFile, EverySampleValueCanBeTypedBackIntoItsField) {
    for (const char* name : {"Sample.qor", "NoState.qor", "Sunset.qor"}) {
        SCOPED_TRACE(name);
        // A store of its own for each file, so that no value of one business is left over when the
        // next is checked.
        CQORDataObject business;
        holder.BindDocument(&business);
        ReadStoredBusiness(BinDir() + name, business);
        ASSERT_TRUE(holder.LoadState());
        // 117 is the number of forms the module reports for QUERY_FORM_COUNT.
        for (WORD form = 1; form <= 117; ++form) {
            // Asked with FIELD_STATUS, the count serves as the highest field id of the form. Ids
            // run across the types, unlike the field numbers.
            const WORD fields = module.GetFieldCount(form, FIELD_STATUS);
            const BYTE copies = static_cast<BYTE>(module.QueryForm(COPIES_ALL, form));
            for (BYTE copy = 1; copy <= copies; ++copy)
                for (WORD id = 1; id <= fields; ++id) {
                    const BYTE type = module.GetFieldIdType(form, id);
                    // The other types have no amount to compare with a limit.
                    if (type != FIELD_NUMBER && type != FIELD_PERCENT)
                        continue;
                    // The holder's getters want the number within the type, so the id is
                    // translated first.
                    const WORD number = module.MapFieldNumber(form, id);
                    // The stored number, the amount times 10 to the power of
                    // its decimals, stays within seven digits.
                    const long long decimals = module.GetNextGroupField(form, id);
                    // One limit serves both kinds of number field: 9999999 stands for 99,999.99
                    // with two decimals and for 9,999,999 with none. Negative amounts may be as
                    // large.
                    long long value = 0, low = -9999999, limit = 9999999;
                    if (type == FIELD_PERCENT) {
                        value = static_cast<long long>(holder.GetPercentValue(form, copy, number));
                        low = 0;
                        // A hundred percent is stored as 10000 where the field has two decimals
                        // and as 100 otherwise. A percentage cannot be negative, hence the lower
                        // limit of 0.
                        limit = decimals == 2 ? 10000 : 100;
                    } else {
                        value = holder.GetNumberValue(form, copy, number);
                    }
                    EXPECT_LE(value, limit) << form << "." << int(copy) << " field " << id;
                    EXPECT_GE(value, low) << form << "." << int(copy) << " field " << id;
                }
        }
        // The local store is destroyed at the end of this round, so the holder has to let go of it
        // first.
        holder.BindDocument(&store);
    }
}

TEST_F(BusinessFile, FaultySourceLinesAreNamedAndStoreNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each row breaks a single rule, several of them by one step: 4294967296 is one more than 32
    // bits hold, 65536 one more than a word, and the long description has 33 characters where 32
    // fit. The expected text leaves out the line number, which is added below.
    const Case cases[] = {
        {"I0QOTXIN.1.A6 Harbor", "no \"=\" between name and value"},
        {"dword MODUFL IVIEW = x", "\"x\" for MODUFL IVIEW is not a whole number"},
        {"dword MODUFL IVIEW = -1", "\"-1\" for MODUFL IVIEW is not a whole number"},
        {" = x", "no name before \"=\""},
        {"I0QOTXIN.A6 = x", "\"I0QOTXIN.A6\" is not form.copy.field"},
        {"I0QOZZZZ.1.A6 = x", "no form \"I0QOZZZZ\""},
        {"I0QOTXIN.2.A6 = x", "form \"I0QOTXIN\" has no copy \"2\""},
        {"I0QOTXIN.0.A6 = x", "form \"I0QOTXIN\" has no copy \"0\""},
        {"I0QOTXIN.one.A6 = x", "form \"I0QOTXIN\" has no copy \"one\""},
        {"I0QOTXIN.1.NOPE = x", "form \"I0QOTXIN\" has no field \"NOPE\""},
        {"I0QOTXIN.1.A118 = 12x", "\"12x\" for I0QOTXIN.1.A118 is not a whole number"},
        {"I0QOTXIN.1.A118 = 4294967296",
         "\"4294967296\" for I0QOTXIN.1.A118 is not a whole number"},
        {"I0QOTXIN.1.A132 = -5", "\"-5\" for I0QOTXIN.1.A132 is not a percentage in hundredths"},
        {"I0QOTXIN.1.A131 = 2/30/2026", "\"2/30/2026\" for I0QOTXIN.1.A131 is not a date "
                                        "month/day/year"},
        {"I0QOTXIN.1.A131 = 4/1/2026x", "\"4/1/2026x\" for I0QOTXIN.1.A131 is not a date "
                                        "month/day/year"},
        {"I0QOTXIN.1.MAR = 2", "\"2\" for I0QOTXIN.1.MAR is not a mark 0 or 1"},
        {"MOD_FD 109 001 = x", "\"MOD_FD 109 001\" is a value of the form state"},
        {"register GOAL = x", "\"register\" needs form.copy.field"},
        {"word IVD_LAST ABOUT.IVW 109 001 = 65536", "\"65536\" is no word from 0 to 65535"},
        {"word IVD_LAST ABOUT.IVW 109 001 = -1", "\"-1\" is no word from 0 to 65535"},
        {"word IVD_LAST ABOUT.IVW 109 001 = 4x", "\"4x\" is no word from 0 to 65535"},
        {"register I0QOUSPL.1.L6 = 1/5/2026 | Flour", "\"1/5/2026 | Flour\" is not date | "
                                                      "description | cents"},
        {"register I0QOUSPL.1.L6 = 2/30/2026 | Flour | 5",
         "\"2/30/2026 | Flour | 5\" has no valid date"},
        {"register I0QOUSPL.1.L6 = - | Flour | 5x", "\"- | Flour | 5x\" has no amount in cents"},
        {"register I0QOUSPL.1.L6 = - | 123456789012345678901234567890123 | 5",
         "\"- | 123456789012345678901234567890123 | 5\" has a description longer than 32 "
         "characters"},
        {"bookmark = /EXPHELP/TAXES/@", "the bookmark is not location | title"},
        {"search hit = /EXPHELP/TAXES/@ | Taxes | 0",
         "the search hit comes before any \"search\" line"},
        {"search = Set | cash", "the search is not name | word | op | word | op | word | "
                                "selection | top"},
        {"search = Set | cash | Maybe | b | - | - | 0 | 0",
         "the search has an operator other than -, And, Or, Not"},
        {"search =  | cash | - | - | - | - | 0 | 0", "the search has no name of its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The tested line is the fourth: comment and blank lines count as well, and a line may end
        // in CR LF. Valid assignments stand before and after it.
        const std::string source = std::string("# a comment\n\nTFD_A = kept back\r\n") + c.line +
                                   "\nI0QOTXIN.1.A6 = never reached\n";
        CString error;
        // All rows share one holder and one store, so each relies on the row before having left
        // nothing behind.
        EXPECT_FALSE(SampleBusiness::Apply(source, holder, store, error));
        EXPECT_EQ(error, ("line 4: " + std::string(c.error)).c_str());
        EXPECT_EQ(store.GetValueCount(), 0);
        // The assignment after the faulty line has not reached the form.
        EXPECT_EQ(Text(kInterview, 1, 1), "");
    }
}

TEST_F(BusinessFile, AppliedSourceRoundTripsThroughAWrittenFile) {
    // A doubled backslash before n puts two characters, a backslash and an n, inside a value; the
    // plain escape at the end of each string ends the source line.
    const std::string source = "I0QOTXIN.1.A6 = Corner Shop\n"
                               "I0QOTXIN.1.A131 = 12/31/2027\n"
                               "I0QOUSPL.3.L1 = 500\n"
                               "I0QOUSPL.3.L2 = 800\n"
                               "TFD_NOTE = first\\nsecond\n"
                               "word IVD_OPEN ABOUT.IVW 109 001 002 = 259\n"
                               "register I0QOUSPL.3.L2 = 1/5/2026 | Flour | -150\n"
                               "register I0QOUSPL.3.L2 = - |  | 0\n"
                               "note I0QOUSPL.3.L2 = one\\ntwo\n"
                               "bookmark = /EXPHELP/TAXES/@ | Taxes\n"
                               "search = Mine | cash | Not | rent | - | - | 1 | 0\n"
                               "search hit = /EXPHELP/A/@HIGHLIGHT/cash|rent | Zeta | 1\n"
                               "search hit = /EXPHELP/B/@HIGHLIGHT/cash | alpha | 0\n";
    CString error;
    ASSERT_TRUE(SampleBusiness::Apply(source, holder, store, error)) << error.GetString();
    // The written backslash and n have become a CR LF pair in the store.
    EXPECT_EQ(store.GetValueText("TFD_NOTE"), "first\r\nsecond");
    // A word: two bytes, low byte first, under a name that holds dots.
    BYTE word[2] = {};
    ASSERT_EQ(store.GetValueSize("IVD_OPEN ABOUT.IVW 109 001 002"), 2);
    ASSERT_TRUE(store.GetValue("IVD_OPEN ABOUT.IVW 109 001 002", word, sizeof word));
    // 259 is 1 x 256 + 3, so the bytes are 3 and 1.
    EXPECT_EQ(word[0], 3);
    EXPECT_EQ(word[1], 1);
    // Register rows: Julian day, 32 description bytes, cents; the note with
    // its NUL.
    ASSERT_EQ(store.GetValueSize("MOD_BD 002 003 002 002"), 80);
    // Two rows of 40 bytes: 4 for the day, 32 for the description, 4 for the cents. The name gives
    // form 2, copy 3, type 2, field 2.
    BYTE rows[80];
    ASSERT_TRUE(store.GetValue("MOD_BD 002 003 002 002", rows, sizeof rows));
    // Put together from the three low bytes of the day, lowest first.
    EXPECT_EQ(rows[0] | (rows[1] << 8) | (rows[2] << 16),
              static_cast<int>(CDate::ToJulian(1, 5, 2026)));
    EXPECT_STREQ(reinterpret_cast<const char*>(rows + 4), "Flour");
    // The cents start at 4 + 32 = 36. The top byte is included because it carries the sign of
    // -150.
    EXPECT_EQ(rows[36] | (rows[37] << 8) | (rows[38] << 16) | (rows[39] << 24), -150);
    // The second row was given as no date, no description and 0 cents, which leaves all of its 40
    // bytes zero. It still counts as a row.
    EXPECT_EQ(std::count(rows + 40, rows + 80, 0), 40);
    // Three letters, CR LF, three letters and the NUL: 3 + 2 + 3 + 1 = 9.
    EXPECT_EQ(store.GetValueSize("MOD_ND 002 003 002 002"), 9);
    EXPECT_EQ(store.GetValueText("MOD_ND 002 003 002 002"), "one\r\ntwo");
    TempDir scratch;
    const std::string path = scratch.file("qor_sample_roundtrip.qor");
    {
        // The block ends the lives of archive and file, so the file is complete and closed before
        // it is read again. The archive is closed first, while its file still exists.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        SampleBusiness::Write(ar, store);
        ar.Close();
    }
    // Read into a second store, so that no answer below can come from the one Apply filled.
    CQORDataObject reopened;
    ReadStoredBusiness(path, reopened);
    std::remove(path.c_str());
    // A static call, so it works on the process-wide holder, which is this test's own. It has to
    // come before LoadState: the module still has the values from Apply, and the holder is still
    // bound to the old store.
    CFormModule::ResetContentModule(&reopened);
    ASSERT_TRUE(holder.LoadState());
    EXPECT_EQ(Text(kInterview, 1, 1), "Corner Shop");
    CString date;
    holder.GetFieldValueText(kInterview, 1, FIELD_DATE, 1, date);
    EXPECT_EQ(date, "12/31/2027");
    // 500 - 800 = -300, so a negative result survives the file.
    EXPECT_EQ(holder.GetNumberValue(kIncome, 3, 3), -300); // worked out, then stored
    EXPECT_EQ(reopened.GetValueText("TFD_NOTE"), "first\r\nsecond");
    // The bookmark and the saved set, its hits in title order.
    ASSERT_EQ(reopened.GetBookMarkList()->GetCount(), 1);
    const CSearchList& sets = *reopened.GetSearchList();
    ASSERT_EQ(sets.GetSavedCount(), 1);
    const CSearchItem& set = *sets.GetItem(0);
    EXPECT_EQ(set.m_strName.str(), "Mine");
    EXPECT_EQ(set.m_strWord2.str(), "rent");
    EXPECT_TRUE(set.m_strWord3.IsEmpty());
    // The word Not of the source line, stored as its number.
    EXPECT_EQ(set.m_nOperator2, 3u);
    // From the last two parts of the search line, "1 | 0": selection 1, top 0.
    EXPECT_EQ(set.m_nSelection, 1u);
    ASSERT_EQ(set.m_hits.GetCount(), 2);
    CString title;
    set.m_hits.GetTitle(0, title);
    // The source gives Zeta first. Alpha leads only if case is ignored, since a capital Z comes
    // before a small a by character code.
    EXPECT_EQ(title.str(), "alpha");
    // The kind 1 was given for Zeta and has moved with it to second place, as has the location
    // below.
    EXPECT_EQ(set.m_hits.GetKind(1), 1u);
    CString location;
    set.m_hits.GetLocation(1, location);
    // The bar between the two words has no spaces around it, unlike those that part the fields,
    // and so stays within the location.
    EXPECT_EQ(location.str(), "/EXPHELP/A/@HIGHLIGHT/cash|rent");
}

} // namespace sample_business_test
