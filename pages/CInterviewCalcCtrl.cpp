/*
 * Gives the calculator control its run-time class, for creation by the framework.
 */
#include "pages/CInterviewCalcCtrl.h"

IMPLEMENT_DYNCREATE(CInterviewCalcCtrl, CCalculatorControl)
