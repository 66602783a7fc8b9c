// What the copies and form view tests share: a fake module whose copy test
// 0x80 answers from a set, a shell that lends the picture buttons their
// pictures, and the program's dialogs and strings with those pictures.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/testing/HolderFixture.h"
#include "app/testing/ShellStandIn.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/core/Resource.h"
#include "platform/core/ResourceTable.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"

const QOR_RESOURCE_TABLE* QorProgramResources();

namespace formview {

// Copies in `locked` pass the module's test 0x80 (they may be neither
// created nor deleted); every other copy is an ordinary one.
struct CopiesModule : FakeModule {
    std::set<std::pair<int, int>> locked;
    WORD code14 = 0xFFFF;
    BOOL QueryFormCopy(BYTE kind, WORD form, BYTE copy) override {
        if (kind == COPY_LISTABLE)
            return locked.count({form, copy}) ? TRUE : FALSE;
        // As the stand-in module has it: a copy exists while it holds data.
        if (kind == COPY_EXISTS)
            return FakeModule::QueryFormCopy(COPY_EXISTS, form, copy) ||
                   FakeModule::QueryFormCopy(COPY_HAS_DATA, form, copy);
        return FakeModule::QueryFormCopy(kind, form, copy);
    }
    std::set<WORD> unprintable;
    BOOL FormQuery(BYTE code, WORD form) override {
        if ((code == FORM_PRINTABLE_A || code == FORM_PRINTABLE_B) && unprintable.count(form))
            return FALSE;
        return FakeModule::FormQuery(code, form);
    }
    DWORD Query(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d) override {
        if (code == QUERY_FORMS_LISTED)
            return code14;
        return FakeModule::Query(code, a, b, c, d);
    }
};

// The picture library of the program's own resources.
struct TestLibrary : CBMPLibrary {
    void AttachProgram() {
        m_hLibrary = AfxGetInstanceHandle();
        SetDisplayCaps(32, 1);
    }
    ~TestLibrary() override { m_hLibrary = nullptr; }
};

// The shell as far as the form view reaches it.
struct ShellApp : wtest::ShellStandIn {
    ShellApp() : ShellStandIn("FormViewShell") {
        bitmaps = &library;
        animTimer = &timer;
    }

    TestLibrary library;
    CAnimTimer timer;
};

class FormViewFixture : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        CurrentFakeModule() = &copies;
        platform::Desktop::Reset(800, 600);
        platform::MessageBoxScript::Reset();
        // The program's own resources, and a picture for every button.
        const QOR_RESOURCE_TABLE* program = QorProgramResources();
        for (DWORD i = 0; i < program->count; ++i) {
            const QOR_RESOURCE& r = program->entries[i];
            pictures.AddRaw(r.type, r.name,
                            std::string(reinterpret_cast<const char*>(r.data), r.size));
        }
        for (const char* name :
             {"FORMS_NEW", "FORMS_BACK", "FORMS_NEXT", "FORMS_PRINT", "FORMS_NOTE", "FORMS_BKPR",
              "FORMS_GET", "FORMS_HELP", "FORMS_CLOSE", "FORMSLIST_OPEN", "FORMSLIST_NEW",
              "FORMSLIST_DELETE", "FORMSLIST_CLOSE", "FORMSLIST_COPY", "FORMLIST_BCKG"})
            pictures.Add(name, ctltest::PackedDib(20, 90, {RGB(0, 0, 0), RGB(200, 200, 200)},
                                                  [](int, int y) { return y % 10 == 0; }));
        pictures.Register();
        shell.library.AttachProgram();
        wtest::RegisterLogClass("FormViewMain");
        mainWnd = CreateWindowEx(0, "FormViewMain", "main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                 nullptr, nullptr, nullptr, nullptr);
        shell.timer.SetMainWindow(mainWnd);
    }
    void TearDown() override {
        shell.timer.RemoveAll();
        if (::IsWindow(mainWnd))
            DestroyWindow(mainWnd);
        platform::RegisterProgramResources(nullptr);
        platform::Desktop::Reset();
        HolderFixture::TearDown();
    }
    // A form with `slots` copies outside person classes (or in them).
    WORD AddForm(const std::string& name, BYTE slots, BYTE class1 = 0, BYTE class2 = 0) {
        const WORD form = copies.AddForm(name, {1}, class1, class2);
        if (!class1 && !class2)
            copies.forms[form - 1].plainCopies = slots;
        return form;
    }
    void Exists(WORD form, std::initializer_list<int> list, bool data = true) {
        for (int c : list) {
            copies.At(form, static_cast<BYTE>(c)).exists = true;
            copies.At(form, static_cast<BYTE>(c)).hasData = data;
        }
    }
    // Form descriptions in the main resource file, by form number from 1.
    void Describe(std::initializer_list<std::string> descriptions) {
        std::string entry;
        for (const std::string& d : descriptions)
            entry += d + std::string(1, '\0');
        WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"}, {"LDSHFMDS", entry}});
    }

    ShellApp shell;
    HWND mainWnd = nullptr;
    CopiesModule copies;
    ctltest::Pictures pictures;
};

} // namespace formview
