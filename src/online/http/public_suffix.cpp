#include "public_suffix.h"

#include <libpsl.h>

#include <algorithm>

namespace lumelo {
namespace {

// The newer of the list built into libpsl and the system's copy; loaded once
// and never freed, as requests on worker threads may use it up to the end.
const psl_ctx_t* suffixList() {
  static const psl_ctx_t* list = [] {
    const psl_ctx_t* latest = psl_latest(nullptr);
    return latest ? latest : psl_builtin();
  }();
  return list;
}

bool plainAscii(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
  });
}

}  // namespace

bool IsIpAddress(std::string_view host) {
  return host.find(':') != std::string_view::npos ||
         (!host.empty() && std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }));
}

bool IsPublicSuffix(std::string_view domain) {
  if (IsIpAddress(domain)) return false;
  if (!plainAscii(domain)) return true;
  const psl_ctx_t* list = suffixList();
  // Without any list, at least a top-level name stays out.
  if (!list) return domain.find('.') == std::string_view::npos;
  return psl_is_public_suffix(list, std::string(domain).c_str()) != 0;
}

std::string RegistrableDomain(std::string_view host) {
  if (IsIpAddress(host) || !plainAscii(host)) return std::string(host);
  const psl_ctx_t* list = suffixList();
  if (!list) return std::string(host);
  const std::string name(host);
  const char* registrable = psl_registrable_domain(list, name.c_str());
  return registrable ? std::string(registrable) : name;
}

}  // namespace lumelo
