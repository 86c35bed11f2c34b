#pragma once

#include "platform/core/Component.h"

// Marks an object for the editor's scene drawings; nothing at run time.
class GameGizmos : public engine::Component {};
