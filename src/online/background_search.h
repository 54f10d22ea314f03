// BackgroundSearch: the search strip's searches and the result list's rows
// without blocking the interface thread. Each runs its flow
// (SearchSources::Search, ResolveResultRow) on a worker thread with its own
// copy of the fetcher and the deployment, and makes the flow's calls on the
// ports afterwards, on the interface thread, in the flow's order (see
// BackgroundFlow). The two roads are independent; on each, a newer request
// drops the one still running.
//
// Interface thread only. The ports must outlive this object.
#pragma once

#include <string>

#include "online/background_flow.h"
#include "online/http_search_fetcher.h"
#include "online/search_ports.h"
#include "text/deployment.h"

namespace lumelo {

class BackgroundSearch {
 public:
  struct Ports {
    SearchPlaylist& playlist;
    SearchPlayer& player;
    ResultListSink& results;
  };

  BackgroundSearch(Deployment deployment, HttpSearchFetcher::Limits limits, Ports ports);
  // Both roads are dropped before either waits for its workers.
  ~BackgroundSearch();

  // SearchSources::Search(index, text). An index without a flow does
  // nothing, and drops nothing.
  void search(int index, std::string text);
  // ResolveResultRow(address). An address it would not resolve does
  // nothing, and drops nothing.
  void resolveRow(std::string address);

  // A search (a row) was asked for and its effects are not in yet.
  bool searching() const { return searches_.running(); }
  bool resolving() const { return rows_.running(); }

  // Drops whatever runs on both roads.
  void cancel();

 private:
  void apply(const EffectQueue& effects);

  const Deployment deployment_;
  const HttpSearchFetcher::Limits limits_;
  Ports ports_;
  // Last: they go first, so nothing is applied to a port being destroyed.
  BackgroundFlow searches_;
  BackgroundFlow rows_;
};

}  // namespace lumelo
