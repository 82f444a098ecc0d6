#pragma once
// Colour indices of objects, marks, labels and traces mapped to RGB.
#include "engine/Notifier.h"
#include "view/RenderOptions.h"

namespace vt {

// 0 background, 1..6 primaries scaled by ColorStrength, 7 black, 8..15 the
// 16-colour text-mode palette. Any other index is reported through `notify`
// (its decimal number as the message) and gives black.
Rgb ColorOf(int index, const RenderOptions& options, Notifier& notify);

inline Rgb ColorOf(int index, const DrawContext& ctx) { return ColorOf(index, ctx.options, ctx.notify); }

}  // namespace vt
