// The web browser as a module the program loads the first time the web
// page view is shown: Qt WebEngine and the Chromium it brings are mapped
// only then.
#include <unistd.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdio>
#include <exception>

#include "online/web_page_port.h"
#include "text/gbk.h"

namespace lumelo {
namespace {

// Chromium's own calls home, useless on a closed network and slow to time
// out there.
constexpr char kQuietChromium[] =
    "--disable-background-networking --disable-component-update --disable-domain-reliability "
    "--disable-client-side-phishing-detection --disable-breakpad --dns-prefetch-disable --no-pings";

// Read by Chromium when the first page is made, so set before it.
void prepareChromium() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  // Chromium refuses to run as root with its sandbox on.
  if (::getuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", kQuietChromium);
  // Its start-up report of GL and switches, on every start; QT_LOGGING_RULES
  // still turns it on.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

std::string gbk(const QString& text) { return GbkFromUtf16(text.toStdU16String()); }

// The address as the program's text. Web addresses go as the browser would
// send them (percent-encoded, ASCII). The product's own schemes ("mtv://",
// "mp3://") carry names where an address has its host; the URL parser
// turned those into their ASCII form ("xn--..."), which is undone here.
std::string addressText(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || url.host().isEmpty())
    return gbk(QString::fromLatin1(url.toEncoded()));
  QString text = scheme + QLatin1String("://");
  if (!url.userInfo().isEmpty()) text += url.userInfo(QUrl::PrettyDecoded) + QLatin1Char('@');
  text += QUrl::fromAce(url.host(QUrl::FullyEncoded).toLatin1(), QUrl::IgnoreIDNWhitelist);
  if (url.port() != -1) text += QLatin1Char(':') + QString::number(url.port());
  text += url.path(QUrl::PrettyDecoded);
  if (url.hasQuery()) text += QLatin1Char('?') + url.query(QUrl::PrettyDecoded);
  if (url.hasFragment()) text += QLatin1Char('#') + url.fragment(QUrl::PrettyDecoded);
  return gbk(text);
}

template <typename Call>
void guarded(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumelo: %s failed: %s\n", what, e.what());
  } catch (...) {
    std::fprintf(stderr, "lumelo: %s failed\n", what);
  }
}

class WebEnginePage : public WebPagePort {
 public:
  explicit WebEnginePage(QWidget* parent) : view_(new QWebEngineView(parent)) {
    view_->setObjectName(QStringLiteral(u"超文本浏览框1"));
    // Right clicks in the page show no menu.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    // A page cannot hand addresses of other schemes to the desktop's
    // handlers.
    view_->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    QWebEnginePage* page = view_->page();
    // Not opened: without openIn() the request is refused once this returns.
    QObject::connect(page, &QWebEnginePage::newWindowRequested, view_, [this](QWebEngineNewWindowRequest& request) {
      const std::string address = addressText(request.requestedUrl());
      if (onNewWindow) guarded("a new-window request", [&] { onNewWindow(address); });
    });
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
      if (onLoaded) guarded("a page load", [&] { onLoaded(ok); });
    });
  }

  ~WebEnginePage() override { delete view_.data(); }

  QWidget* widget() const override { return view_; }

  void navigate(const std::string& address) override {
    if (view_) view_->setUrl(QUrl(QString::fromStdU16String(Utf16FromGbk(address))));
  }

 private:
  QPointer<QWebEngineView> view_;
};

}  // namespace
}  // namespace lumelo

extern "C" __attribute__((visibility("default"))) lumelo::WebPagePort* LumeloCreateWebPage(QWidget* parent) {
  try {
    lumelo::prepareChromium();
    return new lumelo::WebEnginePage(parent);
  } catch (...) {
    return nullptr;
  }
}
