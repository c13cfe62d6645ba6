#pragma once

#include <functional>

#include "engine/turn_view.h"
#include "opponent/target_point.h"

// Where the computer aims its next dart, given the play as it stands (its score, the
// darts left, the rules). Asked once per dart, as the dart is picked up.
using AimFunction = std::function<TargetPoint(const TurnView&)>;
