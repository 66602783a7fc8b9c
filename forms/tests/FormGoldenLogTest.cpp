// The first screen of three sample forms, painted from the sample business
// through the stand-in content module, compared call by call with a stored
// drawing log: the profit-and-loss statement (form 2), the Startup Interview
// (form 109, every field type) and the summary (form 110, supporting-form
// links).  A changed log is written to golden-failures/ beside the test
// program; QOR_UPDATE_GOLDEN=1 rewrites the stored logs instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/testing/StoredBusiness.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "forms/FormFont.h"
#include "forms/tests/SampleModuleFixture.h"
#include "platform/core/PathResolver.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/GoldenFiles.h"
#include "platform/testing/WindowTestUtil.h"

namespace fs = std::filesystem;

namespace form_golden_log_test {

fs::path GoldenDir() {
    return fs::path(QOR_SOURCE_DIR) / "forms" / "tests" / "golden";
}

fs::path FailureDir() {
    return ctest::GoldenFailureDir();
}

// The first line where two logs part, for a message that points at it.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string el, al;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, el));
        const bool moreA = static_cast<bool>(std::getline(a, al));
        if (!moreE && !moreA)
            return "no line differs";
        if (!moreE || !moreA || el != al)
            return "line " + std::to_string(line) + ": expected \"" + (moreE ? el : "<end>") +
                   "\", got \"" + (moreA ? al : "<end>") + "\"";
    }
}

class FormGoldenLog : public wtest::WindowTest, public SampleModuleBinding {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(BindSampleModule());
        const char* bin = QOR_FORMS_BIN_DIR;
        // The sample business as the build wrote it: version, then the store.
        ReadStoredBusiness(std::string(bin) + "/Sample.qor", store);
        ASSERT_TRUE(holder.LoadState());
        // The form font from a program folder of the test's own, as the
        // program installs it, so text is measured with the font it ships.
        m_dir = fs::temp_directory_path() / ("qor_golden_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        fs::copy_file(std::string(bin) + "/QOR.TTF", m_dir / "QOR.TTF",
                      fs::copy_options::overwrite_existing);
        char cwd[4096];
        m_cwd = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
        ASSERT_TRUE(InstallFormFont(Dir().c_str(), Dir().c_str()));
        wtest::RegisterLogClass("GoldenParent");
        parent = CreateWindowEx(0, "GoldenParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400,
                                nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        RemoveFormFont(Dir().c_str(), Dir().c_str());
        if (::chdir(m_cwd.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << m_cwd;
        fs::remove_all(m_dir);
        DestroyWindow(parent);
        UnbindSampleModule();
        WindowTest::TearDown();
    }

    // The log of the form's first screen, as its window paints it.
    std::string FirstScreen(WORD form) {
        CFormWnd* wnd = new CFormWnd(&holder, form, 1, 0, 0, 0, nullptr, CFormDrawRes::Get());
        EXPECT_TRUE(wnd->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 640, 400), CWnd::FromHandle(parent), 101, nullptr,
                                nullptr));
        std::string log;
        if (wnd->GetFormHeader()) {
            CRect client;
            wnd->GetClientRect(&client);
            CRecordingDC dc(client.Width(), client.Height());
            wnd->DrawForm(&dc, client);
            log = dc.Text();
        } else {
            ADD_FAILURE() << "form " << form << ": " << wnd->GetLayoutError().GetString();
        }
        wnd->DestroyWindow();
        return log;
    }

    std::string Dir() const { return m_dir.string() + "/"; }

    fs::path m_dir;
    std::string m_cwd;
    HWND parent = nullptr;
};

TEST_F(FormGoldenLog, FirstScreensDrawAsStored) {
    const WORD forms[] = {2, 109, 110};
    for (WORD form : forms) {
        SCOPED_TRACE(form);
        const std::string actual = FirstScreen(form);
        ASSERT_FALSE(actual.empty());
        const std::string name = "form" + std::to_string(form) + ".log";
        ctest::ExpectGoldenText(
            GoldenDir() / name, FailureDir(), actual, [&](const std::string& expected) {
                std::ostringstream said;
                said << name << " differs, " << FirstDifference(expected, actual)
                     << "; the new log is in " << FailureDir();
                return said.str();
            });
        if (HasFatalFailure())
            return;
    }
}

} // namespace form_golden_log_test
