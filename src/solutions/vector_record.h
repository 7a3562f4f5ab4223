#pragma once
// The stream record of a vector of doubles as the project file holds it: a
// header of eleven 4-byte floats, a caption and the values.
//
//   header  [0] complex flag (0)   [1] number of elements n   [2] 0
//           [3] vector flag (0)    [4] value encoding (0: 8-byte doubles)
//           [5] record version 540 [6] 8   [7] tag (0)   [8] record mark 64019
//           [9] 0   [10] 0         (each an integer held in an IEEE single)
//   caption int32 byte count, then the bytes (empty: count 0)
//   values  n doubles, little endian
//
// A record of version 104 or less has neither the record mark check nor the
// caption. The program writes real vectors in encoding 0 only.
#include "platform/binary_stream.h"
#include "platform/numeric.h"

inline constexpr int VectorRecordVersion = 540;
inline constexpr int VectorRecordMark = 64019;

// Writes the record of v (real, encoding 0, empty caption).
void WriteVectorRecord(TStream &stream, const TVec &v);

// Reads one record. Raises EReadError with "Error reading stream!" when the
// header cannot be read, "Wrong file format!" for a bad record mark, and a
// message naming the problem for a length that is negative or larger than
// the stream holds, a complex vector or an encoding other than 8-byte doubles.
TVec ReadVectorRecord(TStream &stream);
