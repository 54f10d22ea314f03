/*
 * Checks the frame used on the hand-over socket: a fixed header, a four-byte big-endian payload
 * length, then each target as UTF-8 ended by a zero byte. A round trip must give back the same
 * list, and every shorter prefix must read as incomplete. Malformed frames must read as invalid.
 */
#include "shell/hand_over_message.h"

#include <gtest/gtest.h>

namespace lumelo {
namespace {

using Status = HandOverRead::Status;

// Builds a frame by hand from any payload, so the refusal cases can hold content EncodeHandOver
// would never write. For a 3-byte payload the length bytes are 00 00 00 03.
QByteArray Frame(const QByteArray& payload) {
  QByteArray frame("LUMELO-OPEN1");
  const auto n = static_cast<quint32>(payload.size());
  frame += static_cast<char>(n >> 24);
  frame += static_cast<char>(n >> 16);
  frame += static_cast<char>(n >> 8);
  frame += static_cast<char>(n);
  return frame + payload;
}

TEST(HandOverMessage, TargetsComeBackAsSent) {
  for (const QStringList& targets :
       {QStringList{}, QStringList{"/a.mp3"}, QStringList{QStringLiteral("/音乐/歌 1.mp3"), "http://h/x?a=1&b=2", "/b"}}) {
    const auto frame = EncodeHandOver(targets);
    ASSERT_TRUE(frame);
    const HandOverRead read = ReadHandOver(*frame);
    EXPECT_EQ(read.status, Status::kComplete);
    EXPECT_EQ(read.targets, targets);
    // Every cut of the frame is only incomplete.
    for (qsizetype cut = 0; cut < frame->size(); ++cut)
      ASSERT_EQ(ReadHandOver(QByteArrayView(*frame).first(cut)).status, Status::kIncomplete) << cut;
  }
}

TEST(HandOverMessage, UnfitTargetsAreNotSent) {
  // A zero byte ends each target, so a target holding one, or an empty target, cannot be framed. A
  // target of kHandOverMaxPayload characters plus its terminator exceeds the limit.
  EXPECT_FALSE(EncodeHandOver({QString("a") + QChar(0) + "b"}));
  EXPECT_FALSE(EncodeHandOver({""}));
  EXPECT_FALSE(EncodeHandOver({QString(kHandOverMaxPayload, QChar('x'))}));
}

TEST(HandOverMessage, BadFramesAreRefused) {
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // The length bytes 00 80 00 01 give 8388609, over the limit. The frame is refused from the
  // header alone rather than read as incomplete.
  QByteArray tooLong("LUMELO-OPEN1");
  tooLong += QByteArray("\x00\x80\x00\x01", 4);
  const Case cases[] = {
      {"wrong header", QByteArray("HELLO")},
      {"wrong header, complete", QByteArray("LUMELO-OPEN2") + QByteArray(4, '\0')},
      {"length over the limit", tooLong},
      {"bytes after the frame", Frame(QByteArray("/a\0", 3)) + "x"},
      {"not ended by NUL", Frame("/a")},
      {"empty target", Frame(QByteArray("/a\0\0", 4))},
      {"not UTF-8", Frame(QByteArray("/\xff\xfe\0", 4))},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadHandOver(c.bytes).status, Status::kInvalid) << c.what;
}

}  // namespace
}  // namespace lumelo
