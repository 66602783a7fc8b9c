// The sample forms through the stand-in content module, as the program shows
// them: the Startup Interview's layout, several screens tall, scrolled to its
// bottom and painted with the values the module holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "platform/core/PathResolver.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/WindowTestUtil.h"

namespace {

constexpr WORD kInterview = 109;

class SampleForms : public wtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const char* bin = QOR_FORMS_BIN_DIR;
        setenv("QOR_MODULE_DIR", bin, 1);
        m_previous = CFormModule::SetFormModule(&holder);
        const CString library = PathResolver::ToWindows(bin) + "\\QORMOD.DLL";
        ASSERT_TRUE(holder.Load(library)) << holder.GetLastFileMessage().GetString();
        holder.BindDocument(&store);
        res.Create();
        wtest::RegisterLogClass("SampleParent");
        parent = CreateWindowEx(0, "SampleParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400,
                                nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        if (wnd)
            wnd->DestroyWindow();
        DestroyWindow(parent);
        holder.Unload();
        CFormModule::SetFormModule(m_previous);
        WindowTest::TearDown();
    }
    void SetText(const char* name, const char* value) {
        const WORD id = holder.FindFieldId(kInterview, name);
        holder.SetTextValue(kInterview, 1, holder.MapFieldNumber(kInterview, id),
                            reinterpret_cast<DWORD_PTR>(value));
    }

    CFormModule holder;
    CQORDataObject store;
    CFormDrawRes res;
    HWND parent = nullptr;
    CFormWnd* wnd = nullptr;
    CFormModule* m_previous = nullptr;
};

} // namespace

TEST_F(SampleForms, StartupInterviewScrolledToItsBottomShowsTheModulesValues) {
    SetText("A6", "Harbor Light Bakery");
    holder.SetPhoneValue(kInterview, 1, 1, reinterpret_cast<DWORD_PTR>("7185550142"));
    holder.SetPercentValue(kInterview, 1, 1, 1250);
    holder.SetNumberValue(kInterview, 1, 1, 8);
    holder.FieldChanged(kInterview, 1, 1);
    wnd = new CFormWnd(&holder, kInterview, 1, 0, 0, 0, nullptr, &res);
    ASSERT_TRUE(wnd->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                            CRect(0, 0, 640, 400), CWnd::FromHandle(parent), 101, nullptr,
                            nullptr));
    ASSERT_NE(wnd->GetFormHeader(), nullptr) << wnd->GetLayoutError().GetString();
    const FormHeader& h = *wnd->GetFormHeader();
    EXPECT_EQ(h.pageRight, 614); // laid out 615 wide
    CRect client;
    wnd->GetClientRect(&client);
    ASSERT_GT(h.pageBottom, 2 * client.Height()); // several screens tall

    CRecordingDC top;
    wnd->DrawForm(&top, client);
    EXPECT_NE(top.Text().find("\"Harbor Light Bakery \""), std::string::npos) << top.Text();
    EXPECT_EQ(top.Text().find("12.50"), std::string::npos);

    wnd->SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(h.scrollY, h.pageBottom - client.Height());
    CRecordingDC bottom;
    wnd->DrawForm(&bottom, client);
    const std::string log = bottom.Text();
    EXPECT_NE(log.find("\"12.50 \""), std::string::npos) << log;
    EXPECT_NE(log.find("\"718 / 555 - 0142 \""), std::string::npos) << log;
    EXPECT_NE(log.find("\"8 \""), std::string::npos) << log;
    EXPECT_EQ(log.find("Harbor Light"), std::string::npos) << log;
}
