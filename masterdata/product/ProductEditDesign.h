// The design of the product editor as data: every control with its kind,
// name, caption, parent, place (in its parent's coordinates, one point =
// one pixel), bound column, type code, input mask and flags. ProductEdit
// builds its window from it in table order (its creation order).
#pragma once

#include "DesignFactory.h"

#include <span>

namespace ProductEditDesign {

// The rows are the design factory's (DesignFactory.h); parents are ""
// (the window), "TabPanel1:<page>" or a group's name, places are in the
// parent's coordinates, anchors apply to the frame's controls.
using Kind = Design::Kind;
using Flag = Design::Flag;
using enum Design::Flag;
using Control = Design::Row;

// The whole design in creation order.
std::span<const Control> controls();

// The window's design size and its height limits.
inline constexpr int kWidth = 950;
inline constexpr int kHeight = 700;
inline constexpr int kMinHeight = 480;
inline constexpr int kMaxHeight = 32000;

}  // namespace ProductEditDesign
