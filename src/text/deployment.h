// Deployment settings: the hosts of the web services the player talks to and
// the constants it shares with them.
//
// One value is made at start-up from the build's defaults and handed to every
// piece of code that builds a service address, so tests can point any service
// at 127.0.0.1. Hosts are written as they follow "http://" in an address
// ("name" or "name:port"). All values are ASCII.
#pragma once

#include <string>

namespace lumelo {

struct Deployment {
  // Live TV and channel lists
  std::string liveAddressHost;   // TYUrl.Asp, YYt.Asp and Url.asp
  std::string serviceTag;        // the live-address service's domain name inside TV descriptors
  std::string liveTvHost;        // playlive.php
  std::string tvAccountCode;     // default ten-character account code of TV descriptors
  std::string productWebHost;    // player movies (cmpn.swf, uus.swf) and the start page
  std::string rtspStreamServer;  // stream server of template Y ("yxd://" lines)
  // Its port: 554 in deployment. A run against loopback services moves it
  // to the services' own port, since a normal user cannot listen on 554.
  int rtspStreamPort = 554;
  std::string rtmpStreamServer;  // RTMP server of template C
  std::string mmsStreamServer;   // MMS server of the built-in channel list
  std::string httpStreamServer;  // HTTP stream server of the built-in channel list
  std::string musicVideoHost;    // get-video-info
  std::string djSiteHost;
  // Music resolvers
  std::string musicBoxHost;
  std::string musicSearchHost;
  // Video sites; the page hosts are recognised by their length (10, 6 and 16)
  std::string video56WwwHost;
  std::string video56Domain;
  std::string video56InfoHost;
  std::string qqPageHost;
  std::string qqAddressHost;
  // Search window, video window, cover art
  std::string videoSearchHost;
  std::string addressParseHost;
  std::string mainVideoHost;
  std::string secondVideoHost;
  std::string thirdVideoHost;
  std::string addressScriptHost;
  std::string catalogueHost;
  // Constants shared with the services that make zevo bodies and check signatures
  std::string base64Alphabet;  // the 64 base64 characters in the program's own order
  std::string hexTag;          // 16 upper-case characters appended by HexTag
  std::string signPrefix;      // 5 characters
  std::string signBaseDate;    // "YYYY-MM-DD hh:mm:ss", local time
  std::string signNumber;      // 9 digits

  // The values this build was configured with.
  static Deployment defaults();

  // Every host pointed at "127.0.0.1:port"; the constants stay as built.
  // Tests and the demo run use it with the loopback services.
  static Deployment loopback(int port);
};

}  // namespace lumelo
