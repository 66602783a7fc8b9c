/*
 * Gives the calendar control its run-time class, for creation by the framework.
 */
#include "pages/CInterviewDateCtrl.h"

IMPLEMENT_DYNCREATE(CInterviewDateCtrl, CCalendarControl)
