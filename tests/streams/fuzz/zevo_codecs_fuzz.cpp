// libFuzzer target: the text codecs a zevo body and the service queries go
// through: base64 with the deployment's alphabet, escape and unescape, the
// URI encoding and the hex tag, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "streams/base64_codec.h"
#include "streams/escape_codec.h"
#include "streams/hex_tag.h"
#include "text/deployment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumelo::Deployment deployment = lumelo::Deployment::defaults();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string& alphabet = deployment.base64Alphabet;

  lumelo::DecodeZevoBody(bytes, deployment);
  lumelo::Base64DecodeText(bytes, deployment);
  lumelo::Base64Decode(bytes, alphabet);
  // Bytes survive a trip through the encoder and back.
  if (lumelo::Base64Decode(lumelo::Base64Encode(bytes, alphabet), alphabet) != bytes) __builtin_trap();

  lumelo::UnEscapeText(bytes);
  const std::string escaped = lumelo::EscapeText(bytes);
  for (char c : escaped)
    if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();  // the escaped form is ASCII
  lumelo::UnEscapeText(escaped);
  lumelo::EncodeZevoBody(bytes, deployment);
  lumelo::UriEncode(bytes);

  lumelo::HexUntag(bytes, deployment);
  lumelo::HexUntag(lumelo::HexTag(bytes, deployment), deployment);
  return 0;
}
