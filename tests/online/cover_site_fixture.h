// The loopback music catalogue site with its real pictures, for the cover
// lookup's tests; the system cookie store in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "online/http/cookie_store.h"
#include "services/cover_site_service.h"
#include "services/service_host.h"
#include "temp_dir.h"

namespace lumelo::test {

class CoverSiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pictures_ = new TempDir;
    ASSERT_TRUE(services::MakeCoverPictures(pictures_->path()));
  }
  static void TearDownTestSuite() {
    delete pictures_;
    pictures_ = nullptr;
  }

  void SetUp() override {
    SystemCookieStore().setFile(cookies_.path() / "cookies.txt");
    site_ = std::make_unique<services::CoverSiteService>(host_, pictures_->path());
    addServices();
    host_.start();
  }
  // Further services on the same host, registered before it starts.
  virtual void addServices() {}

  static std::string pictureBytes(const std::string& file) {
    std::ifstream in(pictures_->path() / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::uint32_t colourOf(const std::string& file) {
    for (const services::CoverPicture& p : services::kCoverPictures)
      if (file == p.file) return p.rgb;
    return 0;
  }

  static inline TempDir* pictures_ = nullptr;
  TempDir cookies_;
  services::ServiceHost host_;
  std::unique_ptr<services::CoverSiteService> site_;
};

}  // namespace lumelo::test
