// What the dispatcher and resolver tests share: the loopback resolver
// services with a test catalog on real media files, a resolver context
// that points every service at them, and a recording play target.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "online/http/cookie_store.h"
#include "recording_play_target.h"
#include "services/resolver_services.h"
#include "services/service_host.h"
#include "streams/item_dispatcher.h"
#include "streams/resolver_context.h"
#include "temp_dir.h"

namespace lumelo::test {

class ResolverTest : public ::testing::Test {
 protected:
  // The media files are made once for all tests of a suite.
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  void SetUp() override;

  // The test catalog (see the .cpp for its entries).
  static services::ResolverCatalog TestCatalog(const Deployment& deployment);

  // "{host}" in `text` replaced by the services' host.
  std::string withHost(std::string_view text) const;
  // The zevo item of an encoded body for `item`, closed by "/".
  std::string encodedItem(std::string_view item) const;

  // Plays `item` with `title` through a fresh dispatcher on target_.
  void play(std::string& item, const std::string& title = {});

  // A moment within two minutes of now whose signed key satisfies `want`;
  // the system's local time when none does.
  static LocalDateTime MomentWithKey(const Deployment& deployment, const std::function<bool(std::string_view)>& want);
  // The signed key ("Name=") of a live-stream request address.
  static std::string SignedKey(std::string_view address);

  static const std::filesystem::path& mediaDir();

  TempDir dir_;
  services::ServiceHost host_;
  services::ResolverServices services_{host_, Deployment::defaults(), mediaDir()};
  ResolverContext context_;
  RecordingPlayTarget target_;

 private:
  static std::unique_ptr<TempDir> media_;
};

}  // namespace lumelo::test
