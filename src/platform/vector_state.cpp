#include "platform/vector_state.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>

namespace {

// The compiler's check also asks the system whether it saves the ymm state,
// so VZEROUPPER is never executed where it would fault.
const bool HasAvx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();

// XGETBV with ECX = 1 (XINUSE) exists where CPUID leaf 0xD, sub-leaf 1,
// reports it in bit 2 of EAX.
const bool HasXinuse = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!HasAvx || __get_cpuid_max(0, nullptr) < 0xD)
        return false;
    __cpuid_count(0xD, 1, a, b, c, d);
    return (a & 4u) != 0;
}();

__attribute__((target("avx"))) void ZeroUpper() noexcept { _mm256_zeroupper(); }

} // namespace

void ClearUpperVectorState() noexcept
{
    if (HasAvx)
        ZeroUpper();
}

bool UpperVectorStateDirty() noexcept
{
    if (!HasXinuse)
        return false;
    unsigned lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    // Bit 2: the upper halves of ymm0..15; bit 6: the upper 256 bits of zmm0..15.
    return (lo & ((1u << 2) | (1u << 6))) != 0;
}

#else

void ClearUpperVectorState() noexcept {}

bool UpperVectorStateDirty() noexcept { return false; }

#endif
