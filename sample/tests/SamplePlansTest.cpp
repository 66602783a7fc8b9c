// The plan pages beside the program name each answer they show as the plan
// interview that fills it asks for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/CResourceFile.h"
#include "platform/testing/FileBytes.h"

namespace sample_plans_test {

// QOR_BIN_DIR in the environment wins over the directory compiled in, so one test binary can run
// against files put elsewhere.
std::string BinPath(const std::string& file) {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_SAMPLE_BIN_DIR) + "/" + file;
}

// Field reference to the label its interview input carries.
std::map<std::string, std::string> InterviewLabels(const char* script) {
    CResourceFile file;
    std::map<std::string, std::string> labels;
    if (!file.Open(BinPath("QORIVIEW.OVL").c_str(), "TARVICK TECHNOLOGY RESOURCE FILE"))
        return labels;
    // A size of 0 leaves the buffer empty and ends in an empty map, which the test then reports as
    // a failure.
    std::vector<char> data(file.GetEntrySize(script));
    if (data.empty() || !file.ReadEntry(script, data.data()))
        return labels;
    const std::string text(data.begin(), data.end());
    // FIELD has to be the first attribute; [^>]* keeps the search for LABEL inside the same tag.
    const std::regex input("<INPUT FIELD=([A-Z0-9.]+)[^>]* LABEL=\"([^\"]*)\"");
    for (std::sregex_iterator i(text.begin(), text.end(), input), end; i != end; ++i)
        labels[(*i)[1]] = (*i)[2];
    return labels;
}

TEST(SamplePlans, EveryAnswerIsNamedAsItsInterviewAsksForIt) {
    // insert does not overwrite, so a reference found in both scripts keeps its I0QOUSBP label.
    std::map<std::string, std::string> labels = InterviewLabels("I0QOUSBP");
    const std::map<std::string, std::string> marketing = InterviewLabels("I0QOUSMP");
    labels.insert(marketing.begin(), marketing.end());
    ASSERT_FALSE(labels.empty());
    const std::regex line("<LI>([^:<]*): \\{FORM FIELD=([A-Z0-9.]+)\\}");
    for (const char* page : {"I0QOUSBP.QRH", "I0QOUSMP.QRH", "I0QOUSCP.QRH"}) {
        const std::string s = ctest::ReadAll(BinPath(page));
        int answers = 0;
        // Answers are counted because a page whose lines no longer fit the pattern would otherwise
        // pass with nothing compared.
        for (std::sregex_iterator i(s.begin(), s.end(), line), end; i != end; ++i, ++answers) {
            const auto label = labels.find((*i)[2]);
            // Stops the test here, since the next line reads through the iterator.
            ASSERT_NE(label, labels.end()) << page << ": " << (*i)[2];
            EXPECT_EQ((*i)[1], label->second) << page << ": " << (*i)[2];
        }
        EXPECT_GT(answers, 0) << page;
    }
}

} // namespace sample_plans_test
