// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "canvas/CoordMap.h"

namespace qm {

// The mapping of one screen view: millimetres to pixels at the view's zoom in percent (at 100,
// one millimetre is 4 pixels). Each view owns its own, so that any drawing can run at any time.
class TScreenMapping {
 public:
  explicit TScreenMapping(int32_t Zoom = 100) : FZoom(Zoom) {}

  int32_t Zoom() const { return FZoom; }
  // Writing it neither resizes nor repaints anything.
  void SetZoom(int32_t Value) { FZoom = Value; }

  // round(Zoom / 25 * Value), ties to even. IsPosition has no effect. Inline: every drawn
  // coordinate goes through here.
  int32_t ScreenMapX(bool, double Value) const {
    // The scale is formed first and the product kept in extended precision before rounding.
    const long double Scale = static_cast<long double>(FZoom) / 25;
    return RoundToDevice(Scale * static_cast<long double>(Value));
  }
  int32_t ScreenMapY(bool IsPosition, double Value) const { return ScreenMapX(IsPosition, Value); }
  // Pixels * 25 / Zoom, in the same extended precision, neither rounded nor snapped.
  double ScreenUnmapX(int32_t Pixels) const;
  double ScreenUnmapY(int32_t Pixels) const;

  // The pair handed to drawing; valid while this mapping lives.
  TCoordMapFunc MapX() const { return TCoordMapFunc::Bind<&TScreenMapping::ScreenMapX>(*this); }
  TCoordMapFunc MapY() const { return TCoordMapFunc::Bind<&TScreenMapping::ScreenMapY>(*this); }

 private:
  int32_t FZoom;
};

// Millimetres as tenths of a millimetre, rounded as every printed length is.
int32_t Tenths(double Millimetres);

// The mapping of one printed copy: millimetres to tenths of a millimetre in the printer's metric
// mode, where Y grows upwards. Positions get the page offset (in tenths) and a negated Y; lengths
// stay positive.
struct TPrinterMapping {
  int32_t PrintOffsetX = 0;
  int32_t PrintOffsetY = 0;

  int32_t PrinterMapX(bool IsPosition, double Value) const;
  int32_t PrinterMapY(bool IsPosition, double Value) const;

  TCoordMapFunc MapX() const { return TCoordMapFunc::Bind<&TPrinterMapping::PrinterMapX>(*this); }
  TCoordMapFunc MapY() const { return TCoordMapFunc::Bind<&TPrinterMapping::PrinterMapY>(*this); }
};

}  // namespace qm
