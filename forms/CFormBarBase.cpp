/*
 * Supplies the run-time class data that DECLARE_DYNAMIC promises for CFormBarBase.
 */
#include "forms/CFormBarBase.h"

IMPLEMENT_DYNAMIC(CFormBarBase, CToolBarEx)
