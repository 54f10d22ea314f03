#include "online/new_window_request.h"

#include "online/background_flow.h"
#include "online/page_fetcher.h"
#include "online/play_page.h"
#include "text/marker_cutters.h"
#include "text/text_search.h"

namespace lumelo {
namespace {

constexpr std::string_view kPlayPage = "play.asp";
constexpr std::string_view kMusicVideo = "mtv://";
constexpr std::string_view kSong = "mp3://";
// Both schemes are six bytes long, so this one length strips either.
constexpr std::size_t kSchemeLength = 6;  // "mtv://" and "mp3://"
constexpr char kDetail[] = "网络歌曲";

bool isWebAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

// Where a link's effects go: the program itself, or a queue on a worker.
struct LinkPorts {
  // In start(), one EffectQueue serves as both the playlist and the player.
  SearchPlaylist& playlist;
  SearchPlayer& player;
  // May be empty; playPage then skips the cover lookup.
  std::function<void(const std::string& title)> coverLookup;
};

void playPage(const std::string& address, PageFetcher& fetcher, LinkPorts& ports) {
  const std::string media = PlayPageMediaAddress(fetcher.readPage(address));
  if (!ContainsText(media, kSong)) {
    // The title comes from a second reading of the page.
    const std::string title = PlayPageTitle(fetcher.readPage(address));
    ports.playlist.AddEntry(title, kDetail, "", media);
    ports.player.play(media);
    return;
  }
  const std::string title = media.substr(std::min(media.size(), kSchemeLength));
  ports.playlist.AddEntry(title, kDetail, "", media);
  ports.player.play(media);
  if (ports.coverLookup) ports.coverLookup(title);
}

void playMusicVideo(const std::string& address, PageFetcher& fetcher, const Deployment& deployment,
                    LinkPorts& ports) {
  const std::string key = address.substr(std::min(address.size(), kSchemeLength));
  ports.player.play(fetcher.musicVideoAddress(key));
  ports.playlist.AddEntry(TextBetween(address, kMusicVideo, "/"), kDetail, "",
                          "http://" + deployment.liveAddressHost + "/liveurl/yyt.asp?" + key + ".flv");
}

// The link's reading and playing; true when it was either.
bool follow(const std::string& address, PageFetcher& fetcher, const Deployment& deployment, LinkPorts ports) {
  const bool page = ContainsText(address, kPlayPage);
  const bool video = ContainsText(address, kMusicVideo);
  // The two checks are independent: an address with both markers plays the page first, then the
  // video.
  if (page) playPage(address, fetcher, ports);
  if (video) playMusicVideo(address, fetcher, deployment, ports);
  return page || video;
}

// Must test the same markers as follow(), so that start() sends to a worker exactly the links
// follow() would act on.
bool reads(const std::string& address) {
  return ContainsText(address, kPlayPage) || ContainsText(address, kMusicVideo);
}

}  // namespace

// The aliasing shared_ptr has an empty owner, so nothing deletes the borrowed fetcher; the caller
// must keep it alive.
NewWindowRequest::NewWindowRequest(PageFetcher& fetcher, PlaylistStore& store, MediaPlayerPort& player,
                                   Deployment deployment)
    : NewWindowRequest(std::shared_ptr<PageFetcher>(std::shared_ptr<PageFetcher>(), &fetcher), store, player,
                       std::move(deployment)) {}

NewWindowRequest::NewWindowRequest(std::shared_ptr<PageFetcher> fetcher, PlaylistStore& store,
                                   MediaPlayerPort& player, Deployment deployment)
    : fetcher_(std::move(fetcher)),
      deployment_(std::move(deployment)),
      playlist_(store),
      player_(player),
      links_(std::make_unique<BackgroundFlow>([this](const EffectQueue& effects) {
        // startCoverLookup is read only when a lookup is replayed, so a handler set after start()
        // still applies.
        effects.replay({&playlist_, &player_, nullptr, [this](const std::string& title) {
                          if (startCoverLookup) startCoverLookup(title);
                        }});
      })) {}

NewWindowRequest::~NewWindowRequest() = default;

void NewWindowRequest::handle(const std::string& address) {
  // A link that follow() acts on is never navigated to.
  if (!follow(address, *fetcher_, deployment_, {playlist_, player_, startCoverLookup}) && navigate &&
      isWebAddress(address))
    navigate(address);
}

void NewWindowRequest::start(const std::string& address) {
  // A link that reads nothing never starts a worker and leaves any link still being read
  // untouched.
  if (!reads(address)) {
    if (navigate && isWebAddress(address)) navigate(address);
    return;
  }
  // The worker holds copies of the shared fetcher, the deployment and the address, and sends its
  // effects to the queue rather than to this object's ports.
  links_->start([fetcher = fetcher_, deployment = deployment_, address](EffectQueue& effects) {
    follow(address, *fetcher, deployment,
           {effects, effects, [&effects](const std::string& title) { effects.startCoverLookup(title); }});
  });
}

bool NewWindowRequest::running() const { return links_->running(); }

}  // namespace lumelo
