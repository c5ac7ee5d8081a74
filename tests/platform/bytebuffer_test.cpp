/*
 * Checks the byte layout and the cursor rules of ByteBuffer. Writes append at the end while reads
 * advance a separate position, so a buffer can be filled and consumed in turn; a read it cannot
 * satisfy returns nullopt.
 */
#include "platform/ByteBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ByteBuffer;

TEST(ByteBufferTest, WritesNetworkByteOrder) {
    // An outbound frame header: length 6 + 3, type 0x0123, constant 1, then the body.
    ByteBuffer b;
    b.writeU16(9);
    b.writeU16(0x0123);
    b.writeU32(1);
    b.append("abc");
    // The explicit length keeps the embedded zero bytes, and the split literal stops \x01 from
    // taking "abc" in as further hex digits.
    EXPECT_EQ(b.bytes(), std::string("\x00\x09\x01\x23\x00\x00\x00\x01" "abc", 11));

    ByteBuffer neg;
    neg.writeI32(-2);
    EXPECT_EQ(neg.bytes(), std::string("\xFF\xFF\xFF\xFE", 4));
}

TEST(ByteBufferTest, RoundTripsIntegersAtTheirLimits) {
    struct Case { uint16_t u16; uint32_t u32; int32_t i32; };
    // The last row sets the top and bottom bits, so swapped bytes or a stray sign extension would
    // show.
    const Case cases[] = {{0, 0, 0}, {1, 1, -1}, {0xFFFF, 0xFFFFFFFFu, INT32_MIN}, {0x8001, 0x80000001u, INT32_MAX}};
    for (const Case& c : cases) {
        ByteBuffer b;
        b.writeU16(c.u16);
        b.writeU32(c.u32);
        b.writeI32(c.i32);
        EXPECT_EQ(b.readU16(), c.u16);
        EXPECT_EQ(b.readU32(), c.u32);
        EXPECT_EQ(b.readI32(), c.i32);
        EXPECT_EQ(b.remaining(), 0u);
    }
}

TEST(ByteBufferTest, ReadsPastTheEndGiveNothingAndKeepThePosition) {
    // An inbound header cut short: 32-bit length, then only one byte of the type.
    ByteBuffer b(std::string("\x00\x00\x00\x0A\x02", 5));
    EXPECT_EQ(b.readU32(), 10u);
    EXPECT_EQ(b.readU16(), std::nullopt);
    EXPECT_EQ(b.readU32(), std::nullopt);
    EXPECT_EQ(b.readBytes(2), std::nullopt);
    // Still 4: the failed reads did not consume the one byte left, which the next read gets.
    EXPECT_EQ(b.readPosition(), 4u);
    EXPECT_EQ(b.readBytes(1), std::string("\x02"));
    EXPECT_EQ(b.readBytes(0), std::string());
    EXPECT_FALSE(b.setReadPosition(6));

    ByteBuffer empty;
    EXPECT_EQ(empty.readU16(), std::nullopt);
}

TEST(ByteBufferTest, RewindAndDiscardKeepTheUnreadBytes) {
    ByteBuffer b;
    b.writeU16(7);
    b.append("xyz");
    ASSERT_EQ(b.readU16(), 7);
    ASSERT_TRUE(b.setReadPosition(0));  // a header read again while its body is incomplete
    ASSERT_EQ(b.readU16(), 7);
    // Drops the two header bytes already read, so the position returns to 0 and "xyz" leads the
    // buffer.
    b.discardRead();
    EXPECT_EQ(b.bytes(), "xyz");
    EXPECT_EQ(b.readPosition(), 0u);
    b.append("!");
    EXPECT_EQ(b.readBytes(4), std::string("xyz!"));
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.remaining(), 0u);
}

}  // namespace
