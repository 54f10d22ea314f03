// Where an address came from, which decides what it may open.
//
// What the user picked on this machine (the open-file dialog, the rows of a
// local list file, a local ASX) may name local files. An address cut from a
// network answer, or a REF of an ASX fetched over the network, may name only
// network streams: a hostile answer never opens a local file.
#pragma once

namespace lumelo {

enum class AddressOrigin { kLocal, kNetwork };

}  // namespace lumelo
