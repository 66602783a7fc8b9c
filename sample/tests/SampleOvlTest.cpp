// The packed sample resource files, read as the program reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/CResourceFile.h"
#include "sample/module/CStandInModule.h"

namespace sample_ovl_test {

std::string BinPath(const std::string& file) {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_SAMPLE_BIN_DIR) + "/" + file;
}

constexpr char kMagic[] = "TARVICK TECHNOLOGY RESOURCE FILE";

// The texts of a NUL-separated list entry; empty when there is no entry.
std::vector<std::string> Texts(CResourceFile& f, const char* name) {
    std::vector<char> data(f.GetEntrySize(name));
    std::vector<std::string> out;
    if (data.empty() || !f.ReadEntry(name, data.data()))
        return out;
    std::string cur;
    for (char b : data) {
        if (b == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += b;
        }
    }
    return out;
}

struct MainFile : ::testing::Test {
    CResourceFile file;
    void SetUp() override { ASSERT_TRUE(file.Open(BinPath("QOR.OVL").c_str(), kMagic)); }
};

TEST(SampleOvl, EveryResourceFileOpensWithTheMagicText) {
    for (const char* name :
         {"QOR.OVL", "QORPRT.OVL", "QORIVIEW.OVL", "QOREHELP.OVL", "QORFHELP.OVL"}) {
        SCOPED_TRACE(name);
        CResourceFile f;
        ASSERT_TRUE(f.Open(BinPath(name).c_str(), kMagic)) << f.GetLastErrorText().GetString();
        EXPECT_GT(f.GetEntrySize("ABOUT.TXT"), 0);
    }
}

TEST_F(MainFile, StatePickListGivesCodeAndNameWhereTheProfileLooks) {
    const std::vector<std::string> texts = Texts(file, "PICK2");
    ASSERT_GT(texts.size(), 50u);
    EXPECT_EQ(texts[0], "Select a State");
    bool foundCa = false;
    for (size_t i = 1; i < texts.size(); ++i) {
        // Code, ": ", name from the fifth character.
        ASSERT_GE(texts[i].size(), 5u);
        EXPECT_EQ(texts[i].substr(2, 2), ": ");
        if (texts[i].substr(0, 2) == "CA") {
            EXPECT_EQ(texts[i].substr(4), "California");
            foundCa = true;
        }
    }
    EXPECT_TRUE(foundCa);
}

// The texts the program shows for forms come from the same catalogue as
// the module's fields, so they line up one for one.
TEST_F(MainFile, FormTextsMatchTheModule) {
    standin::CStandInModule module;
    const std::vector<std::string> descriptions = Texts(file, "LDSHFMDS");
    ASSERT_EQ(descriptions.size(), 117u);
    EXPECT_EQ(descriptions[109 - 1], "Startup Interview");
    const std::vector<std::string> names = Texts(file, "FRMNAMES");
    ASSERT_EQ(names.size(), 118u);
    EXPECT_EQ(names.back(), ""); // the run's end
    for (WORD form = 1; form <= 117; ++form) {
        char name[9];
        module.GetFormName(form, name, sizeof name);
        const std::string n = std::to_string(form);
        if (!name[0]) {
            EXPECT_EQ(descriptions[form - 1], "");
            EXPECT_EQ(file.GetEntrySize(("LINE" + n).c_str()), 0);
            continue;
        }
        EXPECT_FALSE(descriptions[form - 1].empty());
        EXPECT_LE(descriptions[form - 1].size(), 50u);
        EXPECT_EQ(names[form - 1].substr(0, 8), name);
        EXPECT_EQ(Texts(file, ("LINE" + n).c_str()).size(),
                  module.GetFieldCount(form, FIELD_STATUS))
            << form;
        const std::vector<std::string> help = Texts(file, ("FHELP" + n).c_str());
        ASSERT_EQ(help.size(), module.GetFieldCount(form, FIELD_STATUS) + 1u) << form;
        EXPECT_EQ(help[0], name);
    }
    // LINE texts run by type, then number: the first pick field of the
    // Startup Interview is its state, after its text, number, date, SSN,
    // check, option and phone fields.
    const std::vector<std::string> lines = Texts(file, "LINE109");
    size_t before = 0;
    for (BYTE t = 1; t < FIELD_PICK; ++t)
        before += module.GetFieldCount(109, t);
    EXPECT_EQ(lines[before], " the state of the business");
}

// The menus' advice commands, and the companion programs that are not
// installed, show these pages; one the content lacks shows an empty window.
TEST(SampleOvl, EveryPageTheMenusOpenIsThere) {
    CResourceFile help;
    ASSERT_TRUE(help.Open(BinPath("QOREHELP.OVL").c_str(), kMagic));
    struct Case {
        const char* entry;
        const char* title;
    };
    const Case cases[] = {
        {"F257", "Buying an Existing Business"},
        {"F218", "Evaluating a Franchise"},
        {"F203", "Financial Controls"},
        {"F256", "Signing a Business Lease"},
        {"STARTCHK", "Startup Checklist"},
        {"LETTERS", "Business Letters"},
        {"ADV_BRM", "Brindlemark"},
        {"ADV_FWD", "Fenwarde"},
        {"ADV_ADB", "Address Book"},
        {"ADV_KSN", "Kestrelon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string page(static_cast<size_t>(help.GetEntrySize(c.entry)), '\0');
        ASSERT_FALSE(page.empty());
        ASSERT_TRUE(help.ReadEntry(c.entry, page.data()));
        EXPECT_NE(page.find(std::string("<TITLE>") + c.title + "</TITLE>"), std::string::npos);
        EXPECT_NE(page.find("<BODY>"), std::string::npos);
    }
}

// Form Help on a form or one of its fields opens its page at the field's
// place: every form the module describes names a page after itself, with
// an anchor per field, so that no help command lands on nothing.
TEST_F(MainFile, EveryFormHasAHelpPageWithAnAnchorForEveryField) {
    CResourceFile pages;
    ASSERT_TRUE(pages.Open(BinPath("QORFHELP.OVL").c_str(), kMagic));
    int forms = 0;
    for (int form = 1; form <= 117; ++form) {
        const std::vector<std::string> topics =
            Texts(file, ("FHELP" + std::to_string(form)).c_str());
        if (topics.empty())
            continue;
        ++forms;
        SCOPED_TRACE(topics[0]);
        ASSERT_GT(topics.size(), 1u);
        std::string page(static_cast<size_t>(pages.GetEntrySize(topics[0].c_str())), '\0');
        ASSERT_FALSE(page.empty()) << "form " << form << " names a help page that is missing";
        ASSERT_TRUE(pages.ReadEntry(topics[0].c_str(), page.data()));
        EXPECT_NE(page.find("<TITLE>"), std::string::npos);
        for (size_t i = 1; i < topics.size(); ++i) {
            // "PAGE/ANCHOR": a part after the page that began with "@" would
            // be read as a scroll position, not as the anchor's name.
            const size_t at = topics[i].find('/');
            ASSERT_NE(at, std::string::npos) << topics[i];
            EXPECT_EQ(topics[i].substr(0, at), topics[0]);
            const std::string field = topics[i].substr(at + 1);
            EXPECT_NE(field.rfind('@', 0), 0u) << topics[i];
            EXPECT_NE(page.find("<A NAME=" + field + ">"), std::string::npos) << topics[i];
        }
    }
    // The statements, the registrations of both states, the interview's,
    // the self-survey's and the plans' forms among them.
    EXPECT_GE(forms, 17);
}

} // namespace sample_ovl_test
