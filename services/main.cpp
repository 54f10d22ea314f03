// lumelo-services: the loopback reference services as a program, for the
// demo run and for trying the player against them by hand.
//
//   lumelo-services [--port N]     (0 or none: a free port)
//
// Prints the address it serves on, then serves until SIGINT or SIGTERM.
// The resolver services answer from the demo catalog with the build's
// deployment constants, the DJ site from its generated pages, the product's
// web pages from their song list, the live channels from one looping
// programme, the search sites from their demo catalog, the music catalogue
// site from its demo catalogue and pictures; their media files are made in a
// temporary folder that is removed again at the end.
#include "services/cover_site_service.h"
#include "services/dj_site_service.h"
#include "services/live_streams.h"
#include "services/media_files.h"
#include "services/product_web_service.h"
#include "services/resolver_services.h"
#include "services/search_site_services.h"
#include "services/service_host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--port N]\n", argv[0]);
      return 2;
    }
  }
  // Block the stop signals before any thread starts, so that only sigwait
  // below receives them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::string folder = (std::filesystem::temp_directory_path() / "lumelo-media-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    std::fprintf(stderr, "lumelo-services: cannot make a media folder\n");
    return 1;
  }
  const std::filesystem::path mediaDir = folder;
  if (!lumelo::services::MakeMediaFiles(mediaDir) || !lumelo::services::MakeLiveProgramme(mediaDir))
    std::fprintf(stderr, "lumelo-services: ffmpeg could not make every media file\n");
  if (!lumelo::services::MakeCoverPictures(mediaDir))
    std::fprintf(stderr, "lumelo-services: ffmpeg could not make every cover picture\n");

  // On a known port the answers name the services themselves, as the player
  // run with "--services 127.0.0.1:PORT" expects.
  const lumelo::Deployment deployment =
      port > 0 ? lumelo::Deployment::loopback(port) : lumelo::Deployment::defaults();
  lumelo::services::ServiceHost host;
  lumelo::services::ResolverServices resolvers(host, deployment, mediaDir);
  resolvers.setCatalog(lumelo::services::DemoResolverCatalog(deployment));
  lumelo::services::DjSiteService djSite(host, mediaDir);
  lumelo::services::AddLiveStreamRoutes(host, mediaDir);
  lumelo::services::ProductWebService productWeb(host);
  lumelo::services::CoverSiteService coverSite(host, mediaDir);
  lumelo::services::SearchSiteServices searchSites(host, mediaDir);
  try {
    host.start(port);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "lumelo-services: %s\n", e.what());
    std::error_code ignored;
    std::filesystem::remove_all(mediaDir, ignored);
    return 1;
  }
  std::printf("lumelo-services: serving on %s\n", host.url("/").c_str());
  std::printf("lumelo-services: media in %s\n", mediaDir.c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  host.stop();
  std::error_code ignored;
  std::filesystem::remove_all(mediaDir, ignored);
  return 0;
}
