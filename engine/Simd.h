#pragma once

// Vector arithmetic for the engine's group paths, in two instruction sets: the
// x86-64 baseline (SSE2, four lanes) and AVX2 (eight lanes; used where the
// processor also has FMA, for the sine in FourLaneSine.h), chosen once at run
// time. Every lane does the same IEEE operation as the per-sample code (no
// fused multiply-add, no reordering), so a group gives the same bits as its
// samples one after another, in either set.
//
// Include from engine sources only: the helpers pass vectors by value and are
// always inlined into the function that uses them.
#include "engine/InstructionSet.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

#define MORV_ALWAYS_INLINE inline __attribute__ ((always_inline))
// Functions that run the AVX2 set (with FMA, which the sine uses explicitly as
// the C library does; contraction is off, so nothing else is fused). They are
// only called when the processor has both.
#define MORV_WIDE __attribute__ ((target ("avx2,fma")))

namespace Morv::Simd
{

// The modulated blocks hold their taps for eight samples: one group.
constexpr int groupLength = 8;

typedef float Float4 __attribute__ ((vector_size (16)));
typedef float Float8 __attribute__ ((vector_size (32)));
// The same, at any float's alignment: loads and stores through these alias
// only floats, so members of other types stay in registers around them.
typedef float UnalignedFloat4 __attribute__ ((vector_size (16), aligned (4)));
typedef float UnalignedFloat8 __attribute__ ((vector_size (32), aligned (4)));
typedef double Double2 __attribute__ ((vector_size (16)));
typedef double Double4 __attribute__ ((vector_size (32)));
typedef int32_t Int4 __attribute__ ((vector_size (16)));
typedef int32_t Int8 __attribute__ ((vector_size (32)));

// Four lanes: SSE2, which every x86-64 processor has.
struct Baseline
{
    using Float = Float4;
    using Int = Int4;
    static constexpr int lanes = 4;

    static MORV_ALWAYS_INLINE Int Lanes() { return Int{ 0, 1, 2, 3 }; }

    static MORV_ALWAYS_INLINE Float Load (const float* p) { return *reinterpret_cast<const UnalignedFloat4*> (p); }

    static MORV_ALWAYS_INLINE void Store (float* p, Float v) { *reinterpret_cast<UnalignedFloat4*> (p) = v; }

    // A copy in every lane (not 0 + x, which would turn -0 into +0).
    static MORV_ALWAYS_INLINE Float Broadcast (float x) { return Float{ x, x, x, x }; }

    // p[0], p[2], p[4], ...: the positions read at two samples per step.
    static MORV_ALWAYS_INLINE Float EveryOther (const float* p)
    {
        const Float low = Load (p), high = Load (p + 4);
        return __builtin_shufflevector (low, high, 0, 2, 4, 6);
    }

    // The floor and ceiling taps at half a sample per step, from p[0] on; with
    // an odd start the first position is half a sample past p[0].
    static MORV_ALWAYS_INLINE void HalfSteps (const float* p, bool oddStart, Float& floors, Float& ceilings)
    {
        const Float x = Load (p);
        floors = oddStart ? __builtin_shufflevector (x, x, 0, 1, 1, 2) : __builtin_shufflevector (x, x, 0, 0, 1, 1);
        ceilings = oddStart ? __builtin_shufflevector (x, x, 1, 1, 2, 2) : __builtin_shufflevector (x, x, 0, 1, 1, 2);
    }

    // (float) ((double) a * w0 + (double) b * w1), lane by lane.
    static MORV_ALWAYS_INLINE Float WeightedSumInDouble (Float a, Float b, double w0, double w1)
    {
        const Double2 dw0{ w0, w0 };
        const Double2 dw1{ w1, w1 };
        const Double2 low = (Double2) _mm_cvtps_pd (a) * dw0 + (Double2) _mm_cvtps_pd (b) * dw1;
        const Double2 high = (Double2) _mm_cvtps_pd (_mm_movehl_ps (a, a)) * dw0 + (Double2) _mm_cvtps_pd (_mm_movehl_ps (b, b)) * dw1;
        return (Float) _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
    }
};

// Eight lanes: AVX2. Written with generic vector operations and the compiler's
// builtins, without per-function target attributes (which the intrinsic
// functions carry), so that the code templates instantiated with it take the
// instruction set of the MORV_WIDE function they are inlined into.
struct Wide
{
    using Float = Float8;
    using Int = Int8;
    static constexpr int lanes = 8;

    static MORV_ALWAYS_INLINE Int Lanes() { return Int{ 0, 1, 2, 3, 4, 5, 6, 7 }; }

    static MORV_ALWAYS_INLINE Float Load (const float* p) { return *reinterpret_cast<const UnalignedFloat8*> (p); }

    static MORV_ALWAYS_INLINE void Store (float* p, Float v) { *reinterpret_cast<UnalignedFloat8*> (p) = v; }

    // One broadcast instruction, from memory where x is loaded; the generic
    // forms become a shuffle after a register copy, or four inserts.
    static MORV_ALWAYS_INLINE Float Broadcast (float x) { return __builtin_ia32_vbroadcastss_ps256 (Float4{ x }); }

    static MORV_ALWAYS_INLINE Float EveryOther (const float* p)
    {
        const Float low = Load (p), high = Load (p + 8);
        return __builtin_shufflevector (low, high, 0, 2, 4, 6, 8, 10, 12, 14);
    }

    static MORV_ALWAYS_INLINE void HalfSteps (const float* p, bool oddStart, Float& floors, Float& ceilings)
    {
        const Float x = Load (p);
        floors = oddStart ? __builtin_shufflevector (x, x, 0, 1, 1, 2, 2, 3, 3, 4) : __builtin_shufflevector (x, x, 0, 0, 1, 1, 2, 2, 3, 3);
        ceilings = oddStart ? __builtin_shufflevector (x, x, 1, 1, 2, 2, 3, 3, 4, 4) : __builtin_shufflevector (x, x, 0, 1, 1, 2, 2, 3, 3, 4);
    }

    static MORV_ALWAYS_INLINE Float WeightedSumInDouble (Float a, Float b, double w0, double w1)
    {
        const Double4 dw0{ w0, w0, w0, w0 };
        const Double4 dw1{ w1, w1, w1, w1 };
        const Double4 low = ToDouble (Low (a)) * dw0 + ToDouble (Low (b)) * dw1;
        const Double4 high = ToDouble (High (a)) * dw0 + ToDouble (High (b)) * dw1;
        return __builtin_shufflevector (ToFloat (low), ToFloat (high), 0, 1, 2, 3, 4, 5, 6, 7);
    }

    // Widening and narrowing conversions, the same as __builtin_convertvector
    // gives but in one instruction each: the compiler splits the generic form
    // into two halves and joins them again.
    static MORV_ALWAYS_INLINE Double4 ToDouble (Float4 x) { return __builtin_ia32_cvtps2pd256 (x); }
    static MORV_ALWAYS_INLINE Double4 ToDouble (Int4 x) { return __builtin_ia32_cvtdq2pd256 (x); }
    static MORV_ALWAYS_INLINE Float4 ToFloat (Double4 x) { return __builtin_ia32_cvtpd2ps256 (x); }

    static MORV_ALWAYS_INLINE Float4 Low (Float x) { return __builtin_shufflevector (x, x, 0, 1, 2, 3); }
    static MORV_ALWAYS_INLINE Float4 High (Float x) { return __builtin_shufflevector (x, x, 4, 5, 6, 7); }
};

} // namespace Morv::Simd
