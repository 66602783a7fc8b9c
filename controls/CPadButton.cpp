/*
 * Gives CPadButton its run-time class, with CBtnCtrl as base.
 */
#include "controls/CPadButton.h"

IMPLEMENT_DYNAMIC(CPadButton, CBtnCtrl)
