// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <type_traits>

namespace qm {

// A mapping from millimetres to device units. IsPosition is true for a coordinate and false for
// a length (a size, a font height, a pen width). The horizontal and vertical mappings of one
// device are always handed on as a pair, X first.
//
// It refers to a plain function or to the mapping object of one drawing pass (which holds the
// zoom or the page offsets), so that no drawing depends on process-wide state. It does not own
// that object: hand it on while drawing, never keep it beyond the pass.
class TCoordMapFunc {
 public:
  using TFunction = int32_t (*)(bool IsPosition, double Value);

  TCoordMapFunc(TFunction Function) noexcept : FFunction(Function), FCall(&CallFunction) {}
  // Any object answering Object(IsPosition, Value), e.g. a lambda or a pass's mapping.
  template <typename T, typename = std::enable_if_t<
                            !std::is_same_v<T, TCoordMapFunc> && !std::is_pointer_v<T> &&
                            std::is_invocable_r_v<int32_t, const T&, bool, double>>>
  TCoordMapFunc(const T& Object) noexcept : FObject(&Object), FCall(&CallObject<T>) {}

  // A member function of Object, e.g. Bind<&TPrinterMapping::PrinterMapX>(Mapping).
  template <auto Member, typename T>
  static TCoordMapFunc Bind(const T& Object) noexcept {
    TCoordMapFunc Map;
    Map.FObject = &Object;
    Map.FCall = [](const TCoordMapFunc& Self, bool IsPosition, double Value) -> int32_t {
      return (static_cast<const T*>(Self.FObject)->*Member)(IsPosition, Value);
    };
    return Map;
  }

  int32_t operator()(bool IsPosition, double Value) const {
    return FCall(*this, IsPosition, Value);
  }

 private:
  TCoordMapFunc() noexcept : FObject(nullptr), FCall(nullptr) {}
  static int32_t CallFunction(const TCoordMapFunc& Self, bool IsPosition, double Value) {
    return Self.FFunction(IsPosition, Value);
  }
  template <typename T>
  static int32_t CallObject(const TCoordMapFunc& Self, bool IsPosition, double Value) {
    return (*static_cast<const T*>(Self.FObject))(IsPosition, Value);
  }

  union {
    TFunction FFunction;
    const void* FObject;
  };
  int32_t (*FCall)(const TCoordMapFunc&, bool, double);
};

// Rounds to the nearest integer with ties to even and saturates to the int32 range, so that a
// value no writer produces (NaN, infinity, 1e300) still yields a usable device value. NaN gives 0.
int32_t RoundToDevice(long double Value);

// Device arithmetic done in 64 bits, brought back into the int32 range by saturation.
constexpr int32_t SaturateToDevice(int64_t Value) {
  return static_cast<int32_t>(Value > INT32_MAX   ? INT32_MAX
                              : Value < INT32_MIN ? INT32_MIN
                                                  : Value);
}

// A device coordinate moved by an offset, held at the ends of the range.
constexpr int32_t AddSaturated(int32_t A, int32_t B) {
  return SaturateToDevice(int64_t{A} + B);
}

}  // namespace qm
