// Resolving against a recorded plan and carrying it out later has the same
// effects as resolving against the target itself, on every road of the
// dispatcher; and the dry run tells exactly which items need a service.
#include "streams/play_plan.h"

#include "resolver_test_fixture.h"

namespace lumelo {
namespace {

using test::RecordingPlayTarget;

class PlayPlanTest : public test::ResolverTest {
 protected:
  static RecordingPlayTarget Before(const std::string& title, const std::string& url) {
    RecordingPlayTarget target;
    target.currentTitle = title;
    target.currentUrl = url;
    return target;
  }

  static void ExpectSame(const RecordingPlayTarget& direct, const RecordingPlayTarget& planned) {
    ASSERT_EQ(planned.opened.size(), direct.opened.size());
    for (std::size_t i = 0; i < direct.opened.size(); ++i) {
      EXPECT_EQ(planned.opened[i].address, direct.opened[i].address);
      EXPECT_EQ(planned.opened[i].flashByDefault, direct.opened[i].flashByDefault);
      EXPECT_EQ(planned.opened[i].player, direct.opened[i].player);
      EXPECT_EQ(planned.opened[i].origin, direct.opened[i].origin);
    }
    EXPECT_EQ(planned.currentTitle, direct.currentTitle);
    EXPECT_EQ(planned.currentUrl, direct.currentUrl);
  }
};

// Items of every road: channel numbers (zevo answers, page titles, loops,
// a local file named by the network), zevo items, descriptors, music keys,
// video pages, relays, RTMP pairs and plain addresses; each from a target
// with no title, and from one that already plays something with a title.
TEST_F(PlayPlanTest, CarryingOutAPlanEqualsResolvingInPlace) {
  const char* items[] = {
      "101", "102", "103", "104", "105", "106", "107", "108", "999",
      "zevo://12345|Name/", "zevo://hd@5|Channel One", "zevo://hd@5@AB12345678", "zevo://mp3://abc-def",
      "zevo://http://{host}/media/clip.flv", "zevo://104|x/",
      "mp3://abc-def", "mp3://boxed$$duo", "mp3://unknown-song", "mp3://a|b|c",
      "http://www.56.com/u/v_MTIzNDU2.html", "http://page.video.qq.cn/p/videopl?v=q0012abcd",
      "http://relay.lumelo.cn/x.asp?Zevo=Play&ID=101",
      "rtmp://h/app$live1", "http://{host}/media/clip.flv", "http://{host}/live", "0123", "",
  };
  const RecordingPlayTarget starts[] = {Before("", ""), Before("Old", "http://{host}/media/song.mp3")};
  for (const char* raw : items) {
    for (const std::string& title : {std::string(), std::string("Given")}) {
      for (const AddressOrigin origin : {AddressOrigin::kNetwork, AddressOrigin::kLocal}) {
        for (const RecordingPlayTarget& start : starts) {
          SCOPED_TRACE(std::string(raw) + " | " + title + " | " + start.currentTitle +
                       (origin == AddressOrigin::kLocal ? " | local" : ""));
          RecordingPlayTarget direct = start;
          direct.currentUrl = withHost(start.currentUrl);
          RecordingPlayTarget planned = direct;

          std::string directItem = withHost(raw);
          ItemDispatcher(direct, context_).play(directItem, title, origin);

          PlayPlan plan;
          std::string planItem = withHost(raw);
          ItemDispatcher(plan, context_).play(planItem, title, origin);
          plan.carryOut(planned);

          ExpectSame(direct, planned);
          EXPECT_EQ(planItem, directItem);
          EXPECT_EQ(plan.opensAnything(), !direct.opened.empty());
        }
      }
    }
  }
}

TEST_F(PlayPlanTest, TheDryRunAsksNothingAndTellsWhoNeedsAService) {
  struct Case {
    const char* item;
    bool needsService;
  } cases[] = {
      {"101", true},
      {"zevo://12345|Name", true},
      {"zevo://hd@5", true},
      {"mp3://abc-def", true},
      {"http://www.56.com/u/v_MTIzNDU2.html", true},
      {"http://page.video.qq.cn/p/videopl?v=q0012abcd", true},
      {"http://relay.lumelo.cn/x.asp?Zevo=Play&ID=101", true},
      {"rtmp://h/app$live1", false},
      {"zevo://rtmp://h/app$live1", false},
      {"http://{host}/media/clip.flv", false},
      {"/home/u/picked.mp3", false},
      {"zevo://12345|a|b", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    services_.clearRequests();
    bool wanted = false;
    ResolverContext dryRun = context_;
    dryRun.servicesWanted = &wanted;
    PlayPlan plan;
    std::string item = withHost(c.item);
    ItemDispatcher(plan, dryRun).play(item, "");
    EXPECT_EQ(wanted, c.needsService);
    EXPECT_TRUE(services_.requests(services::ResolverEndpoint::kLiveAddress).empty());
  }
}

}  // namespace
}  // namespace lumelo
