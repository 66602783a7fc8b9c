/*
 * Checks how form copies are saved to and restored from named document values, and how the holder
 * walks, counts, resets and deletes them. The tests put texts, numbers and status flags straight
 * into a fake module, call the holder, then compare the named values or the module's call log.
 * MOD_FS carries the module's own state, while MOD_FD with a form and a copy number carries the
 * fields of one copy. A test that adds a form unloads the holder and binds it again. The log grows
 * from call to call, so exact comparisons clear it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/testing/HolderFixture.h"

namespace form_state_test {

// Builds a stored copy value: ten 16-bit section lengths, low byte first, then the body. Lengths
// not given are written as zero, so the head is 20 bytes whatever is passed. The lengths are not
// checked against the body, which lets the damage cases lie about them.
std::vector<BYTE> Block(const std::vector<WORD>& lengths, const std::string& body) {
    std::vector<BYTE> out;
    for (int i = 0; i < 10; ++i) {
        const WORD l = i < static_cast<int>(lengths.size()) ? lengths[i] : 0;
        out.push_back(static_cast<BYTE>(l));
        out.push_back(static_cast<BYTE>(l >> 8));
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Gives the four bytes of a number, lowest first, on any host. For example -1234 is 0xFFFFFB2E and
// becomes 2E FB FF FF.
std::string U32(DWORD v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

class FormState : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        // Form 1: every field type; two copies.
        m_full = module.AddForm("I0QOUSAA", {2, 1, 1, 1, 1, 1, 1, 1, 1}, 2);
        // Form 2: two text fields and two numbers; copies of three classes.
        m_small = module.AddForm("I0QOUSBB", {2, 2}, 2, 1, 1);
        // Binding comes after both forms are in the module. The copies of form 2 number 1 to 4:
        // two of the first class, then one of each other class.
        Bind();
    }

    // Puts a value in each field of form 1, so that a save has to write all nine value sections.
    // The second text is empty on purpose: it still takes up its terminator in the text section.
    void FillFullCopy(BYTE copy) {
        module.SetText(m_full, copy, 1, 1, "Acme & Sons");
        module.SetText(m_full, copy, 1, 2, "");
        module.SetNumber(m_full, copy, 2, 1, static_cast<DWORD>(-1234));
        module.SetNumber(m_full, copy, 3, 1, 146157);
        module.SetText(m_full, copy, 4, 1, "123456789");
        module.SetNumber(m_full, copy, 5, 1, 1);
        module.SetNumber(m_full, copy, 6, 1, 2);
        module.SetText(m_full, copy, 7, 1, "5551234567");
        module.SetText(m_full, copy, 8, 1, "Retail");
        module.SetNumber(m_full, copy, 9, 1, 750);
        // Two flags on one field and one flag on the last field show that status is stored as a
        // whole byte and at the right position.
        module.At(m_full, copy).status[{1, 2}] = FIELD_OVERRIDDEN | FIELD_HAS_NOTE;
        module.At(m_full, copy).status[{9, 1}] = FIELD_ESTIMATED;
    }

    WORD m_full = 0;
    WORD m_small = 0;
};

// Copy 2 is filled and copy 1 left empty, so the test sees both the copy number in the value's
// name and the skipping of a copy without data.
TEST_F(FormState, SavedCopyHasTheStoredLayout) {
    FillFullCopy(2);
    ASSERT_TRUE(holder.SaveState());
    ASSERT_TRUE(values.HasValue("MOD_FS"));
    EXPECT_EQ(values.GetValueSize("MOD_FS"), FakeModule::kStateSize);
    EXPECT_FALSE(values.HasValue("MOD_FD 001 001")); // no data, not stored
    // The sections follow the field types 1 to 9, and the status bytes come last, one per field in
    // the same order. Byte 1 of the status is text 2 with 5, and byte 9 is the number of type 9
    // with 2. The explicit string lengths matter, because a literal with zeros inside would
    // otherwise end at the first of them.
    const std::string expected =
        std::string("Acme & Sons\0\0", 13) + U32(static_cast<DWORD>(-1234)) + U32(146157) +
        std::string("123456789\0", 10) + "\x01" + "\x02" + std::string("5551234567\0", 11) +
        std::string("Retail\0", 7) + U32(750) + std::string("\0\x05\0\0\0\0\0\0\0\x02", 10);
    // The first length is 13: eleven letters, their terminator, and the lone terminator of the
    // empty text. The ten lengths add up to 65, so with the head the value has 85 bytes.
    const auto block = Block({13, 4, 4, 10, 1, 1, 11, 7, 4, 10}, expected);
    // The size is asserted first because GetValue fills a buffer of exactly this size.
    ASSERT_EQ(values.GetValueSize("MOD_FD 001 002"), block.size());
    std::vector<BYTE> stored(block.size());
    values.GetValue("MOD_FD 001 002", stored.data());
    EXPECT_EQ(stored, block);
    // Saving first commits every copy with data and releases the others.
    EXPECT_TRUE(module.Logged("FormOp 4 1 2 1"));
    EXPECT_TRUE(module.Logged("CommitCopy 1 2"));
    EXPECT_TRUE(module.Logged("ReleaseCopy 1 1"));
}

TEST_F(FormState, RoundTripThroughTheNamedValues) {
    FillFullCopy(1);
    module.SetText(m_small, 4, 1, 1, "joint text");
    module.SetNumber(m_small, 4, 2, 2, 42);
    ASSERT_TRUE(holder.SaveState());

    // A new module state, as after opening the file in a fresh session.
    FakeModule before = module;
    // The copy of the module is taken before this call, since the reset drops the values it is
    // later compared with. What LoadState brings back can then come only from the named values.
    CFormModule::ResetContentModule(&values);
    EXPECT_TRUE(module.copies.empty());
    ASSERT_TRUE(holder.LoadState());
    // The second pair is copy 4 of form 2, the last copy of its last class, so numbering across
    // classes is part of the round trip.
    for (const auto& key : {std::make_pair(m_full, BYTE(1)), std::make_pair(m_small, BYTE(4))}) {
        auto& was = before.At(key.first, key.second);
        auto& now = module.At(key.first, key.second);
        EXPECT_TRUE(now.exists);
        EXPECT_TRUE(now.hasData);
        for (const auto& [field, text] : was.texts)
            EXPECT_EQ(now.texts[field], text);
        for (const auto& [field, number] : was.numbers)
            EXPECT_EQ(now.numbers[field], number);
        for (const auto& [field, status] : was.status)
            EXPECT_EQ(now.status[field], status);
    }
    // Every listable copy was told about the load.
    EXPECT_TRUE(module.Logged("FormOp 128 2 4 0"));
    // Copy 2 of form 1 never had data, yet the load is announced for it as well.
    EXPECT_TRUE(module.Logged("FormOp 128 1 2 0"));
}

TEST_F(FormState, DocumentWithoutFormStateLoadsEmpty) {
    ASSERT_TRUE(holder.LoadState());
    EXPECT_FALSE(module.Logged("SetState 64"));
    // A copy with data in the state but no stored values still exists.
    std::vector<BYTE> state(FakeModule::kStateSize, 0);
    // The state has a byte per copy. Form 1, copy 2 is byte 1 and, further down, form 2, copy 1 is
    // byte 8, which fits eight bytes to a form.
    state[1] = 1; // form 1, copy 2
    values.SetValue("MOD_FS", state.data(), static_cast<WORD>(state.size()));
    ASSERT_TRUE(holder.LoadState());
    EXPECT_TRUE(module.At(m_full, 2).exists);
    EXPECT_TRUE(module.At(m_full, 2).texts.empty());
    // An empty stored value is no value: the copy exists and stays empty.
    values.SetValue("MOD_FD 001 002", "", 0);
    // Without this the search for RemoveCopy would also look at entries from the earlier loads.
    module.log.clear();
    ASSERT_TRUE(holder.LoadState());
    EXPECT_TRUE(module.At(m_full, 2).exists);
    EXPECT_FALSE(module.Logged("RemoveCopy 1 2"));
}

TEST_F(FormState, ShortSectionsRestoreOnlyWhatIsStored) {
    // These two fields have no bytes in the stored value below. Their old contents show whether
    // the load leaves such fields alone or blanks them.
    module.At(m_small, 1).texts[{1, 2}] = "kept";
    module.At(m_small, 1).numbers[{2, 2}] = 99;
    // Four text bytes hold one text of two, four number bytes hold one number of two, and the
    // single status byte belongs to text 1.
    const auto block =
        Block({4, 4, 0, 0, 0, 0, 0, 0, 0, 1}, std::string("one\0", 4) + U32(7) + "\x04");
    values.SetValue("MOD_FD 002 001", block.data(), static_cast<WORD>(block.size()));
    ASSERT_TRUE(holder.LoadCopy(m_small, 1));
    auto& copy = module.At(m_small, 1);
    EXPECT_EQ((copy.texts[{1, 1}]), "one");
    EXPECT_EQ((copy.texts[{1, 2}]), "kept");
    EXPECT_EQ((copy.numbers[{2, 1}]), 7u);
    EXPECT_EQ((copy.numbers[{2, 2}]), 99u);
    EXPECT_EQ((copy.status[{1, 1}]), 4);
    // The entry names form 2, copy 1, type 1, number 2, the text the section did not reach.
    EXPECT_FALSE(module.Logged("RestoreField 2 1 1 2"));
}

// A stored value comes from a file: whatever its lengths say, nothing of a
// damaged value reaches the module and nothing is read outside it.
TEST_F(FormState, DamagedCopyValuesRestoreNothing) {
    // One damaged value and the words that name it in a failure message.
    struct Case {
        const char* what;
        std::vector<BYTE> value;
    };
    // Each case breaks one rule against form 2, which has two texts and two numbers. The first is
    // one byte short of the 20-byte head. In the second, 8 bytes are promised and 5 are there. In
    // the fourth, the text fills its 3 bytes without a terminator, and reading on would find a
    // zero only inside the number that follows. In the fifth, 6 is no multiple of 4.
    const Case cases[] = {
        {"shorter than its head", std::vector<BYTE>(19, 0)},
        {"sections reach past the value", Block({4, 4}, std::string("one\0", 4) + "\x07")},
        {"section lengths sum past the value", Block({0xFFFF, 0xFFFF}, "x")},
        {"text runs past its section", Block({3, 4}, "one" + U32(7))},
        {"four-byte section not whole", Block({0, 6}, U32(7) + "ab")},
        {"more texts than fields", Block({6}, std::string("a\0b\0c\0", 6))},
        {"more numbers than fields", Block({0, 12}, U32(1) + U32(2) + U32(3))},
        {"values for a type the form lacks", Block({0, 0, 4}, U32(146157))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing for each case ties the RemoveCopy entry to this value and not to an earlier
        // one.
        module.log.clear();
        values.SetValue("MOD_FD 002 001", c.value.data(), static_cast<WORD>(c.value.size()));
        EXPECT_FALSE(holder.LoadCopy(m_small, 1));
        for (const auto& entry : module.log) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. No setter and no field restore may have run, even for sections that came
            // before the damaged one.
            EXPECT_EQ(entry.rfind("Set ", 0), std::string::npos) << entry;
            EXPECT_EQ(entry.rfind("RestoreField", 0), std::string::npos) << entry;
        }
        EXPECT_TRUE(module.Logged("RemoveCopy 2 1"));
    }
    // A damaged value fails the whole load and leaves the module empty.
    std::vector<BYTE> state(FakeModule::kStateSize, 0);
    // Marks the copy whose stored value is still the last damaged case from the loop, so LoadState
    // runs into it.
    state[8] = 1; // form 2, copy 1
    values.SetValue("MOD_FS", state.data(), static_cast<WORD>(state.size()));
    module.log.clear();
    EXPECT_FALSE(holder.LoadState());
    // The size is unsigned, so taking 2 from a shorter log would wrap round; the assertion stops
    // the test before that.
    ASSERT_GE(module.log.size(), 2u);
    EXPECT_EQ(module.log[module.log.size() - 2], "ResetState");
    EXPECT_EQ(module.log.back(), "Reset");
}

// Each of the 300 texts is cut to 255 characters and takes 256 bytes with its terminator. That
// makes 76800 bytes, more than the 65535 a 16-bit section length can express. The save has to fail
// and store nothing, and the failure carries through to SaveState.
TEST_F(FormState, CopyValueTooLargeForItsLengthIsNotStored) {
    const WORD big = module.AddForm("I0QOUSCC", {300}, 1);
    holder.Unload();
    Bind();
    for (WORD n = 1; n <= 300; ++n)
        module.SetText(big, 1, 1, n, std::string(300, 'x')); // cut to 255 by the holder
    EXPECT_FALSE(holder.SaveCopy(big, 1));
    EXPECT_FALSE(values.HasValue("MOD_FD 003 001"));
    EXPECT_FALSE(holder.SaveState());
}

TEST_F(FormState, DeletingACopyRemovesItsValuesOnly) {
    // Fills the module up to form 5, so the names below can differ in the form number, the copy
    // number or the prefix alone.
    while (module.forms.size() < 5)
        module.AddForm("I0QOUSX" + std::to_string(module.forms.size()), {1}, 3);
    holder.Unload();
    Bind();
    module.SetText(5, 1, 1, 1, "one");
    module.SetText(5, 2, 1, 1, "two");
    module.SetText(4, 2, 1, 1, "other form");
    ASSERT_TRUE(holder.SaveState());
    // Near misses: the same form with another copy, the same copy number in another form, and a
    // prefix that merely begins like a real one.
    const char* const keep[] = {"MOD_FD 005 001",         "MOD_FD 004 002",
                                "MOD_ND 005 001 001 001", "MOD_BD 005 003 001 001",
                                "MOD_ND 004 002 001 001", "MOD_NDX 005 002"};
    // The mixed spellings require the names to be matched without regard to case, and the last two
    // numbers of a name may be anything.
    const char* const gone[] = {"MOD_ND 005 002 001 001", "MOD_ND 005 002 002 007",
                                "mod_nd 005 002 009 009", "MOD_BD 005 002 001 001",
                                "Mod_Bd 005 002 003 001"};
    for (const char* name : keep)
        values.SetValue(name, "k", 1);
    for (const char* name : gone)
        values.SetValue(name, "g", 1);
    values.SetValue("MOD_FD 005 002", "x", 1);

    ASSERT_TRUE(holder.DeleteFormCopy(5, 2));
    for (const char* name : gone)
        EXPECT_FALSE(values.HasValue(name)) << name;
    for (const char* name : keep)
        EXPECT_TRUE(values.HasValue(name)) << name;
    EXPECT_FALSE(values.HasValue("MOD_FD 005 002"));
    EXPECT_TRUE(module.Logged("FormOp 255 5 2 0"));
    // Nothing feeds the deleted copy, so it is not reported as kept.
    EXPECT_FALSE(holder.IsCopyKept());

    // A copy without data: nothing happens to the document.
    const int before = values.GetValueCount();
    module.log.clear();
    // The call still reports success, but neither the values nor the module are touched.
    EXPECT_TRUE(holder.DeleteFormCopy(5, 3));
    EXPECT_EQ(values.GetValueCount(), before);
    EXPECT_TRUE(module.log.empty());
}

TEST_F(FormState, CopyKeptWhenOtherFormsStillFeedIt) {
    module.SetText(m_small, 1, 1, 1, "x");
    module.SetText(m_full, 1, 1, 1, "y");
    ASSERT_TRUE(holder.SaveState());
    // Set after the save and before the deletion: the module now answers that form 1 still
    // supplies this copy, which makes the holder report it as kept.
    module.feeds = {m_small, 1}; // form 1 transfers values into it
    ASSERT_TRUE(holder.DeleteFormCopy(m_small, 1));
    EXPECT_TRUE(holder.IsCopyKept());
    // With no feed left, deleting another copy must turn the answer back, so IsCopyKept speaks of
    // the latest deletion.
    module.feeds = {0, 0};
    module.SetText(m_small, 2, 1, 1, "z");
    ASSERT_TRUE(holder.DeleteFormCopy(m_small, 2));
    EXPECT_FALSE(holder.IsCopyKept());
}

TEST_F(FormState, CopyWalksVisitEveryCopyOnceAndStop) {
    // 255 is the highest copy number a BYTE can hold, which puts the end of the walk right at the
    // overflow.
    const WORD wide = module.AddForm("I0QOUSWW", {1}, 255);
    holder.Unload();
    Bind();
    module.SetText(m_full, 2, 1, 1, "a");
    module.SetText(m_small, 3, 1, 1, "b");
    module.SetText(wide, 1, 1, 1, "c");
    module.SetText(wide, 255, 1, 1, "d");
    std::vector<std::pair<int, int>> seen;
    WORD form = 0;
    BYTE copy = 0;
    // Form and copy are both input and output: each call goes on from the pair the last one left,
    // and 0, 0 starts before the first form. The limit of 10 ends the loop should a walk fail to
    // advance.
    while (holder.NextFormCopy(COPY_HAS_DATA, form, copy) && seen.size() < 10)
        seen.emplace_back(form, copy);
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {3, 1}, {3, 255}};
    EXPECT_EQ(seen, expected);
    // From copy 255 there is no next copy, not a wrap to copy 0.
    form = wide;
    copy = 255;
    EXPECT_FALSE(holder.NextFormCopy(COPY_HAS_DATA, form, copy));
    // Copy 0 starts the form at copy 1.
    form = wide;
    copy = 0;
    ASSERT_TRUE(holder.NextFormCopy(COPY_HAS_DATA, form, copy));
    EXPECT_EQ(copy, 1);

    seen.clear();
    form = 0xFFFF; // above the form count: from the last copy of the last form
    copy = 0;
    while (holder.PrevFormCopy(COPY_HAS_DATA, form, copy) && seen.size() < 10)
        seen.emplace_back(form, copy);
    const std::vector<std::pair<int, int>> backwards = {{3, 255}, {3, 1}, {2, 3}, {1, 2}};
    EXPECT_EQ(seen, backwards);
}

TEST_F(FormState, CopyClassesAndCounts) {
    // Form 2 holds 2, 1 and 1 copies of the three classes.
    struct Case {
        BYTE cls;
        BYTE first, last;
    };
    // Class 4 spans the other three, so it runs from 1 to 4. Classes 0 and 5 do not exist and give
    // 0, 0.
    const Case cases[] = {{1, 1, 2}, {2, 3, 3}, {3, 4, 4}, {4, 1, 4}, {5, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        // Starting at 9 shows that the call writes both results even when the range is empty.
        BYTE first = 9, last = 9;
        holder.GetCopyRange(c.cls, m_small, first, last);
        EXPECT_EQ(first, c.first) << int(c.cls);
        EXPECT_EQ(last, c.last) << int(c.cls);
    }
    BYTE first = 9, last = 9;
    holder.GetCopyRange(2, m_full, first, last); // no second-person copies
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);

    module.SetText(m_small, 2, 1, 1, "x");
    module.SetText(m_small, 3, 1, 1, "y");
    // Copy 2 belongs to class 1 and copy 3 to class 2, so each class counts one and class 4 counts
    // both. An unknown form counts as zero.
    EXPECT_EQ(holder.CountCopies(COPY_HAS_DATA, m_small, 1), 1);
    EXPECT_EQ(holder.CountCopies(COPY_HAS_DATA, m_small, 2), 1);
    EXPECT_EQ(holder.CountCopies(COPY_HAS_DATA, m_small, 4), 2);
    EXPECT_EQ(holder.CountCopies(COPY_HAS_DATA, 99, 4), 0);

    module.log.clear();
    // The call goes by class and not by data: copy 1 is empty and still told, while copy 3 has
    // data but lies outside class 1.
    holder.FormOpOnCopies(FORMOP_SUPPORT_TAKEN, m_small, 1, 1);
    EXPECT_EQ(module.log, (std::vector<std::string>{"FormOp 2 2 1 1", "FormOp 2 2 2 1"}));
}

TEST_F(FormState, ResetClearAndPrintPreparation) {
    module.SetText(m_full, 1, 1, 1, "a");
    module.SetText(m_small, 1, 1, 1, "b");
    // Form numbers start at 1 and the vector at 0. Only form 2 gets the mark, so the data of form
    // 1 must survive the preparation.
    module.forms[m_small - 1].clearedBeforePrint = TRUE;
    module.log.clear();
    holder.PrepareCopiesForPrint();
    EXPECT_EQ(module.log, (std::vector<std::string>{"RemoveCopy 2 1", "FormOp 255 2 1 0"}));

    module.log.clear();
    // Does the same two steps as the print preparation and then releases the copy, in this order.
    holder.ResetFormCopy(m_full, 1);
    EXPECT_EQ(module.log,
              (std::vector<std::string>{"RemoveCopy 1 1", "FormOp 255 1 1 0", "ReleaseCopy 1 1"}));
    module.log.clear();
    holder.ResetFormCopy(m_full, 1); // no data any more
    EXPECT_TRUE(module.log.empty());

    // Reloading a copy pours its stored values back.
    module.SetText(m_full, 2, 1, 1, "stored");
    ASSERT_TRUE(holder.SaveCopy(m_full, 2));
    // Changes the module after the save, so the text found after the reload can only be the stored
    // one.
    module.SetText(m_full, 2, 1, 1, "edited");
    EXPECT_TRUE(holder.ReloadCopy(m_full, 2));
    EXPECT_EQ((module.At(m_full, 2).texts[{1, 1}]), "stored");
    EXPECT_FALSE(holder.ReloadCopy(m_full, 1)); // nothing stored

    // Every copy slot of every form is released, data or not.
    module.log.clear();
    holder.ReleaseAllCopies();
    EXPECT_EQ(module.log,
              (std::vector<std::string>{"ReleaseCopy 1 1", "ReleaseCopy 1 2", "ReleaseCopy 2 1",
                                        "ReleaseCopy 2 2", "ReleaseCopy 2 3", "ReleaseCopy 2 4"}));
}

// A field with two flags counts under each of them. Code 11 finds two fields because both 1/1 and
// 2/1 carry FIELD_OVERRIDDEN, and the note on 2/1 does not hide it.
TEST_F(FormState, CountsFieldsByState) {
    auto& copy = module.At(m_full, 1);
    copy.status[{1, 1}] = FIELD_OVERRIDDEN;
    copy.status[{2, 1}] = FIELD_OVERRIDDEN | FIELD_HAS_NOTE;
    copy.status[{9, 1}] = FIELD_ENTERED;
    EXPECT_EQ(holder.CountFieldsWithState(11, m_full, 1), 2);
    EXPECT_EQ(holder.CountFieldsWithState(12, m_full, 1), 1);
    EXPECT_EQ(holder.CountFieldsWithState(15, m_full, 1), 1);
    EXPECT_EQ(holder.CountFieldsWithState(14, m_full, 1), 0);
    EXPECT_EQ(holder.CountFieldsWithState(10, m_full, 1), 0);
}

} // namespace form_state_test
