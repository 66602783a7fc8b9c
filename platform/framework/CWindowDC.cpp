/*
 * Hands LentDC the GetWindowDC function, so the borrowed DC covers the frame too.
 */
#include "platform/framework/CWindowDC.h"

#include "platform/window/WinUser.h"

CWindowDC::CWindowDC(CWnd* pWnd) : LentDC(pWnd, ::GetWindowDC) {}
