// ResolveResultRow: a double-click on a row of the video window's result
// list turns the row's address into playlist entries.
#pragma once

#include <string>

#include "online/search_ports.h"

namespace lumelo {

// `address` is the row's hidden column "网络地址". Shorter than two
// characters: nothing happens. Otherwise the address-resolving script's
// answer is fetched, the playlist cleared, and each part address
// ("http" ... ".f4v") that carries the answer's name prefix is appended
// with its label's quoted text as the title, "网络电影", "04:09". Parts
// whose address is no network address are left out; when the answer's
// address and label counts differ, nothing is appended. Nothing is played.
void ResolveResultRow(const std::string& address, SearchFetcher& net, SearchPlaylist& playlist);

// Whether ResolveResultRow does anything with `address`.
bool RowAddressResolves(const std::string& address);

}  // namespace lumelo
