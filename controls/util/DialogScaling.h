// The arithmetic of rescaling a dialog's controls to the size its view was
// given.  Dialogs and form views are laid out for a reference size; the
// static 1218 sits at 563, 398 in that layout, so where it ends up tells how
// far everything else has to move.
#pragma once

#include "platform/core/CRect.h"

class CFont;
class CWnd;

constexpr int IDC_SCALE_REFERENCE = 1218;

// Moves and sizes every child of the dialog by the ratios (both 0: taken
// from where the reference control sits).  A drop-down list is scaled with
// its list; a picture button is only moved, its pictures having one size.
// Nothing moves when no usable ratio results.
void ScaleDialogControls(CWnd* dialog, double xRatio, double yRatio);
// Puts an 11-pixel version of the dialog's font into `font`, gives it to
// every child and scales the children by 11 / the old font height; children
// keep their places when the old height is unknown (0).
void ScaleControlFonts(CWnd* dialog, CFont* font);

// The ratios to scale by.  Ratios other than 0 are used as given; when both
// are 0 they come from the reference control's rectangle in the dialog's
// client coordinates (null when the dialog has no such control).  FALSE
// when no usable ratio results (no reference, or one on the dialog's left
// or top edge that no ratio can be taken from): the controls then stay
// where they are.
BOOL ResolveScaleRatios(const RECT* reference, double& xRatio, double& yRatio);
// A control's rectangle under the ratios, each edge cut to whole pixels.
CRect ScaleControlRect(const RECT& rect, double xRatio, double yRatio);
