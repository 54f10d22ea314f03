// A deployment with fixed hosts and constants, so the expected values in these
// tests do not follow the build's cache settings.
#pragma once

#include "text/deployment.h"

namespace lumelo::test {

inline Deployment StreamsTestDeployment() {
  Deployment d = Deployment::defaults();
  d.video56WwwHost = "www.56.com";
  d.video56Domain = "56.com";
  d.qqPageHost = "page.video.qq.cn";
  d.base64Alphabet = "v1ShOBmfzKAF/D65wjZgGJUxP2WVIcirsk8o4uERyQq30XpadYNlteHMnCL9b7+T";
  d.hexTag = "4C554D454C4F5456";
  d.signPrefix = "LmTv8";
  d.signBaseDate = "2006-12-08 00:00:00";
  d.signNumber = "200612080";
  return d;
}

}  // namespace lumelo::test
