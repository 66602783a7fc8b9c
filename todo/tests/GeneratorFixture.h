// The generator over the stand-in module: resource files written into the
// test's folder (or the program's own sample files), answers filled in the
// way the sample business is, a private Windows directory for the list's
// options, and the list dumped as "text | link" lines.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pages/tests/PagesFixture.h"
#include "platform/testing/FileBytes.h"
#include "sample/business/SampleBusiness.h"
#include "todo/CToDoSource.h"
#include "todo/store/CToDoItemList.h"

class GeneratorFixture : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        const char* old = std::getenv("QOR_WINDIR");
        m_hadWinDir = old != nullptr;
        if (old)
            m_oldWinDir = old;
        ::setenv("QOR_WINDIR", Dir().c_str(), 1);
    }
    void TearDown() override {
        if (m_hadWinDir)
            ::setenv("QOR_WINDIR", m_oldWinDir.c_str(), 1);
        else
            ::unsetenv("QOR_WINDIR");
        PagesFixture::TearDown();
    }

    static std::string Fixture(const std::string& name) {
        return ctest::ReadAll(std::string(QOR_SOURCE_DIR) + "/todo/tests/fixtures/" + name);
    }
    static std::string SampleTemplate() {
        return ctest::ReadAll(std::string(QOR_SOURCE_DIR) + "/sample/ovl/QORIVIEW/TODOITEM");
    }
    // Fills in the Startup Interview from lines in the sample business's form.
    void Answers(const std::string& source) {
        CString error;
        ASSERT_TRUE(SampleBusiness::Apply(source, holder, values, error)) << error.GetString();
    }
    static std::vector<std::string> Dump(const CToDoItemList& list) {
        std::vector<std::string> out;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const CToDoListItem* item = list.GetAt(pos);
            list.GetNext(pos);
            out.push_back(std::string(item->GetText().GetString()) + " | " +
                          item->GetLink().GetString());
        }
        return out;
    }

    static constexpr const char* kNewYorkCorporation = "I0QOTXIN.1.ST1 = NY\n"
                                                       "I0QOTXIN.1.A6 = Harbor Light Bakery\n"
                                                       "I0QOTXIN.1.A112 = 1\n"
                                                       "I0QOTXIN.1.A118 = 8\n";
    static constexpr const char* kCaliforniaSoleProprietor = "I0QOTXIN.1.ST1 = CA\n"
                                                             "I0QOTXIN.1.A6 = Sun & Sea Surf\n"
                                                             "I0QOTXIN.1.A110 = 1\n"
                                                             "I0QOTXIN.1.A118 = 0\n";

private:
    std::string m_oldWinDir;
    bool m_hadWinDir = false;
};
