// The arithmetic of rescaling a dialog's controls to the size its view was
// given.  Dialogs and form views are laid out for a reference size; the
// static 1218 sits at 563, 398 in that layout, so where it ends up tells how
// far everything else has to move.
#pragma once

#include "platform/CRect.h"

constexpr int IDC_SCALE_REFERENCE = 1218;

// The ratios to scale by.  Ratios other than 0 are used as given; when both
// are 0 they come from the reference control's rectangle in the dialog's
// client coordinates (null when the dialog has no such control).  FALSE
// when no usable ratio results (no reference, or one on the dialog's left
// or top edge that no ratio can be taken from): the controls then stay
// where they are.
BOOL ResolveScaleRatios(const RECT* reference, double& xRatio, double& yRatio);
// A control's rectangle under the ratios, each edge cut to whole pixels.
CRect ScaleControlRect(const RECT& rect, double xRatio, double yRatio);
