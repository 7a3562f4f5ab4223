/*
 * Checks the binary stream's byte layout, its guards against short input and the exceptions of
 * failed writes. The first two tests use memory streams: values are written, the position is set
 * back, and the reads follow in the order of the writes. The last test puts a stream on a device
 * that fails with a chosen errno value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/write_failure.h"
#include "support/failing_device.h"

TEST(BinaryStream, WritesLittleEndianAndReadsBack)
{
    TMemoryStream s;
    s.WriteInt32(0x01020304);
    // Negative zero equals 0.0 in a comparison, so only the 80 in its last byte and signbit show
    // that the sign survived.
    s.WriteDouble(-0.0);
    s.WriteBool(true);
    s.WriteWord(0xBEEF);
    EXPECT_EQ(s.Data().left(4), QByteArray::fromHex("04030201"));
    EXPECT_EQ(s.Data().mid(4, 8), QByteArray::fromHex("0000000000000080"));

    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt32(), 0x01020304);
    const double z = s.ReadDouble();
    EXPECT_TRUE(z == 0.0 && std::signbit(z));
    EXPECT_TRUE(s.ReadBool());
    EXPECT_EQ(s.ReadWord(), 0xBEEF);
    EXPECT_EQ(s.BytesLeft(), 0);
}

TEST(BinaryStream, ShortReadRaisesAndCountsAreCheckedBeforeAllocation)
{
    TMemoryStream s(QByteArray::fromHex("010203"));
    EXPECT_THROW(s.ReadInt32(), EReadError);

    TMemoryStream t(QByteArray(16, '\0'));
    // Eight items of 2 bytes fill the 16 bytes exactly; nine would need 18.
    EXPECT_NO_THROW(t.CheckAvailable(8, 2, "item"));
    EXPECT_THROW(t.CheckAvailable(9, 2, "item"), EReadError);
    EXPECT_THROW(t.CheckAvailable(-1, 1, "item"), EReadError);
    // In 32 bits this product wraps to -8, which would pass a plain comparison with the bytes
    // left.
    EXPECT_THROW(t.CheckAvailable(0x7FFFFFFF, 8, "item"), EReadError);
    EXPECT_THROW(t.ReadBytes(17), EReadError);
}

// A failed write says why: a full disk or quota as such (the system's own
// text for it says little to a user), any other failure with the system's
// reason even when the device has none.
TEST(BinaryStream, FailedWritesSayWhy)
{
    struct Case {
        int error;
        bool diskFull;
        const char *message;
    };
    const Case cases[] = {
        {ENOSPC, true, "The disk is full."},
        {EDQUOT, true, "The disk is full."},
        {EIO, false, "Stream write error: Input/output error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        FailingDevice device(c.error);
        TStream s(&device);
        try {
            s.WriteInt32(1);
            ADD_FAILURE() << "the write did not fail";
        } catch (const EWriteError &e) {
            // The handler also receives EDiskFull, so the cast tells the two kinds of failure
            // apart.
            EXPECT_EQ(dynamic_cast<const EDiskFull *>(&e) != nullptr, c.diskFull);
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}
