#include <gtest/gtest.h>

#include <algorithm>

#include "app/testing/HolderFixture.h"
#include "forms/ReadFormLayout.h"
#include "forms/SupportingForms.h"
#include "forms/tests/WevBuilder.h"

namespace {

struct RefusingModule : FakeModule {
    DWORD OpenCopy(WORD, BYTE) override { return 0; }
};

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
        Bind();
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(module.log.begin(), module.log.end(), entry));
    }

    WORD form = 0;
    std::string good;
};

} // namespace

TEST_F(ReadFormLayoutTest, LoadsTheEntryAndTellsTheModuleTheFormIsOpen) {
    WriteMain({{"WEV1", good}});
    FormHeader h;
    h.form = form;
    h.copy = 1;
    CString error;
    EXPECT_NE(ReadFormLayout(&h, &holder, nullptr, &error), 0u) << error.GetString();
    EXPECT_EQ(h.layout.GetSize(), good.size());
    EXPECT_TRUE(module.Logged("FormOp 128 1 1 1"));
}

TEST_F(ReadFormLayoutTest, MissingDamagedOrRefusedLayoutsOpenNothing) {
    std::string damaged = good;
    damaged[12] = 5; // more records than the entry holds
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
        EXPECT_EQ(module.log.back(), "FormOp 128 1 1 0");
        EXPECT_TRUE(h.layout.IsEmpty());
    }
}

TEST_F(ReadFormLayoutTest, SupportingFormsAreListedOnceInLinkOrder) {
    const WORD other = module.AddForm("I0QOUSBB", {1}, 1, 2);
    std::string getf = GetfRecord(5, other, 0, 7) + GetfRecord(9, 3, 0, 1) +
                       GetfRecord(5, other, 2, 8) + GetfRecord(5, 4, 1001, 9) +
                       GetfRecord(5, other, 0, 1) + "\x05";
    WriteMain({{"GETF1", getf}});
    SupportingFormQuery q;
    q.form = form;
    q.copy = 3;
    q.fieldId = 5;
    ASSERT_EQ(ReadSupportingForms(&holder, q), 3);
    EXPECT_EQ(q.forms[0], other);
    EXPECT_EQ(q.fields[0], 7);
    EXPECT_EQ(q.forms[1], 4);
    EXPECT_EQ(q.forms[2], other);
    EXPECT_EQ(q.fields[2], 1);
    EXPECT_EQ(q.forms[3], 0xffff);
    // Each matching link announces its copy.
    EXPECT_TRUE(module.Logged("FormOp 2 2 3 1"));
    EXPECT_TRUE(module.Logged("FormOp 2 2 2 1"));
    EXPECT_FALSE(module.Logged("FormOp 2 3 3 1"));
}

TEST_F(ReadFormLayoutTest, SupportingFormListsStopAtFifty) {
    std::string getf;
    for (WORD i = 1; i <= 60; ++i)
        getf += GetfRecord(1, i, 0, i);
    WriteMain({{"GETF1", getf}});
    SupportingFormQuery q;
    q.form = form;
    q.copy = 1;
    q.fieldId = 1;
    EXPECT_EQ(ReadSupportingForms(&holder, q), 50);
    EXPECT_EQ(q.forms[49], 50);
    EXPECT_EQ(q.forms[50], 0xffff);
}

TEST_F(ReadFormLayoutTest, GetFormOpensTheCopyTheLinkNames) {
    const WORD other = module.AddForm("I0QOUSBB", {1}, 2, 3); // class 2: copies 3 to 5
    WriteMain({{"GETF1", GetfRecord(1, other, 0, 4) + GetfRecord(2, other, 2, 5) +
                             GetfRecord(3, other, 1002, 6) + GetfRecord(4, other, 700, 6)}});
    WORD f = 0, field = 0;
    BYTE c = 0;
    ASSERT_TRUE(FindSupportingForm(&holder, form, 1, 1, f, c, field));
    EXPECT_EQ(f, other);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(field, 4);
    ASSERT_TRUE(FindSupportingForm(&holder, form, 1, 2, f, c, field));
    EXPECT_EQ(c, 2);
    ASSERT_TRUE(FindSupportingForm(&holder, form, 1, 3, f, c, field));
    EXPECT_EQ(c, 3); // none exists yet: the class's first copy
    module.At(other, 4).exists = true;
    ASSERT_TRUE(FindSupportingForm(&holder, form, 1, 3, f, c, field));
    EXPECT_EQ(c, 4);
    EXPECT_FALSE(FindSupportingForm(&holder, form, 1, 4, f, c, field)); // no copy 700
    EXPECT_FALSE(FindSupportingForm(&holder, form, 1, 9, f, c, field));
}
