/*
 * Checks how a form's layout is loaded and released, and how the forms that supply a field are
 * looked up, against a fake module that logs what it is told. A test writes the entries it needs
 * into a file, binds the holder to it, calls the function and then reads both the result and the
 * log. Reading a layout fills a FormHeader and reports the copy as open, and releasing it reports
 * the copy as closed. The supplier tests build link records byte by byte and follow them through
 * the list and the choice of a copy.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/testing/HolderFixture.h"
#include "forms/ReadFormLayout.h"
#include "forms/SupportingForms.h"
#include "forms/tests/WevBuilder.h"

namespace read_form_layout_test {

// Returning 0 from OpenCopy refuses the copy, so loading has to fail even when the layout entry
// itself is sound.
struct RefusingModule : FakeModule {
    DWORD OpenCopy(WORD, BYTE) override { return 0; }
};

// Packs one link as four words of two bytes, low byte first, whatever the byte order of the
// machine. A copy word of 1002, hex 03EA, is written as EA 03.
std::string GetfRecord(WORD field, WORD form, WORD copy, WORD supplier) {
    std::string r(8, '\0');
    auto put = [&](size_t at, WORD v) {
        r[at] = static_cast<char>(v & 0xff);
        r[at + 1] = static_cast<char>(v >> 8);
    };
    put(0, field);
    put(2, form);
    put(4, copy);
    put(6, supplier);
    return r;
}

class ReadFormLayoutTest : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        form = module.AddForm("I0QOUSAA", {1, 1}, 2);
        WevBuilder b;
        const WORD f = b.Field(1, 20, {10, 10, 100, 20}, 1, 1);
        b.SetFirstField(f);
        good = b.Build();
    }
    void WriteMain(std::map<std::string, std::string> entries) {
        entries["ABOUT.TXT"] = "test file";
        WriteOvl("QOR.OVL", entries);
        // Binding comes after the file is written, so that the holder finds the entries in it.
        Bind();
    }
    // The question about the form's field `fieldId` in `copy`.
    SupportingFormQuery Query(BYTE copy, WORD fieldId) const {
        SupportingFormQuery q;
        q.form = form;
        q.copy = copy;
        q.fieldId = fieldId;
        return q;
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(module.log.begin(), module.log.end(), entry));
    }

    WORD form = 0;
    std::string good;
};

TEST_F(ReadFormLayoutTest, LoadsTheEntryAndTellsTheModuleTheFormIsOpen) {
    WriteMain({{"WEV1", good}});
    FormHeader h;
    h.form = form;
    h.copy = 1;
    CString error;
    // Without an entry name the function derives it from the form's number, here WEV1.
    EXPECT_NE(ReadFormLayout(&h, &holder, nullptr, &error), 0u) << error.GetString();
    EXPECT_EQ(h.layout.GetSize(), good.size());
    EXPECT_TRUE(module.Logged("FormOp 128 1 1 1"));
}

TEST_F(ReadFormLayoutTest, MissingDamagedOrRefusedLayoutsOpenNothing) {
    std::string damaged = good;
    damaged[12] = 5; // more records than the entry holds
    // OTHER is sound on purpose: when it fails further down, only the module's refusal can be the
    // cause.
    WriteMain({{"WEV1", damaged}, {"OTHER", good}});
    FormHeader h;
    h.form = form;
    h.copy = 1;
    CString error;
    EXPECT_EQ(ReadFormLayout(&h, &holder, nullptr, &error), 0u);
    EXPECT_NE(std::string(error.GetString()).find("offset"), std::string::npos);
    EXPECT_EQ(ReadFormLayout(&h, &holder, "WEV77", &error), 0u);
    EXPECT_NE(std::string(error.GetString()).find("WEV77"), std::string::npos);
    EXPECT_TRUE(h.layout.IsEmpty());
    EXPECT_EQ(Count("FormOp 128 1 1 1"), 0);

    RefusingModule refusing;
    refusing.AddForm("I0QOUSAA", {1}, 1);
    // The holder lets go of the old module before the current one is swapped, and Bind then
    // attaches it to the refusing one. The same order at the end matters more, because `refusing`
    // dies with this test.
    holder.Unload();
    CurrentFakeModule() = &refusing;
    Bind();
    EXPECT_EQ(ReadFormLayout(&h, &holder, "OTHER", &error), 0u);
    EXPECT_TRUE(h.layout.IsEmpty());
    EXPECT_FALSE(refusing.Logged("FormOp 128 1 1 1"));
    holder.Unload();
    CurrentFakeModule() = &module;
}

// What leaving a copy tells the module, by whether it changed and whether it
// held data when it was opened and exists now.
TEST_F(ReadFormLayoutTest, ReleaseTellsTheModuleByTheCopysState) {
    WriteMain({{"WEV1", good}});
    // A changed copy is saved. An unchanged one is removed only if it held no data when opened and
    // does not exist now; either of the two is enough to leave it alone.
    struct Case {
        bool changed, heldData, existsNow;
        bool saved, reset;
    } cases[] = {
        {true, false, false, true, false},
        {false, true, false, false, false},
        {false, false, true, false, false},
        {false, false, false, false, true},
    };
    for (const Case& c : cases) {
        module.log.clear();
        module.copies.clear();
        // Has to happen before the layout is read, because what the copy held is noted at that
        // moment.
        if (c.heldData)
            module.SetText(form, 1, 1, 1, "x");
        FormHeader h;
        h.form = form;
        h.copy = 1;
        ASSERT_NE(ReadFormLayout(&h, &holder, nullptr, nullptr), 0u);
        // What the user did meanwhile.
        module.At(form, 1).hasData = true;
        module.At(form, 1).exists = c.existsNow;
        h.changed = c.changed ? 1 : 0;
        module.log.clear();
        ReleaseFormLayout(&h, &holder);
        EXPECT_EQ(module.Logged("FormOp 4 1 1 1"), c.saved);
        EXPECT_EQ(module.Logged("FormOp 32 1 1 0"), c.saved);
        EXPECT_EQ(module.Logged("RemoveCopy 1 1"), c.reset);
        ASSERT_FALSE(module.log.empty());
        // The closing notice comes last, after any saving or removal.
        EXPECT_EQ(module.log.back(), "FormOp 128 1 1 0");
        EXPECT_TRUE(h.layout.IsEmpty());
    }
}

TEST_F(ReadFormLayoutTest, SupportingFormsAreListedOnceInLinkOrder) {
    const WORD other = module.AddForm("I0QOUSBB", {1}, 1, 2);
    // Field 5 has four links. The second to `other` directly follows the first and is dropped,
    // while the one after form 4 is listed again, which makes three. The single byte at the end is
    // too short for a record and adds nothing.
    std::string getf = GetfRecord(5, other, 0, 7) + GetfRecord(9, 3, 0, 1) +
                       GetfRecord(5, other, 2, 8) + GetfRecord(5, 4, 1001, 9) +
                       GetfRecord(5, other, 0, 1) + "\x05";
    WriteMain({{"GETF1", getf}});
    SupportingFormQuery q = Query(3, 5);
    ASSERT_EQ(ReadSupportingForms(&holder, q), 3);
    EXPECT_EQ(q.forms[0], other);
    EXPECT_EQ(q.fields[0], 7);
    EXPECT_EQ(q.forms[1], 4);
    EXPECT_EQ(q.forms[2], other);
    EXPECT_EQ(q.fields[2], 1);
    // This value marks the end of the list, in the slot after the last form.
    EXPECT_EQ(q.forms[3], 0xffff);
    // Each matching link announces its copy.
    EXPECT_TRUE(module.Logged("FormOp 2 2 3 1"));
    // Copy word 0 stands for the query's copy, 3, and word 2 for copy 2. The second link is
    // announced although the list left it out; the link of field 9 is not.
    EXPECT_TRUE(module.Logged("FormOp 2 2 2 1"));
    EXPECT_FALSE(module.Logged("FormOp 2 3 3 1"));
}

TEST_F(ReadFormLayoutTest, SupportingFormListsStopAtFifty) {
    std::string getf;
    for (WORD i = 1; i <= 60; ++i)
        getf += GetfRecord(1, i, 0, i);
    WriteMain({{"GETF1", getf}});
    SupportingFormQuery q = Query(1, 1);
    EXPECT_EQ(ReadSupportingForms(&holder, q), 50);
    EXPECT_EQ(q.forms[49], 50);
    // The array has one slot more than the fifty forms, so even a full list gets its end mark.
    EXPECT_EQ(q.forms[50], 0xffff);
}

// A field with one supporting form opens it on the current copy, whatever
// copy its link names; with several, the first link's copy word picks it.
TEST_F(ReadFormLayoutTest, GetFormOpensTheCurrentCopyOfASingleSupplier) {
    const WORD other = module.AddForm("I0QOUSBB", {1}, 2, 3); // class 2: copies 3 to 5
    const WORD words[] = {0, 2, 255, 700, 1000, 1002, 1300, 65535};
    std::string getf;
    for (WORD i = 0; i < 8; ++i)
        getf += GetfRecord(i + 1, other, words[i], i + 40);
    // Two links each, so now the first one's copy word counts. 1002 is class 2, as 1002 - 1000,
    // and 700 is a plain copy number.
    getf += GetfRecord(20, other, 1002, 50) + GetfRecord(20, 4, 0, 51);
    getf += GetfRecord(21, other, 700, 52) + GetfRecord(21, 4, 0, 53);
    WriteMain({{"GETF1", getf}});
    for (WORD i = 0; i < 8; ++i) {
        WORD f = 0, field = 0;
        BYTE c = 0;
        ASSERT_TRUE(FindSupportingForm(&holder, form, 2, i + 1, f, c, field)) << words[i];
        EXPECT_EQ(f, other) << words[i];
        EXPECT_EQ(c, 2) << words[i];
        EXPECT_EQ(field, i + 40) << words[i];
    }
    WORD f = 0, field = 0;
    BYTE c = 0;
    ASSERT_TRUE(FindSupportingForm(&holder, form, 1, 20, f, c, field));
    EXPECT_EQ(f, other);
    EXPECT_EQ(c, 3); // none of class 2 exists yet: its first copy
    EXPECT_EQ(field, 50);
    // An existing copy of the class is preferred to its first one, so the answer moves from 3 to
    // 4.
    module.At(other, 4).exists = true;
    ASSERT_TRUE(FindSupportingForm(&holder, form, 1, 20, f, c, field));
    EXPECT_EQ(c, 4);
    ASSERT_TRUE(FindSupportingForm(&holder, form, 1, 21, f, c, field));
    EXPECT_EQ(c, 1); // copy 700 cannot exist: the current copy
    EXPECT_FALSE(FindSupportingForm(&holder, form, 1, 9, f, c, field));
}

// Copy words name copies and classes up to 1000; the module holds copies by
// byte, so a word beyond that is announced to no copy rather than to the one
// its low byte happens to name.
TEST_F(ReadFormLayoutTest, CopyWordsBeyondAByteAnnounceNoOtherCopy) {
    const WORD other = module.AddForm("I0QOUSBB", {1}, 250, 3);
    WriteMain({{"GETF1", GetfRecord(1, other, 1000, 7) + GetfRecord(1, 4, 300, 8) +
                             GetfRecord(1, other, 1257, 9) + GetfRecord(1, 6, 200, 9)}});
    SupportingFormQuery q = Query(1, 1);
    module.log.clear();
    ASSERT_EQ(ReadSupportingForms(&holder, q), 4);
    EXPECT_EQ(q.copyWords[0], 1000);
    EXPECT_EQ(q.copyWords[2], 1257);
    // 200 fits in a byte and is announced, which shows that the silence checked below is not just
    // an empty log.
    EXPECT_TRUE(module.Logged("FormOp 2 6 200 1"));
    // Copy 1000 is not copy 232, copy 300 not 44, class 257 not class 1.
    for (const std::string& entry : module.log) {
        // The blank after the form number keeps form 2 from matching form 20 and the like.
        EXPECT_TRUE(entry.rfind("FormOp 2 2 ", 0) != 0) << entry;
        EXPECT_TRUE(entry.rfind("FormOp 2 4 ", 0) != 0) << entry;
    }
}

} // namespace read_form_layout_test
