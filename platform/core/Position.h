// An opaque place in a list or map, handed out and taken back by the
// collection that made it.
#pragma once

struct QorPosition__;
typedef QorPosition__* POSITION;

#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))
