#include "view/ScreenViewer.h"

#include "canvas/CoordMap.h"

namespace qm {
namespace {

int32_t GZoom = 100;

int32_t ScreenMap(double Value) {
  // The scale is formed first and the product kept in extended precision before rounding.
  const long double Scale = static_cast<long double>(GZoom) / 25;
  return RoundToDevice(Scale * static_cast<long double>(Value));
}

double ScreenUnmap(int32_t Pixels) {
  return static_cast<double>(Pixels) / GZoom * 25;
}

}  // namespace

int32_t Zoom() {
  return GZoom;
}
void SetZoom(int32_t Value) {
  GZoom = Value;
}

int32_t ScreenMapX(bool, double Value) {
  return ScreenMap(Value);
}
int32_t ScreenMapY(bool, double Value) {
  return ScreenMap(Value);
}
double ScreenUnmapX(int32_t Pixels) {
  return ScreenUnmap(Pixels);
}
double ScreenUnmapY(int32_t Pixels) {
  return ScreenUnmap(Pixels);
}

}  // namespace qm
