// The design of the document editor as data: every control with its kind,
// name, caption, parent, place, bound column, type code, input mask and
// flags, in creation order (the order in which the controls open). Places
// are window points; controls on a tab are given in window points too and
// moved by the tab page's origin when built.
#pragma once

#include "DesignFactory.h"

#include <span>

namespace NoteEditNewDesign {

// The rows are the design factory's (DesignFactory.h); parents are ""
// (the window), "Page:<n>" or "Tab:<n>"; no anchors.
using Kind = Design::Kind;
using Flag = Design::Flag;
using enum Design::Flag;
using Control = Design::Row;

std::span<const Control> controls();

inline constexpr int kWidth = 790;
inline constexpr int kHeight = 456;

}  // namespace NoteEditNewDesign
