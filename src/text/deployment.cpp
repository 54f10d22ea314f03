/*
 * Builds the two Deployment values: defaults() copies each build-time setting into its field, and
 * loopback() starts from those and redirects the service hosts to one local port. The
 * rtspStreamPort field is not set from the build, so defaults() leaves it at the struct's own 554.
 */
#include "deployment.h"

#include "deployment_defaults.h"

namespace lumelo {

Deployment Deployment::defaults() {
  Deployment d;
  d.liveAddressHost = LUMELO_DEFAULT_LIVE_ADDRESS_HOST;
  d.serviceTag = LUMELO_DEFAULT_SERVICE_TAG;
  d.liveTvHost = LUMELO_DEFAULT_LIVE_TV_HOST;
  d.tvAccountCode = LUMELO_DEFAULT_TV_ACCOUNT_CODE;
  d.productWebHost = LUMELO_DEFAULT_PRODUCT_WEB_HOST;
  d.rtspStreamServer = LUMELO_DEFAULT_RTSP_STREAM_SERVER;
  d.rtmpStreamServer = LUMELO_DEFAULT_RTMP_STREAM_SERVER;
  d.mmsStreamServer = LUMELO_DEFAULT_MMS_STREAM_SERVER;
  d.httpStreamServer = LUMELO_DEFAULT_HTTP_STREAM_SERVER;
  d.musicVideoHost = LUMELO_DEFAULT_MUSIC_VIDEO_HOST;
  d.djSiteHost = LUMELO_DEFAULT_DJ_SITE_HOST;
  d.musicBoxHost = LUMELO_DEFAULT_MUSIC_BOX_HOST;
  d.musicSearchHost = LUMELO_DEFAULT_MUSIC_SEARCH_HOST;
  d.video56WwwHost = LUMELO_DEFAULT_VIDEO56_WWW_HOST;
  d.video56Domain = LUMELO_DEFAULT_VIDEO56_DOMAIN;
  d.video56InfoHost = LUMELO_DEFAULT_VIDEO56_INFO_HOST;
  d.qqPageHost = LUMELO_DEFAULT_QQ_PAGE_HOST;
  d.qqAddressHost = LUMELO_DEFAULT_QQ_ADDRESS_HOST;
  d.videoSearchHost = LUMELO_DEFAULT_VIDEO_SEARCH_HOST;
  d.addressParseHost = LUMELO_DEFAULT_ADDRESS_PARSE_HOST;
  d.mainVideoHost = LUMELO_DEFAULT_MAIN_VIDEO_HOST;
  d.secondVideoHost = LUMELO_DEFAULT_SECOND_VIDEO_HOST;
  d.thirdVideoHost = LUMELO_DEFAULT_THIRD_VIDEO_HOST;
  d.addressScriptHost = LUMELO_DEFAULT_ADDRESS_SCRIPT_HOST;
  d.catalogueHost = LUMELO_DEFAULT_CATALOGUE_HOST;
  d.base64Alphabet = LUMELO_DEFAULT_BASE64_ALPHABET;
  d.hexTag = LUMELO_DEFAULT_HEX_TAG;
  d.signPrefix = LUMELO_DEFAULT_SIGN_PREFIX;
  d.signBaseDate = LUMELO_DEFAULT_SIGN_BASE_DATE;
  d.signNumber = LUMELO_DEFAULT_SIGN_NUMBER;
  return d;
}

// Starting from defaults() keeps the tag, the account code and the signing constants as built;
// only addresses change.
Deployment Deployment::loopback(int port) {
  Deployment d = defaults();
  const std::string host = "127.0.0.1:" + std::to_string(port);
  // Stream servers that get a port of their own in addresses take the bare address.
  d.rtspStreamServer = d.rtmpStreamServer = d.mmsStreamServer = "127.0.0.1";
  // The RTSP port is held apart from its server, so it is set here to the services' port instead
  // of staying at 554.
  d.rtspStreamPort = port;
  // video56WwwHost, video56Domain and qqPageHost are not in this list and keep their built values.
  for (std::string* h : {&d.liveAddressHost, &d.liveTvHost, &d.productWebHost, &d.httpStreamServer, &d.musicVideoHost, &d.djSiteHost, &d.musicBoxHost,
                         &d.musicSearchHost, &d.video56InfoHost, &d.qqAddressHost, &d.videoSearchHost,
                         &d.addressParseHost, &d.mainVideoHost, &d.secondVideoHost, &d.thirdVideoHost,
                         &d.addressScriptHost, &d.catalogueHost})
    *h = host;
  return d;
}

}  // namespace lumelo
