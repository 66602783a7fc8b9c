// Finding one of the picture buttons a dialog or view keeps by its control
// id, for the checks and scripts that press or inspect a button.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

class CBMPButton;

// Null when no button of `buttons` has a window with that id.
CBMPButton* FindPictureButton(const std::vector<std::unique_ptr<CBMPButton>>& buttons, UINT id);
