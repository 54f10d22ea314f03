#include "curl_global.h"

#include <curl/curl.h>

namespace lumelo {

bool CurlReady() {
  // A function-local static runs curl_global_init exactly once, even when the
  // first requests come from several threads at the same time. The state is
  // never cleaned up: worker threads may still hold handles at exit.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

}  // namespace lumelo
