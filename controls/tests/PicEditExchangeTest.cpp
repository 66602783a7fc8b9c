// Dialog data exchange for picture edits: attaching on the first exchange
// only, the value in and out through the editable positions, and the
// failures that name a control that cannot be.
#include <gtest/gtest.h>

#include <string>

#include "controls/CPicEdit.h"
#include "controls/PicEditExchange.h"
#include "platform/core/CNotSupportedException.h"
#include "platform/testing/ControlTestUtil.h"

namespace pic_edit_exchange_test {

constexpr int kPhone = 41;

struct PicEditExchange : ctest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        item = Child("Edit", "", 0, 5, 5, 250, 20, kPhone);
    }
    void TearDown() override {
        if (edit.GetSafeHwnd())
            edit.DestroyWindow();
        ControlTest::TearDown();
    }
    CWnd* Dlg() const { return CWnd::FromHandle(parent); }
    // Whether the exchange threw the not-supported exception.
    template <typename F> static bool NotSupported(F exchange) {
        try {
            exchange();
        } catch (CNotSupportedException* e) {
            e->Delete();
            return true;
        }
        return false;
    }

    HWND item = nullptr;
    CPicEdit edit;
};

TEST_F(PicEditExchange, LoadsAndSavesThroughTheEditablePositions) {
    CString value = "7185550142";
    CDataExchange load(Dlg(), FALSE);
    DDX_PicEditType(&load, kPhone, edit, 1);
    DDX_PicEditText(&load, kPhone, edit, value, TRUE);
    EXPECT_EQ(edit.GetSafeHwnd(), item);
    EXPECT_EQ(Text(item), "(718) 555-0142");
    EXPECT_EQ(load.m_hWndLastControl, item);

    // What the user typed survives the next exchange: the picture is set only
    // when the control is attached.
    edit.SetSel(1, 1);
    for (char c : std::string("212"))
        edit.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    CDataExchange save(Dlg(), TRUE);
    DDX_PicEditType(&save, kPhone, edit, 1);
    DDX_PicEditText(&save, kPhone, edit, value, TRUE);
    EXPECT_EQ(value, "2125550142");
    EXPECT_EQ(Text(item), "(212) 555-0142");
}

TEST_F(PicEditExchange, OwnPictureTrimsOnlyWhenAsked) {
    CString value = "AB1";
    CDataExchange load(Dlg(), FALSE);
    DDX_PicEditPicture(&load, kPhone, edit, "UU-999-XX");
    DDX_PicEditText(&load, kPhone, edit, value, TRUE);
    EXPECT_EQ(Text(item), "AB-1  -  ");
    CDataExchange save(Dlg(), TRUE);
    CString trimmed, untrimmed;
    DDX_PicEditText(&save, kPhone, edit, trimmed, TRUE);
    DDX_PicEditText(&save, kPhone, edit, untrimmed, FALSE);
    EXPECT_EQ(trimmed, "AB1");
    EXPECT_EQ(untrimmed, "AB1    ");
}

TEST_F(PicEditExchange, NothingIsExchangedBeforeTheControlIsAttached) {
    SetWindowText(item, "as it was");
    CString value = "123";
    CDataExchange load(Dlg(), FALSE);
    DDX_PicEditText(&load, kPhone, edit, value, TRUE);
    CDataExchange save(Dlg(), TRUE);
    DDX_PicEditText(&save, kPhone, edit, value, TRUE);
    EXPECT_EQ(value, "123");
    EXPECT_EQ(Text(item), "as it was");
    EXPECT_EQ(edit.GetSafeHwnd(), nullptr);
    // A null or empty picture attaches without one.
    DDX_PicEditPicture(&load, kPhone, edit, nullptr);
    EXPECT_EQ(edit.GetSafeHwnd(), item);
    EXPECT_EQ(Text(item), "as it was");
}

TEST_F(PicEditExchange, AMissingItemOrUnknownTypeIsNotSupported) {
    CDataExchange load(Dlg(), FALSE);
    EXPECT_TRUE(NotSupported([&] { DDX_PicEditType(&load, 99, edit, 1); }));
    EXPECT_EQ(edit.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(NotSupported([&] { DDX_PicEditPicture(&load, 99, edit, "999"); }));
    EXPECT_TRUE(NotSupported([&] { DDX_PicEditType(&load, kPhone, edit, 8); }));
}

} // namespace pic_edit_exchange_test
