// The program on the headless desktop: the application object with its
// content module standing in (the fake module, bound through the holder),
// its program folder, Windows folder and copies' channel in folders of the
// test's own, file prompts and message boxes answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQORApp.h"
#include "app/core/AppMessages.h"
#include "app/core/CQORDoc.h"
#include "app/testing/HolderFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/IniFile.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Resource.h"
#include "platform/framework/CView.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Desktop.h"
#include "platform/window/InstanceLink.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/Screen.h"

const QOR_RESOURCE_TABLE* QorProgramResources();

// The application with what it binds at start standing in: each step is
// logged and can be made to fail.
class TestQORApp : public CQORApp {
public:
    TestQORApp(CFormModule& holder, std::string moduleDir)
        : m_holder(holder), m_moduleDir(std::move(moduleDir)) {}

    std::vector<std::string> log;
    std::string failing; // "module", "print", "bitmaps" or "font"
    // Opens the sample bitmap library (QOR_MODULE_DIR names its folder), so
    // that windows built of pictures come up whole.
    bool realBitmaps = false;

protected:
    BOOL LoadContentModule() override { return Step("module") && Bind(); }
    BOOL LoadPrintModule() override { return Step("print"); }
    BOOL OpenBitmapLibrary() override {
        return Step("bitmaps") && (!realBitmaps || GetBitmapLibrary().Open());
    }
    BOOL InstallFormFont() override { return Step("font"); }
    void RemoveFormFont() override { log.push_back("remove font"); }
    void UnloadPrintModule() override { log.push_back("unload print"); }
    void UnloadContentModule() override {
        log.push_back("unload module");
        m_holder.Unload();
    }

private:
    BOOL Step(const std::string& what) {
        log.push_back(what);
        return failing != what;
    }
    BOOL Bind() { return m_holder.Load(GetFakeModuleObject, m_moduleDir.c_str()); }

    CFormModule& m_holder;
    std::string m_moduleDir;
};

// The program as it starts for the user: the stand-in content module from
// `binDir`, the built program's folder, with the sample resource files
// beside it.
class SampleModuleApp : public TestQORApp {
public:
    SampleModuleApp(CFormModule& holder, const std::string& dir, std::string binDir)
        : TestQORApp(holder, dir), m_h(holder), m_binDir(std::move(binDir)) {}

protected:
    BOOL LoadContentModule() override {
        return m_h.Load(PathResolver::ToWindows(m_binDir) + "\\QORMOD.DLL");
    }
    void UnloadContentModule() override { m_h.Unload(); }

private:
    CFormModule& m_h;
    std::string m_binDir;
};

// Near-black pixels on the screen inside `r`: text the views painted there.
inline int InkOnScreen(const RECT& r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = platform::Desktop::GetScreen().Pixel(x, y);
            ink += GetRValue(c) < 0x40 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40;
        }
    return ink;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file prompt's next answer: a path, or a cancel when empty.
inline std::string& NextFileName() {
    static std::string name;
    return name;
}
inline BOOL AnswerFilePrompt(CString& fileName, const CString&, DWORD, BOOL, const CString&,
                             const CString&) {
    if (NextFileName().empty())
        return FALSE;
    fileName = NextFileName().c_str();
    return TRUE;
}

class QORProgram : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        std::filesystem::create_directories(Dir() + "windows");
        std::filesystem::create_directories(Dir() + "files");
        Keep("QOR_WINDIR", Dir() + "windows");
        Keep("QOR_INSTANCE_DIR", Dir() + "copies");
        // Where the lock goes when the program folder takes none.
        std::filesystem::create_directories(Dir() + "runtime");
        Keep("XDG_RUNTIME_DIR", Dir() + "runtime");
        platform::RegisterProgramResources(QorProgramResources());
        platform::Desktop::Reset(800, 600);
        SYSTEMTIME t{2026, 12, 6, 12, 9, 0, 0, 0};
        platform::Clock::Freeze(t);
        platform::MessageBoxScript::Reset();
        CWinApp::SetFilePrompt(&AnswerFilePrompt);
        NextFileName().clear();
        // What the framework's entry does for the program: join the other
        // running copies.
        link = std::make_unique<platform::InstanceLink>("QOR");
        std::string error;
        ASSERT_TRUE(link->Start(error)) << error;
        NewApp();
    }
    void TearDown() override {
        platform::DialogDriver::Script({});
        EndApp();
        link.reset();
        CWinApp::SetFilePrompt(nullptr);
        platform::Desktop::Reset();
        platform::Clock::Unfreeze();
        for (auto& [name, value] : m_env) {
            if (value.first)
                ::setenv(name.c_str(), value.second.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        HolderFixture::TearDown();
    }

    void NewApp() {
        EndApp();
        app = std::make_unique<TestQORApp>(holder, Dir());
        app->SetProgramDirectory(ProgramDir());
    }
    // What AfxWinMain does after the start, short of the loop.
    int EndApp() {
        if (!app)
            return 0;
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        const int code = m_ended ? 0 : app->ExitInstance();
        app.reset();
        m_ended = false;
        return code;
    }
    int Exit() {
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        m_ended = true;
        return app->ExitInstance();
    }
    // A full start; TRUE when both start steps agreed.
    BOOL Start(std::vector<std::string> args = {}) {
        app->SetArguments(args);
        if (!app->InitApplication() || !app->InitInstance())
            return FALSE;
        platform::Desktop::PumpUntilIdle();
        return TRUE;
    }

    // Windows built of pictures come up whole: the sample bitmap library is
    // opened from `binDir`, the built program's folder.
    void UseSamplePictures(const std::string& binDir) {
        Keep("QOR_MODULE_DIR", binDir);
        app->realBitmaps = true;
    }
    // The sample business copied as `name` into the files folder, and the
    // program on the module, resource files and pictures of `binDir`, with
    // the reminders off; not started yet.
    void UseSampleProgram(const std::string& binDir, const std::string& name) {
        TurnRemindersOff();
        std::filesystem::copy_file(std::filesystem::path(binDir) / "Sample.qor", File(name));
        EndApp();
        app = std::make_unique<SampleModuleApp>(holder, Dir(), binDir);
        // As the program keeps it: with its closing separator, so that a
        // page's file name follows it directly.
        app->SetProgramDirectory(PathResolver::ToWindows(binDir + "/"));
        UseSamplePictures(binDir);
    }
    // The reminders off, so that no dialog comes up over the first view (the
    // sample business has a past-due item).
    void TurnRemindersOff() {
        WriteBytes(Dir() + "windows/qor.ini", "[Reminders]\r\nUse Reminders=0\r\n");
    }

    CString ProgramDir() const { return PathResolver::ToWindows(Dir()); }
    std::string File(const std::string& name) const { return Dir() + "files/" + name; }
    CString WinFile(const std::string& name) const { return PathResolver::ToWindows(File(name)); }
    CMainFrame* Frame() const { return CMainFrame::GetMain(); }
    CQORDoc* Doc() const { return app->GetDocument(); }
    CView* View() const { return Frame() ? Frame()->GetActiveView() : nullptr; }
    std::string ViewClass() const {
        return View() ? View()->GetRuntimeClass()->m_lpszClassName : "none";
    }
    void Command(UINT id) {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        platform::Desktop::PumpUntilIdle();
    }
    // A real click at the middle of `wnd`, the mouse moved there first.
    void ClickMiddle(CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        platform::Desktop::MoveMouse(r.CenterPoint().x, r.CenterPoint().y);
        platform::Desktop::Click(r.CenterPoint().x, r.CenterPoint().y);
        platform::Desktop::PumpUntilIdle();
    }
    std::string Profile(const char* section, const char* key) {
        return std::string(app->GetProfileString(section, key, "(none)"));
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& box : platform::MessageBoxScript::Shown())
            out.push_back(box.text);
        return out;
    }
    void SetText(const char* name, const std::string& text) {
        Doc()->GetDataObject()->SetValue(name, text.data(), static_cast<WORD>(text.size()));
        Doc()->SetModifiedFlag();
    }
    std::string Text(const char* name) {
        return std::string(Doc()->GetDataObject()->GetValueText(name));
    }

    std::unique_ptr<TestQORApp> app;
    std::unique_ptr<platform::InstanceLink> link;

    // Sets an environment variable until the test ends.
    void Keep(const std::string& name, const std::string& value) {
        if (!m_env.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_env[name] = {old != nullptr, old ? old : ""};
        }
        ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::map<std::string, std::pair<bool, std::string>> m_env;
    bool m_ended = false;
};
