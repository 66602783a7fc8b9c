#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/OvlListing.h"

namespace {

std::string BinDir() {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return dir ? dir : "";
}

// The texts of a NUL-separated list entry.
std::vector<std::string> Texts(const ovl::Entry& e) {
    std::vector<std::string> out;
    std::string cur;
    for (uint8_t b : e.data) {
        if (b == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(b);
        }
    }
    return out;
}

} // namespace

TEST(SampleOvl, EveryResourceFileIsBuiltAndReadable) {
    for (const char* name : {"QOR", "QORPRT", "QORIVIEW", "QOREHELP", "QORFHELP"}) {
        SCOPED_TRACE(name);
        const ovl::OvlListing l = ovl::OvlListing::ReadFile(BinDir() + "/" + name + ".OVL");
        ASSERT_NE(l.Find("ABOUT.TXT"), nullptr);
        EXPECT_FALSE(l.Find("ABOUT.TXT")->data.empty());
    }
}

TEST(SampleOvl, StatePickListGivesCodeAndNameWhereTheProfileLooks) {
    const ovl::OvlListing l = ovl::OvlListing::ReadFile(BinDir() + "/QOR.OVL");
    const ovl::Entry* pick = l.Find("PICK2");
    ASSERT_NE(pick, nullptr);
    const std::vector<std::string> texts = Texts(*pick);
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
