// Writes skin files in the format read by skin_file.h (skin tools, the
// built-in skin's generator, test fixtures).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "skin/skin_file.h"

namespace lumelo {

// One header section. The menu colours are written only when hasMenuColours
// and the background only when !hasGrip, as the format fixes.
std::string EncodeSkinHeader(const SkinHeader& header);

// One element section. The record length written is the format's own
// (65 plus the name's byte length), whatever `element.recordLength` holds.
// Kinds 1, 4 and 5 carry `images`, kinds 2 and 3 `picture`, others nothing.
std::string EncodeSkinElement(const SkinElement& element);

// The whole file: the header, then each element, each followed by the
// separator. nullopt when a text holds a zero byte or any section holds the
// separator, since such a file would not split back into the same sections.
std::optional<std::string> EncodeSkinFile(const SkinHeader& header, const std::vector<SkinElement>& elements);

}  // namespace lumelo
