// Message maps: the small per-class tables that bind commands, control
// notifications, private and registered messages to member functions.
//
//   class CMyView : public CWnd { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyView, CWnd)
//       ON_WM_PAINT()                       // standard messages: the virtual
//       ON_COMMAND(ID_FILE_OPEN, OnOpen)    //   handler runs; the entry only
//       ON_BN_CLICKED(1001, OnButton)       //   documents the binding
//       ON_MESSAGE(WM_USER + 0x20F, OnFrame)
//       ON_REGISTERED_MESSAGE(s_showApp, OnShowApp)
//   END_MESSAGE_MAP()
//
// Standard window messages reach the typed virtual handlers of CWnd
// (OnPaint, OnLButtonDown...), so ON_WM_* entries add nothing; everything
// else is looked up in the class's table and then its base classes' tables,
// the most derived class first.  Each entry carries a small function made by
// the macro that calls the member with the right arguments.
#pragma once

#include "platform/framework/Forward.h"
#include "platform/window/WinUser.h"

// What a table entry's caller passes to it.
struct AFX_MSGCALL {
    // Filled in two ways. OnCmdMsg passes WM_COMMAND or WM_NOTIFY here with zero wParam and
    // lParam; CallMessageEntry passes the real message number with its parameters but leaves nID,
    // nCode and pExtra empty.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The id that was looked up. A range entry needs it because one thunk serves the whole range
    // and could not otherwise tell which id fired.
    UINT nID;
    // The code exactly as OnCmdMsg received it, so for a notification WM_NOTIFY is still in the
    // high word.
    int nCode;
    // Untyped, and cast by the thunk without a check: a CCmdUI for CN_UPDATE_COMMAND_UI, an
    // AFX_NOTIFY for WM_NOTIFY. A caller that passes another type under those codes gets undefined
    // behaviour.
    void* pExtra;
    // Must not be null, since the ON_MESSAGE thunks write through it unconditionally. OnCmdMsg and
    // CallMessageEntry point it at a local when there is no place for the result.
    LRESULT* pResult;
};

// Returns FALSE when the member declined (ON_COMMAND_EX returning FALSE).
typedef BOOL (*AFX_MSGTHUNK)(CCmdTarget* target, AFX_MSGCALL& call);

// One row of a class's table. Rows are tried in order and the first match wins; a null pfn ends
// the table, so a real row must have a function.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;        // WM_COMMAND, WM_NOTIFY, a message number, or 0xC000 (registered)
    // Signed codes are stored converted to UINT, so -1 becomes 0xFFFFFFFF. For WM_NOTIFY rows just
    // the low word takes part in the comparison.
    UINT nCode;           // control notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    // The range includes both ends; a row for a single id repeats it in nLastID. Message rows keep
    // 0 in both, as FindMessageEntry does not look at ids.
    UINT nID;             // first control or command id
    UINT nLastID;         // last id of a range
    // A pointer rather than a value, because a registered number is known only at run time. It is
    // read at each lookup, so the table may be built before the message is registered.
    const UINT* pMessage; // registered messages: where the number is kept
    AFX_MSGTHUNK pfn;
};

// One link in the chain of tables, from a class to its base.
struct AFX_MSGMAP {
    // A function rather than a pointer to the map, so each map is built on first use and no order
    // of static initialisation matters. Null in CCmdTarget, which ends the walk.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler. pEntry points into a static table and stays
// valid; pTarget is a plain pointer that is good only while the object lives.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// WM_NOTIFY handlers receive this through OnCmdMsg's pExtra.
struct AFX_NOTIFY {
    // Where the handler leaves its answer to the notification. It is separate from
    // AFX_MSGCALL::pResult, which the notify thunks do not use.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// BN_CLICKED is also 0 in Win32, so a button click and a menu command with the same id match the
// same rows, and ON_COMMAND can serve both.
#define CN_COMMAND 0
// OnCmdMsg tests for this value before it splits a code into words, so an update query is not
// taken for a notification.
#define CN_UPDATE_COMMAND_UI (-1)
// Marks a row whose number must be read through pMessage. FindMessageEntry does not compare a
// message with this value itself.
#define QOR_REGISTERED_ENTRY 0xC000u

#define afx_msg

// Leaves the access level at protected, so members declared after it in the class are protected
// unless a new specifier follows. The static function lets a derived map name its base's table
// without an object; the virtual one picks the table of the most derived class.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens GetThisMessageMap and its array and leaves both open, so END_MESSAGE_MAP must follow in
// the same file with nothing but entry macros between. The thunks rely on the typedef ThisClass
// and the closing macro on TheBaseClass.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        typedef theClass ThisClass;                                                                \
        typedef baseClass TheBaseClass;                                                            \
        (void)sizeof(ThisClass);                                                                   \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the row with the null function that stops the table walks, then links the table to the base
// class's. Naming a baseClass that is not the direct base would skip the tables of the classes
// between.
#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr, nullptr }                                                               \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// The lambda captures nothing, so it converts to the plain function pointer AFX_MSGTHUNK, and
// being written inside a member function it may call private and protected handlers. The
// static_cast holds because the table is reached through the object's own virtual GetMessageMap. A
// comma in body must stand inside parentheses, or the preprocessor splits it into two arguments.
#define QOR_MSG_ENTRY(msg, code, id, lastId, regMsg, body)                                         \
    {static_cast<UINT>(msg),                                                                       \
     static_cast<UINT>(code),                                                                      \
     static_cast<UINT>(id),                                                                        \
     static_cast<UINT>(lastId),                                                                    \
     regMsg,                                                                                       \
     [](CCmdTarget* qorTarget, AFX_MSGCALL& qorCall) -> BOOL {                                     \
         ThisClass* self = static_cast<ThisClass*>(qorTarget);                                     \
         (void)self;                                                                               \
         (void)qorCall;                                                                            \
         body                                                                                      \
     }},

// --- commands and control notifications ---
#define ON_COMMAND(id, memberFxn)                                                                  \
    QOR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, self->memberFxn(); return TRUE;)
// The member's own BOOL becomes the result of OnCmdMsg. FALSE ends the search in this object
// without trying later rows or base tables, and the caller may then route the command to another
// target.
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    QOR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, return self->memberFxn(qorCall.nID);)
// The member is told which id fired: with a range of 100 to 104, command 102 calls memberFxn(102).
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    QOR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, self->memberFxn(qorCall.nID);       \
                  return TRUE;)
// Combines both forms: the member receives the id and may return FALSE to decline it.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                 \
    QOR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, return self->memberFxn(qorCall.nID);)
// Returns TRUE whatever the member did, so CCmdUI::DoUpdate counts the item as handled and leaves
// its enabling alone, even if the member set nothing.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    QOR_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr,                               \
                  self->memberFxn(static_cast<CCmdUI*>(qorCall.pExtra));                           \
                  return TRUE;)
// The id is not passed as an argument; a member serving several items reads m_nID from the CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    QOR_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, nullptr,                           \
                  self->memberFxn(static_cast<CCmdUI*>(qorCall.pExtra));                           \
                  return TRUE;)
// The member takes no arguments, and its notification always counts as handled.
#define ON_CONTROL(code, id, memberFxn)                                                            \
    QOR_MSG_ENTRY(WM_COMMAND, code, id, id, nullptr, self->memberFxn(); return TRUE;)
// For a group of controls sharing one member, which gets the id of the sender.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                              \
    QOR_MSG_ENTRY(WM_COMMAND, code, id, idLast, nullptr, self->memberFxn(qorCall.nID); return TRUE;)
// Needs an AFX_NOTIFY in pExtra. The member returns nothing; it answers by storing into the
// LRESULT pointer it is given.
#define ON_NOTIFY(code, id, memberFxn)                                                             \
    QOR_MSG_ENTRY(WM_NOTIFY, code, id, id, nullptr,                                                \
                  self->memberFxn(static_cast<AFX_NOTIFY*>(qorCall.pExtra)->pNMHDR,                \
                                  static_cast<AFX_NOTIFY*>(qorCall.pExtra)->pResult);              \
                  return TRUE;)
// As ON_NOTIFY, with the control's id put before the two pointers.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                               \
    QOR_MSG_ENTRY(WM_NOTIFY, code, id, idLast, nullptr,                                            \
                  self->memberFxn(qorCall.nID, static_cast<AFX_NOTIFY*>(qorCall.pExtra)->pNMHDR,   \
                                  static_cast<AFX_NOTIFY*>(qorCall.pExtra)->pResult);              \
                  return TRUE;)

// The shorthands from here on only fix the notification code of ON_CONTROL.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Codes of different control kinds can have the same number; LBN_SELCHANGE and CBN_SELCHANGE are
// both 1 in Win32. A row matches by id and code alone, so the macro for the wrong kind may still
// appear to work.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// STN_CLICKED is 0 in Win32 as well, so this row also answers a plain command with the same id.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// --- private and registered messages: LRESULT member(WPARAM, LPARAM) ---
#define ON_MESSAGE(message, memberFxn)                                                             \
    QOR_MSG_ENTRY(message, 0, 0, 0, nullptr,                                                       \
                  *qorCall.pResult = self->memberFxn(qorCall.wParam, qorCall.lParam);              \
                  return TRUE;)
// Keeps the address of nMessageVariable, so it must be a UINT variable that outlives the table,
// not a constant or a local.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    QOR_MSG_ENTRY(QOR_REGISTERED_ENTRY, 0, 0, 0, &nMessageVariable,                                \
                  *qorCall.pResult = self->memberFxn(qorCall.wParam, qorCall.lParam);              \
                  return TRUE;)
// Thread messages (posted with no window): void member(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn)                                                      \
    QOR_MSG_ENTRY(message, 0, 0, 0, nullptr, self->memberFxn(qorCall.wParam, qorCall.lParam);      \
                  return TRUE;)
// The member returns void, so *pResult keeps whatever the caller put there.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                  \
    QOR_MSG_ENTRY(QOR_REGISTERED_ENTRY, 0, 0, 0, &nMessageVariable,                                \
                  self->memberFxn(qorCall.wParam, qorCall.lParam);                                 \
                  return TRUE;)

// --- standard messages: handled by CWnd's virtual handlers ---
#define ON_WM_ACTIVATE()
// These macros expand to nothing. The other entry macros bring their own trailing comma, so mixing
// the two kinds in one table leaves the initialiser list well formed.
#define ON_WM_ACTIVATEAPP()
#define ON_WM_CANCELMODE()
#define ON_WM_CAPTURECHANGED()
#define ON_WM_CHAR()
#define ON_WM_CHARTOITEM()
#define ON_WM_CLOSE()
#define ON_WM_COMPAREITEM()
#define ON_WM_CONTEXTMENU()
#define ON_WM_CREATE()
#define ON_WM_CTLCOLOR()
#define ON_WM_DELETEITEM()
#define ON_WM_DESTROY()
#define ON_WM_DRAWITEM()
#define ON_WM_DROPFILES()
#define ON_WM_ENABLE()
#define ON_WM_ENDSESSION()
#define ON_WM_ENTERIDLE()
#define ON_WM_ERASEBKGND()
#define ON_WM_FONTCHANGE()
#define ON_WM_GETDLGCODE()
#define ON_WM_GETMINMAXINFO()
#define ON_WM_HSCROLL()
#define ON_WM_INITMENU()
#define ON_WM_INITMENUPOPUP()
#define ON_WM_KEYDOWN()
#define ON_WM_KEYUP()
#define ON_WM_KILLFOCUS()
#define ON_WM_LBUTTONDBLCLK()
#define ON_WM_LBUTTONDOWN()
#define ON_WM_LBUTTONUP()
#define ON_WM_MBUTTONDBLCLK()
#define ON_WM_MBUTTONDOWN()
#define ON_WM_MBUTTONUP()
#define ON_WM_MEASUREITEM()
#define ON_WM_MENUSELECT()
#define ON_WM_MOUSEACTIVATE()
#define ON_WM_MOUSEMOVE()
#define ON_WM_MOUSEWHEEL()
#define ON_WM_MOVE()
#define ON_WM_NCACTIVATE()
#define ON_WM_NCCALCSIZE()
#define ON_WM_NCCREATE()
#define ON_WM_NCDESTROY()
#define ON_WM_NCHITTEST()
#define ON_WM_NCLBUTTONDBLCLK()
#define ON_WM_NCLBUTTONDOWN()
#define ON_WM_NCLBUTTONUP()
#define ON_WM_NCMOUSEMOVE()
#define ON_WM_NCPAINT()
#define ON_WM_NCRBUTTONDOWN()
#define ON_WM_PAINT()
#define ON_WM_PALETTECHANGED()
#define ON_WM_PARENTNOTIFY()
#define ON_WM_QUERYENDSESSION()
#define ON_WM_QUERYNEWPALETTE()
#define ON_WM_RBUTTONDBLCLK()
#define ON_WM_RBUTTONDOWN()
#define ON_WM_RBUTTONUP()
#define ON_WM_SETCURSOR()
#define ON_WM_SETFOCUS()
#define ON_WM_SHOWWINDOW()
#define ON_WM_SIZE()
#define ON_WM_SYSCHAR()
#define ON_WM_SYSCOLORCHANGE()
#define ON_WM_SYSCOMMAND()
#define ON_WM_SYSKEYDOWN()
#define ON_WM_SYSKEYUP()
#define ON_WM_TIMER()
#define ON_WM_VKEYTOITEM()
#define ON_WM_VSCROLL()
#define ON_WM_WINDOWPOSCHANGED()
#define ON_WM_WINDOWPOSCHANGING()
