#pragma once
#include <cstdint>

namespace qm {

// The zoom in percent, shared by every screen view and the four screen functions. At 100 one
// millimetre is 4 pixels. Writing it neither resizes nor repaints anything.
int32_t Zoom();
void SetZoom(int32_t Value);

// Millimetres to pixels: round(Zoom / 25 * Value), ties to even. IsPosition has no effect.
int32_t ScreenMapX(bool IsPosition, double Value);
int32_t ScreenMapY(bool IsPosition, double Value);
// Pixels to millimetres: Pixels / Zoom * 25, neither rounded nor snapped.
double ScreenUnmapX(int32_t Pixels);
double ScreenUnmapY(int32_t Pixels);

}  // namespace qm
