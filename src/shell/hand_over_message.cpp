/*
 * Builds and checks the hand-over frame. EncodeHandOver puts the UTF-8 targets, each ended by NUL,
 * behind the magic and a big-endian length. ReadHandOver may be called on each longer prefix of
 * what has arrived. It answers incomplete until the whole frame is there, and invalid as soon as
 * the bytes can no longer become a frame.
 */
#include "shell/hand_over_message.h"

#include <QStringDecoder>

namespace lumelo {
namespace {

constexpr QByteArrayView kMagic("LUMELO-OPEN1");
constexpr qsizetype kHeaderSize = 12 + 4;

}  // namespace

std::optional<QByteArray> EncodeHandOver(const QStringList& targets) {
  QByteArray payload;
  for (const QString& target : targets) {
    const QByteArray bytes = target.toUtf8();
    if (bytes.isEmpty() || bytes.contains('\0')) return std::nullopt;
    payload += bytes;
    payload += '\0';
    if (payload.size() > kHandOverMaxPayload) return std::nullopt;
  }
  QByteArray frame(kMagic.data(), kMagic.size());
  const auto length = static_cast<quint32>(payload.size());
  // A length of 300 (0x12C) is written as the bytes 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>((length >> shift) & 0xff);
  frame += payload;
  return frame;
}

HandOverRead ReadHandOver(QByteArrayView bytes) {
  HandOverRead read;
  // Compares only as much of the magic as has arrived, so a wrong first byte is rejected at once
  // while a correct partial header stays incomplete.
  const qsizetype magicSeen = std::min(bytes.size(), kMagic.size());
  if (bytes.first(magicSeen) != kMagic.first(magicSeen)) {
    read.status = HandOverRead::Status::kInvalid;
    return read;
  }
  if (bytes.size() < kHeaderSize) return read;

  quint32 length = 0;
  for (qsizetype i = kMagic.size(); i < kHeaderSize; ++i)
    length = (length << 8) | static_cast<unsigned char>(bytes[i]);
  if (length > kHandOverMaxPayload) {
    read.status = HandOverRead::Status::kInvalid;
    return read;
  }
  const qsizetype frameSize = kHeaderSize + static_cast<qsizetype>(length);
  if (bytes.size() < frameSize) return read;
  if (bytes.size() > frameSize) {
    read.status = HandOverRead::Status::kInvalid;
    return read;
  }

  read.status = HandOverRead::Status::kInvalid;
  const QByteArrayView payload = bytes.sliced(kHeaderSize);
  // An empty target list gives an empty payload, which passes here and yields complete with no
  // targets.
  if (!payload.isEmpty() && payload.back() != '\0') return read;
  QStringList targets;
  qsizetype start = 0;
  while (start < payload.size()) {
    const qsizetype end = payload.indexOf('\0', start);
    if (end == start) return read;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString target = decoder.decode(payload.sliced(start, end - start));
    if (decoder.hasError()) return read;
    targets << std::move(target);
    start = end + 1;
  }
  read.status = HandOverRead::Status::kComplete;
  read.targets = std::move(targets);
  return read;
}

}  // namespace lumelo
