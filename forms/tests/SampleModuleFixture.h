// The stand-in content module as the program loads it (QORMOD.DLL of the
// build's folder) bound through the holder to a store of values, and a
// fixture that shows its forms in a form window under a parent of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Resource.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/WinStyles.h"

// A fixture's part: its SetUp calls ASSERT_NO_FATAL_FAILURE(BindSampleModule())
// and its TearDown UnbindSampleModule().
class SampleModuleBinding {
protected:
    void BindSampleModule() {
        const char* bin = QOR_FORMS_BIN_DIR;
        setenv("QOR_MODULE_DIR", bin, 1);
        m_previous = CFormModule::SetFormModule(&holder);
        const CString library = PathResolver::ToWindows(bin) + "\\QORMOD.DLL";
        ASSERT_TRUE(holder.Load(library)) << holder.GetLastFileMessage().GetString();
        holder.BindDocument(&store);
    }
    void UnbindSampleModule() {
        holder.Unload();
        CFormModule::SetFormModule(m_previous);
    }

    CFormModule holder;
    CQORDataObject store;
    CFormModule* m_previous = nullptr;
};

// The module bound on a screen with room for a whole page's width, the form
// drawing resources made and a 640 by 400 parent window for `wnd`, which the
// test creates and the fixture destroys.
class SampleFormFixture : public wtest::WindowTest, public SampleModuleBinding {
protected:
    explicit SampleFormFixture(const char* parentClass) : m_parentClass(parentClass) {}

    void SetUp() override {
        WindowTest::SetUp();
        platform::Desktop::Reset(800, 600);
        ASSERT_NO_FATAL_FAILURE(BindSampleModule());
        res.Create();
        wtest::RegisterLogClass(m_parentClass);
        parent = CreateWindowEx(0, m_parentClass, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400,
                                nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        if (wnd)
            wnd->DestroyWindow();
        DestroyWindow(parent);
        UnbindSampleModule();
        platform::RegisterProgramResources(nullptr);
        WindowTest::TearDown();
    }

    CFormDrawRes res;
    HWND parent = nullptr;
    CFormWnd* wnd = nullptr;

private:
    const char* m_parentClass;
};
