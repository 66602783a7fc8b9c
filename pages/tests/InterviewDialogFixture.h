// What the interview's dialogs need around them: the program's templates,
// the shell's shared pictures and animation timer, an owner window, and
// scripts written as files and parsed against the sample business.
#pragma once

#include <string>

#include "app/testing/ShellStandIn.h"
#include "controls/CAnimTimer.h"
#include "controls/tests/AnimTimerOwner.h"
#include "pages/CInterviewScript.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/SampleBitmaps.h"
#include "platform/core/Resource.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"

const QOR_RESOURCE_TABLE* PagesTestResources();

// Neither a document nor a form window becomes the dialogs' current one.
struct DialogShell : wtest::ShellStandIn {
    DialogShell() : ShellStandIn("DialogShell") { animTimer = &timer; }
    CQORDoc* GetCurrentDocument() override { return nullptr; }
    void SetCurrentDocument(CQORDoc*) override {}
    CFormWnd* GetActiveFormWnd() override { return nullptr; }
    void SetActiveFormWnd(CFormWnd*) override {}

    CAnimTimer timer;
};

class InterviewDialogFixture : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        platform::RegisterProgramResources(PagesTestResources());
        platform::Desktop::Reset(800, 600);
        platform::MessageBoxScript::Reset();
        BindTo(SampleBinDir());
        shell.bitmaps = &pictures;
        ASSERT_TRUE(owner.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                   nullptr));
        shell.timer.SetMainWindow(owner.GetSafeHwnd());
        owner.timer = &shell.timer;
    }
    void TearDown() override {
        script.Clear();
        shell.timer.RemoveAll();
        owner.DestroyWindow();
        platform::MessageBoxScript::Reset();
        platform::Desktop::Reset();
        PagesFixture::TearDown();
    }
    // Reads and parses `text` as the script "TEST.IVW" of form 109.
    void LoadScript(const std::string& text) {
        const std::string path = WriteFile("TEST.IVW", text);
        ASSERT_EQ(script.Read(path.c_str()), 1);
        script.SetFormCopy(109, 1);
        ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
        script.SetDocumentValues(&values);
    }

    DialogShell shell;
    SampleBitmaps pictures;
    ctltest::AnimTimerOwner owner;
    CInterviewScript script;
};
