/*
 * Installs the form font into temporary folders and looks at what appears: the QOR.FOT file, the
 * shared CFormDrawRes and the drawn characters. The fixture gives the tests a scratch folder that
 * serves as both program and user folder, except where a test makes two of its own.
 * InstallFormFont has to succeed before CFormDrawRes::Get() gives fonts, and RemoveFormFont takes
 * both the file and the shared object away again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "forms/CFormDrawRes.h"
#include "forms/FormFont.h"
#include "platform/core/FileApi.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CRecordingDC.h"

namespace form_font_test {

class FormFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs that run at the same time out of one
        // another's folder.
        m_dir = std::filesystem::temp_directory_path() / ("qor_font_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        char cwd[4096];
        m_cwd = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    }
    void TearDown() override {
        // This also runs after tests that installed nothing or have already removed the font, so
        // removal must bear being repeated.
        RemoveFormFont(Dir().c_str(), Dir().c_str());
        // The process leaves the scratch folder, should it be in there, before the folder is
        // deleted.
        if (::chdir(m_cwd.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << m_cwd;
        std::filesystem::remove_all(m_dir);
    }
    std::string Dir() const { return m_dir.string() + "/"; }

    std::filesystem::path m_dir;
    std::string m_cwd;
};

TEST_F(FormFontTest, WithoutTheFontFileNothingIsInstalled) {
    EXPECT_FALSE(InstallFormFont(Dir().c_str(), Dir().c_str()));
    EXPECT_EQ(CFormDrawRes::Get(), nullptr);
}

TEST_F(FormFontTest, InstallsTheFormFontAndRemovesItsResource) {
    std::filesystem::copy_file(std::string(QOR_FORMS_BIN_DIR) + "/QOR.TTF", m_dir / "QOR.TTF");
    ASSERT_TRUE(InstallFormFont(Dir().c_str(), Dir().c_str()));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "QOR.FOT"));
    const CFormDrawRes* res = CFormDrawRes::Get();
    ASSERT_NE(res, nullptr);
    // Both weights come from the collection under the face "QOR".
    CRecordingDC dc;
    ::SelectObject(dc.GetSafeHdc(), res->Font(1).font);
    // The recording DC logs the selected font with the text; 700 is FW_BOLD, so index 1 is the
    // bold weight.
    dc.TextOut(0, 0, "x", 1);
    EXPECT_NE(dc.Text().find("font=QOR/12/700"), std::string::npos) << dc.Text();
    EXPECT_GT(res->Font(1).widths['W'], 0);
    EXPECT_GE(res->Font(1).widths['W'], res->Font(0).widths['W']);
    RemoveFormFont(Dir().c_str(), Dir().c_str());
    EXPECT_EQ(CFormDrawRes::Get(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "QOR.FOT"));
}

// A program folder that takes no file (an installation for all users): the
// font still comes from it, and the resource made for it goes to the user's
// folder and leaves with the program.
TEST_F(FormFontTest, AReadOnlyProgramFolderGetsNoResourceOfItsOwn) {
    const std::filesystem::path program = m_dir / "program";
    const std::filesystem::path user = m_dir / "user";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(user);
    // The copy must come before the chmod below, which takes away the right to create files here.
    std::filesystem::copy_file(std::string(QOR_FORMS_BIN_DIR) + "/QOR.TTF", program / "QOR.TTF");
    ::chmod(program.c_str(), 0555);
    const std::string programDir = program.string() + "/";
    const std::string userDir = user.string() + "/";
    const BOOL installed = InstallFormFont(programDir.c_str(), userDir.c_str());
    // These facts are read between install and removal, because the removal wipes them out.
    const bool inUser = std::filesystem::exists(user / "QOR.FOT");
    const bool inProgram = std::filesystem::exists(program / "QOR.FOT");
    const bool hasFonts = CFormDrawRes::Get() != nullptr;
    // TearDown passes other folders, so this test has to remove its own installation.
    RemoveFormFont(programDir.c_str(), userDir.c_str());
    const bool leftBehind = std::filesystem::exists(user / "QOR.FOT");
    ::chmod(program.c_str(), 0755);
    EXPECT_TRUE(installed);
    EXPECT_TRUE(hasFonts);
    EXPECT_TRUE(inUser);
    EXPECT_FALSE(inProgram);
    EXPECT_FALSE(leftBehind);
}

// The check-box characters of the form font: an empty box, and the same box
// with a tick in it.
TEST_F(FormFontTest, CheckCharactersDrawBoxesWithAndWithoutTick) {
    std::filesystem::copy_file(std::string(QOR_FORMS_BIN_DIR) + "/QOR.TTF", m_dir / "QOR.TTF");
    ASSERT_TRUE(InstallFormFont(Dir().c_str(), Dir().c_str()));
    const CFormDrawRes* res = CFormDrawRes::Get();
    // Draws one character on a white 40 by 40 bitmap and returns the count of non-white pixels;
    // centre receives those within x 9 to 16 and y 15 to 22.
    auto inked = [&](char c, int& centre) {
        CDC dc;
        CBitmap bm;
        dc.CreateCompatibleDC(nullptr);
        bm.CreateBitmap(40, 40, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bm);
        dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        ::SelectObject(dc.GetSafeHdc(), res->Font(16).font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(4, 4, &c, 1);
        int n = 0;
        centre = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                    ++n;
                    if (x >= 9 && x < 17 && y >= 15 && y < 23)
                        ++centre;
                }
        // The old bitmap goes back first, since bm is destroyed before dc when the lambda ends.
        dc.SelectObject(old);
        return n;
    };
    int tickCentre = 0, boxCentre = 0;
    const int ticked = inked(static_cast<char>(0xA2), tickCentre);
    const int empty = inked(static_cast<char>(0xA3), boxCentre);
    EXPECT_GT(empty, 40);
    EXPECT_GT(ticked, empty);
    EXPECT_EQ(boxCentre, 0);
    EXPECT_GT(tickCentre, 0);
}

} // namespace form_font_test
