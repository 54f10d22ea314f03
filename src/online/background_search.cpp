/*
 * Two BackgroundFlows, one for searches and one for result rows, run their flows on workers with
 * copied deployment and limits. Each ended flow's queued effects are then replayed onto the ports
 * through apply.
 */
#include "online/background_search.h"

#include "online/result_row.h"
#include "online/search_sources.h"

namespace lumelo {

BackgroundSearch::BackgroundSearch(Deployment deployment, HttpSearchFetcher::Limits limits, Ports ports)
    : deployment_(std::move(deployment)),
      limits_(limits),
      ports_(ports),
      searches_([this](const EffectQueue& effects) { apply(effects); }),
      rows_([this](const EffectQueue& effects) { apply(effects); }) {}

BackgroundSearch::~BackgroundSearch() { cancel(); }

void BackgroundSearch::search(int index, std::string text) {
  // What the flow would ignore drops nothing either.
  if (!HasSearchFlow(index)) return;
  // Captures copies rather than this, so the worker never reads members of an object that may be
  // destroyed while it runs.
  searches_.start([deployment = deployment_, limits = limits_, index, text = std::move(text)](EffectQueue& effects) {
    HttpSearchFetcher fetcher(limits);
    // The one queue is passed three times, so all those calls land in it in the order the flow
    // makes them.
    SearchSources(deployment, {fetcher, effects, effects, effects}).Search(index, text);
  });
}

void BackgroundSearch::resolveRow(std::string address) {
  if (!RowAddressResolves(address)) return;
  rows_.start([limits = limits_, address = std::move(address)](EffectQueue& effects) {
    HttpSearchFetcher fetcher(limits);
    ResolveResultRow(address, fetcher, effects);
  });
}

void BackgroundSearch::cancel() {
  searches_.cancel();
  rows_.cancel();
}

void BackgroundSearch::apply(const EffectQueue& effects) {
  effects.replay({&ports_.playlist, &ports_.player, &ports_.results, {}});
}

}  // namespace lumelo
