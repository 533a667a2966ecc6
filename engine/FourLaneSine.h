#pragma once

// Include from engine sources only, as Simd.h.
//
// The C library's sinf on x86-64 (glibc 2.28 on) works in double precision:
// below 0.75 one odd polynomial; up to 120 it takes the nearest multiple n of
// pi/2 off (x - n pi/2 in one fused multiply-add) and evaluates the sine or
// the cosine polynomial of the rest, by n's parity, negated where n & 2. On a
// processor with AVX2 and FMA it runs the fused form below. Doing the same
// operations on four angles per instruction, with the same constants, gives
// the same bits; both polynomials are evaluated and one is chosen per lane.
// Angles of 120 and more, infinities and NaNs go to the library itself.
//
// The four-lane form is used only where it agreed with the library on angles
// covering every branch when the engine was loaded, so a library with another
// sine keeps its own.
#include "engine/Simd.h"

#include <cstdint>
#include <math.h>

namespace Morv
{

namespace SineDetail
{
    extern const bool fourLaneFormAgrees;
    // From this many angles on, a batch is worked out into memory first and
    // its sines taken four at a time from there. A shorter batch would have to
    // wait for the stores of its own angles before loading four of them as one
    // vector (a load spanning several stores is not served from them), so its
    // angles go into the vectors in registers (SinesOfAngles).
    constexpr int fourLaneBatchFrom = 32;

    // 2^24 * 2 / pi and pi / 2.
    constexpr double quarterTurnsScaled = 0x1.45f306dc9c883p+23;
    constexpr double quarterTurn = 0x1.921fb54442d18p+0;
    // The sine polynomial: x + s1 x^3 + (s2 + s3 x^2) x^7.
    constexpr double s1 = -0x1.555545995a603p-3;
    constexpr double s2 = 0x1.1107605230bc4p-7;
    constexpr double s3 = -0x1.994eb3774cf24p-13;
    // The cosine polynomial: (c0 + c1 x^2) + c2 x^4 + (c3 + c4 x^2) x^6.
    constexpr double c0 = 1.0;
    constexpr double c1 = -0x1.ffffffd0c621cp-2;
    constexpr double c2 = 0x1.55553e1068f19p-5;
    constexpr double c3 = -0x1.6c087e89a359dp-10;
    constexpr double c4 = 0x1.99343027bf8c3p-16;

    // The library's branches compare the top twelve bits of |x|.
    constexpr int reducedFrom = 0x3f4; // 0.75 and above (pi / 4's top bits)
    constexpr int tinyBelow = 0x398;   // below 2^-12 the sine is x itself
    constexpr int largeFrom = 0x42f;   // 120 and above: the library's own

    MORV_ALWAYS_INLINE void OneByOne (const float* angles, float* sines, int count)
    {
        for (int u = 0; u < count; ++u)
            sines[u] = sinf (angles[u]);
    }

    typedef int64_t Int64x4 __attribute__ ((vector_size (32)));

    // Fused multiply-adds, a b + c and -(a b) + c, rounded once: what the
    // library's code runs. Builtins rather than the intrinsic functions, so
    // that code without a target of its own can take them once it is inlined
    // into an AVX2 and FMA function.
    MORV_ALWAYS_INLINE Simd::Double4 Fused (Simd::Double4 a, Simd::Double4 b, Simd::Double4 c)
    {
        return __builtin_ia32_vfmaddpd256 (a, b, c);
    }

    MORV_ALWAYS_INLINE Simd::Double4 FusedNegated (Simd::Double4 a, Simd::Double4 b, Simd::Double4 c)
    {
        return __builtin_ia32_vfnmaddpd256 (a, b, c);
    }

    // Four angles below 120 in magnitude (their top bits in `top`).
    MORV_ALWAYS_INLINE Simd::Float4 FourSines (Simd::Float4 y, Simd::Int4 top)
    {
        using Simd::Double4;
        const Simd::Int4 unreduced = top < reducedFrom;
        const Simd::Int4 tiny = top < tinyBelow;
        const Double4 x = Simd::Wide::ToDouble (y);

        // n = the nearest multiple of pi / 2, rounded as the library does
        // (truncation of a scaled product); 0 where the angle is not reduced,
        // where r = x - 0 pi / 2 = x exactly.
        const Simd::Int4 scaled = __builtin_convertvector(x * quarterTurnsScaled, Simd::Int4);
        const Simd::Int4 n = ~unreduced & ((scaled + 0x800000) >> 24);
        const Double4 r = FusedNegated (Simd::Wide::ToDouble (n), Double4{} + quarterTurn, x);
        const Double4 r2 = r * r;

        const Double4 sinePart = Fused (r2, Double4{} + s3, Double4{} + s2);
        const Double4 r3 = r2 * r;
        const Double4 r7 = r3 * r2;
        const Double4 sineStart = Fused (r3, Double4{} + s1, r);
        const Double4 sine = Fused (sinePart, r7, sineStart);

        const Double4 r4 = r2 * r2;
        const Double4 cosineLow = Fused (r2, Double4{} + c1, Double4{} + c0);
        const Double4 cosineHigh = Fused (r2, Double4{} + c4, Double4{} + c3);
        const Double4 r6 = r2 * r4;
        const Double4 cosineStart = Fused (r4, Double4{} + c2, cosineLow);
        const Double4 cosine = Fused (cosineHigh, r6, cosineStart);

        // The library negates the sine's argument or the cosine's constants
        // where n & 2; rounding is symmetric, so negating the result is the
        // same (and no result is zero there).
        // Sign-extended in one instruction (see Simd::Wide::ToDouble).
        const Int64x4 n64 = (Int64x4) __builtin_ia32_pmovsxdq256 (n);
        const Int64x4 odd = (n64 & 1) != 0;
        const Int64x4 negate = (n64 & 2) << 62;
        const Int64x4 chosen = odd ? (Int64x4) cosine : (Int64x4) sine;
        const Simd::Float4 result = __builtin_convertvector((Double4) (chosen ^ negate), Simd::Float4);
        return tiny ? y : result;
    }

    // The rare four with a large angle among them, kept out of line so that
    // its calls stay out of the common path.
    __attribute__ ((noinline, cold)) inline Simd::Float4 FourOneByOne (Simd::Float4 y)
    {
        return Simd::Float4{ sinf (y[0]), sinf (y[1]), sinf (y[2]), sinf (y[3]) };
    }

    // The sines of any four angles.
    MORV_ALWAYS_INLINE Simd::Float4 FourSinesOf (Simd::Float4 y)
    {
        const Simd::Int4 top = ((Simd::Int4) y >> 20) & 0x7ff;
        const Simd::Int4 large = top >= largeFrom;
        if (__builtin_ia32_movmskps ((Simd::Float4) large) != 0)
            return FourOneByOne (y);
        return FourSines (y, top);
    }

    MORV_ALWAYS_INLINE void FourAtATime (const float* angles, float* sines, int count)
    {
        int u = 0;
        for (; u + 4 <= count; u += 4)
            *reinterpret_cast<Simd::UnalignedFloat4*> (sines + u) = FourSinesOf (*reinterpret_cast<const Simd::UnalignedFloat4*> (angles + u));
        OneByOne (angles + u, sines + u, count - u);
    }
} // namespace SineDetail

// sines[u] = sinf (angles[u]) for u from 0 to count - 1, to the bit: four at a
// time in the eight-lane paths, for a long enough batch, where the four-lane
// form agrees with the C library; one by one otherwise.
template <typename Isa>
MORV_ALWAYS_INLINE void SinesIn (const float* angles, float* sines, int count)
{
    if constexpr (Isa::lanes == Simd::Wide::lanes)
        if (count >= SineDetail::fourLaneBatchFrom && SineDetail::fourLaneFormAgrees)
            return SineDetail::FourAtATime (angles, sines, count);
    SineDetail::OneByOne (angles, sines, count);
}

// The sines of `count` angles that come one after another: `first`, then each
// that nextAngle() returns, called in order. sines[u] is sinf of angle u, to
// the bit; `angles` is room for the angles where they go through memory.
template <typename Isa, typename NextAngle>
MORV_ALWAYS_INLINE void SinesOfAngles (float first, NextAngle nextAngle, float* angles, float* sines, int count)
{
    if constexpr (Isa::lanes == Simd::Wide::lanes)
    {
        if (count < SineDetail::fourLaneBatchFrom && SineDetail::fourLaneFormAgrees)
        {
            int u = 0;
            for (; u + 4 <= count; u += 4)
            {
                const float a0 = u == 0 ? first : nextAngle();
                const float a1 = nextAngle();
                const float a2 = nextAngle();
                const float a3 = nextAngle();
                *reinterpret_cast<Simd::UnalignedFloat4*> (sines + u) = SineDetail::FourSinesOf (Simd::Float4{ a0, a1, a2, a3 });
            }
            for (int k = u; k < count; ++k)
                angles[k] = k == 0 ? first : nextAngle();
            SineDetail::OneByOne (angles + u, sines + u, count - u);
            return;
        }
    }

    angles[0] = first;
    for (int u = 1; u < count; ++u)
        angles[u] = nextAngle();
    SinesIn<Isa> (angles, sines, count);
}

} // namespace Morv
