#pragma once
// Universal numeric constants of the library.

namespace zyl {

/// The largest value the number scanners return, and the start value of running minima.
inline constexpr double uc_MaxDouble = 1.7e308;

/// A tiny positive value near the smallest positive normal double; only used as a
/// stopping bound of iterations whose corrections are compared with 0.1 * sqrt(uc_MinDouble).
inline constexpr double uc_MinDouble = 2.2250738585072014e-308;

}  // namespace zyl
