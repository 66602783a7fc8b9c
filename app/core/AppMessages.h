// Messages and command ids the application core's windows exchange.
#pragma once

#include "platform/window/WinUser.h"

// Sent to a view that may not be left as it is: nonzero refuses.
#define WM_FORM_COMMITFIELD (WM_USER + 0x21F)
// The start-up step of the main frame, after a business file opened.
#define WM_APP_STARTUP (WM_USER + 0x219)
// Posted to the active view after a page or preview was shown.
#define WM_PAGE_SHOWN (WM_USER + 0x214)

// The one document template's resource: document string, menu, icon.
constexpr UINT IDR_MAINFRAME = 128;

// Menu commands of the document.
enum : UINT {
    ID_GO_ABOUT_INTERVIEW = 32781,
    ID_GO_PAGE_VIEW = 32782,
    ID_GO_FORMS_LIST = 32783,
    ID_GO_BUSINESS_PLAN = 32784,
    ID_GO_MARKETING_PLAN = 32785,
    ID_GO_CASH_FLOW = 32786,
    ID_GO_BUSINESS_LETTERS = 32787,
    ID_GO_FINANCIAL_CONTROLS = 32788,
    ID_GO_FRANCHISE = 32789,
    ID_GO_LEASE = 32790,
    ID_GO_BUY_BUSINESS = 32791,
    ID_GO_TODO_LIST = 32798,
    ID_GO_BRINDLEMARK = 32830,
    ID_GO_FENWARDE = 32831,
    ID_GO_ADDRESS_BOOK = 32832,
    ID_GO_STARTUP_CHECKLIST = 32811,
    ID_GO_STARTUP_INTERVIEW = 32812,
    ID_GO_REMINDERS = 32833,
    ID_GO_RETURN_TO_MAIN = 32836,
    ID_GO_KESTRELON = 32817,
    ID_ONLINE_QUORVANE = 32819,
    ID_SETUP_BROWSER = 32820,
    ID_ONLINE_STATE_FORMS = 32821,
    ID_ONLINE_UPDATES = 32822,
    ID_ONLINE_ASK = 32823,
    ID_ONLINE_HOME_PAGE = 32824,
    ID_ONLINE_SUPPORT = 32825,
    ID_SETUP_LETTERS = 32835,
    ID_PRINT_DOWNLOADED_FORMS = 32809,
};
