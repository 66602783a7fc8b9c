/*
 * Gives the control the run-time class record that lets the framework create it dynamically.
 */
#include "pages/CInterviewListCtrl.h"

IMPLEMENT_DYNCREATE(CInterviewListCtrl, CStateControl)
