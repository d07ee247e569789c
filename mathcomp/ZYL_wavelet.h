#pragma once
// TWavelet1D: in-place discrete wavelet transform of a power-of-two data array with the
// orthonormal Daubechies filters of order 1..30, level by level, forwards (analysis) and
// backwards (synthesis), in extended precision.

#include "base/ZYL_zylbase.h"
#include "platform/core/TComponent.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zyl {

/// Raised by TWavelet1D: Component "<Name>": data length must be power of 2 |
/// not enough memory on heap | invalid order of Daubechies wavelet family.
class EZYLWaveletError : public EZYLError {
public:
  using EZYLError::EZYLError;
};

enum TWaveletFamily { wlfDaubechies };
inline constexpr std::array<std::string_view, 1> WaveletFamilyNames{"wlfDaubechies"};

/// Where a step finds the samples left of the array start.
enum TWLSigExtMode {
  wseWrap,       ///< periodic: position p < 0 reads p modulo the length
  wseZeroPad,    ///< the sample is 0 (the filter tap is skipped)
  wseSymmetric,  ///< mirrored: -1 reads 0, -2 reads 1, ... (then modulo the length)
};
inline constexpr std::array<std::string_view, 3> WLSigExtModeNames{
    "wseWrap", "wseZeroPad", "wseSymmetric"};

/// Output pairs times filter taps of the shortest step that TWavelet1D splits over several
/// threads; below it, handing blocks to a helper thread costs more than it saves.
inline constexpr long WaveletThreadingMinWork = 1L << 13;

/// A data array of Size extended-precision values (Size a power of two, 1 .. 2^23) and the
/// Daubechies filter pair of Order: low-pass h[0..2N-1] from the table, high-pass
/// g[m] = (-1)^m h[2N-1-m] (N = Order).
///
/// An analysis step on the first n values puts the n/2 approximation coefficients
/// a[i] = sum_k h[k] x[2i+2-2N+k] into the first half and the details (with g) into the
/// second; a synthesis step is its transpose and, in wrap mode, its inverse. Every sum runs
/// in the order the definition gives it (i, then k, increasing) in 80-bit arithmetic; the
/// fast paths reproduce that order exactly, also when a long step is split over threads.
///
/// A new component has Order 2, Size 256, wrap mode and all values 0.
class TWavelet1D : public TComponent {
public:
  explicit TWavelet1D(TComponent* AOwner);
  ~TWavelet1D() override;

  /// Always wlfDaubechies; stored only.
  TWaveletFamily WaveletFamily() const { return FWaveletFamily; }
  void SetWaveletFamily(TWaveletFamily Value) { FWaveletFamily = Value; }

  /// 1..30: the filters have 2 * Order taps.
  int Order() const { return FOrder; }
  /// Selects the filters of Value; the data stay as they are. Raises EZYLWaveletError
  /// "...: invalid order of Daubechies wavelet family" outside 1..30 (nothing changes).
  void SetOrder(int Value);

  /// Length of the data array.
  int Size() const { return FSize; }
  /// Reallocates the array to Value values, all 0 (also when the length is unchanged).
  /// Raises EZYLWaveletError "...: data length must be power of 2" unless Value is 2^k with
  /// 0 <= k <= 23, and "...: not enough memory on heap" when the array cannot be allocated;
  /// in both cases the previous array stays.
  void SetSize(int Value);

  TWLSigExtMode SignalExtMode() const { return FSignalExtMode; }
  void SetSignalExtMode(TWLSigExtMode Value) { FSignalExtMode = Value; }

  /// Sets every value to 0.
  void Clear();
  /// Value I (1-based) rounded to double; 0 outside 1..Size.
  double DataValue(int I) const;
  /// Stores V as value I; ignored outside 1..Size.
  void SetDataValue(int I, double V);
  /// Value I (1-based) in full extended precision; 0 outside 1..Size.
  long double DataValueExt(int I) const;
  /// Stores V as value I in full extended precision; ignored outside 1..Size.
  void SetDataValueExt(int I, long double V);

  /// Low-pass filter h (2 * Order taps).
  std::span<const long double> LowPass() const { return {FLow.data(), Taps()}; }
  /// High-pass filter g (2 * Order taps).
  std::span<const long double> HighPass() const { return {FHigh.data(), Taps()}; }

  /// One analysis (Inverse false) or synthesis (Inverse true) step on values 1..N.
  /// Nothing happens for N <= 1 or N > Size; an odd N leaves value N as it is and
  /// transforms the N - 1 before it.
  void TransformStep(int N, bool Inverse);
  /// TransformStep(Size, Inverse).
  void SingleStep(bool Inverse);
  /// Up to Levels steps (Levels <= 0 counts as 1): analysis on Size, Size/2, ... while the
  /// length exceeds 1; synthesis on 2, 4, ... while the length does not exceed Size.
  void Transform(int Levels, bool Inverse);
  /// Transform(Levels, true).
  void InverseTransform(int Levels) { Transform(Levels, true); }

  /// The most threads a step may use, the calling one included; 0 (the default) stands for
  /// one per core of the machine. Only steps of at least WaveletThreadingMinWork output
  /// pairs times filter taps are split; shorter ones run on the calling thread alone. The
  /// results are the same, to the bit, whatever the number of threads.
  unsigned Threads() const { return FThreads; }
  void SetThreads(unsigned Value) { FThreads = Value; }

private:
  // Where a step on pair arrays reads and writes (each array 2 doubles per value). An
  // analysis reads values 0 .. N - 1 of In and writes approximation i to value i of Out and
  // detail i to value N/2 + i of OutDetails; a synthesis reads approximation i from value i
  // of In and detail i from value N/2 + i of InDetails, and writes its outputs to Out. No
  // output array is one that the step reads.
  //
  // A synthesis inside a transform over several levels reads its approximations from
  // WideIn and writes its outputs to WideOut instead, where these are given: 80-bit values,
  // value i at index i. Handed on so, an output is widened once instead of once per tap of
  // the next step, and needs no exact pair.
  struct TPairBuffers {
    const double* In;
    const double* InDetails;
    double* Out;
    double* OutDetails;
    const long double* WideIn = nullptr;
    long double* WideOut = nullptr;
  };

  std::size_t Taps() const { return static_cast<std::size_t>(2 * FOrder); }
  void Step(int N, bool Inverse);
  // A step of length N >= 4 * Order on pairs; false when its outputs are pairs and some
  // value lies outside the range in which every output has an exact double pair (the
  // outputs are then partly written, nothing else changes).
  bool PairStep(int N, bool Inverse, const TPairBuffers& B);
  // Count steps on pairs, the first of length First, in which each step writes its outputs
  // where the next reads them and the last where they belong, so that no step copies its
  // outputs back into FPairs.
  void AnalysisChain(int Count);
  // The synthesis over Short + Count levels: the steps on 2, 4, ..., 2^Short values, which are
  // shorter than 4 * Order, and then Count steps as above from 2^(Short + 1) values on.
  void SynthesisChain(int Short, int Count);
  // The steps of SynthesisChain; false when they ended on some other path, which has then
  // left the outputs where they belong. The pair chain starts after the short steps, the
  // 80-bit one runs them on an 80-bit copy of their values and hands that on.
  bool PairSynthesisChain(int First, int Count);
  bool WideSynthesisChain(int Short, int Count);
  // FChain's size in doubles: Size / 2 values as pairs.
  std::size_t ChainDoubles() const { return static_cast<std::size_t>(FSize); }
  // Whether the steps may run on pairs: the caller rounds to nearest, and the values are
  // (or could be turned back into) pairs.
  bool PairsUsable();
  unsigned StepThreads(int Half) const;
  // Output pairs Begin .. End - 1 of a step on N values; false (nothing stored) when some
  // value of their share of the input lies outside the range in which every output has an
  // exact double pair. The shares of all blocks cover the whole input.
  bool AnalysisPairs(int N, const TPairBuffers& B, int Begin, int End) const;
  bool SynthesisPairs(int N, const TPairBuffers& B, int Begin, int End) const;
  // The outputs of pairs Begin .. End - 1 that lie in the border of the step (where the
  // signal's extension or its end changes the sums), after SynthesisPairs checked them.
  void SynthesisBorder(int N, const TPairBuffers& B, int Begin, int End) const;
  void WideStep(int N, bool Inverse);
  void ReferenceStep(long double* X, int N, bool Inverse) const;
  void Widen();
  bool TryNarrow();

  TWaveletFamily FWaveletFamily = wlfDaubechies;
  int FOrder = 0;
  int FSize = 0;
  TWLSigExtMode FSignalExtMode = wseWrap;
  // The values as exact pairs of doubles (hi, lo): hi is the value rounded to double and
  // hi + lo in 80-bit arithmetic restores it. The steps read them with cheap 64-bit loads
  // and write them with 64-bit stores, where 80-bit loads and stores into the x87 unit
  // cost several times more. 2 * Size doubles; a step writes into FScratch, which then
  // changes places with FPairs.
  std::vector<double> FPairs, FScratch;
  // The approximations between the steps of a transform over several levels: up to
  // Size / 2 values as pairs, allocated on the first such transform.
  std::vector<double> FChain;
  // The approximations between the steps of a synthesis over several levels with the
  // longer filters, as 80-bit values: the outputs of every other step from index 0 (up to
  // Size / 2 values), of the steps between them from index Size / 2 (up to Size / 4).
  std::vector<long double> FWideChain;
  // While some value has no such pair (beyond the double range, or so tiny that lo would
  // be subnormal), all values live here in 80-bit form instead.
  std::vector<long double> FWide;
  bool FIsWide = false;
  unsigned FThreads = 0;
  std::array<long double, 60> FLow{};
  std::array<long double, 60> FHigh{};
  // The taps as exact (hi, lo) pairs: h hi, h lo, g hi, g lo for each k.
  std::array<double, 4 * 60> FTapSplit{};
};

/// Registers TWavelet1D and its published properties (WaveletFamily, Order, Size,
/// SignalExtMode) for form descriptions; runs once however often it is called.
void RegisterWaveletClasses();

}  // namespace zyl
