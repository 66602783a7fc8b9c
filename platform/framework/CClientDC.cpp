/*
 * Gives LentDC the GetDC function to obtain its DC with.
 */
#include "platform/framework/CClientDC.h"

#include "platform/window/WinUser.h"

CClientDC::CClientDC(CWnd* pWnd) : LentDC(pWnd, ::GetDC) {}
