/*
 * Both calls fetch a parse.php query from the deployment's parsing host and cut one marked span
 * out of the answer; the page is appended without encoding.
 */
#include "online/address_parse.h"

#include "text/marker_cutters.h"

namespace lumelo {

std::string ParseStreamAddress(SearchFetcher& net, const Deployment& deployment, const std::string& page) {
  const std::string answer = net.readUrl("http://" + deployment.addressParseHost + "/parse.php?flag=&format=&kw=" + page);
  return TextBetween(answer, "<U>", "<X>");
}

std::string ParseTitle(SearchFetcher& net, const Deployment& deployment, const std::string& page) {
  const std::string answer = net.readUrl("http://" + deployment.addressParseHost + "/parse.php?kw=" + page);
  return TextBetween(answer, "<N>", "<P>");
}

}  // namespace lumelo
