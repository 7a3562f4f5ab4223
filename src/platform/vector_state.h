#pragma once
// The upper halves of the 256-bit vector registers after Qt's solid fills.
//
// Qt's AVX2 fill of solid spans (behind QImage::fill, fillRect, the clearing
// of a backing store and the spans of a solid pen) returns with the upper
// half of a ymm register still set. On many Intel processors every
// SSE-encoded instruction that follows (the C library's log10, exp and pow,
// and all code built for plain x86-64) then runs with a false dependency on
// those bits until a VZEROUPPER clears them: math-bound loops become five to
// twenty times slower for as long as the state stays dirty, which in a
// running program is from its first paint on.
//
// ClearUpperVectorState clears that state on processors with AVX and does
// nothing elsewhere. The hot paths call it where they begin (and the chart
// after each drawing call into Qt) so that their arithmetic runs at the speed
// it has in a process that never painted. Every ymm register is
// caller-saved, so the call is safe from any code.
void ClearUpperVectorState() noexcept;

// Whether the upper halves are set now (XINUSE); false where the processor
// cannot tell. For tests.
bool UpperVectorStateDirty() noexcept;
