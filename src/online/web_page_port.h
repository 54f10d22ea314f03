// WebPagePort: what the video window asks of its embedded web browser.
//
// The browser (Qt WebEngine) lives in a module that the program loads the
// first time the web page view is shown: linking it would cost every start
// tens of milliseconds and tens of megabytes. This header is all the
// program sees of it. Addresses are GBK. Interface thread only.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace lumelo {

class WebPagePort {
 public:
  virtual ~WebPagePort() = default;

  // The browser's widget, a child of the parent the factory was given.
  virtual QWidget* widget() const = 0;
  // Shows the page at `address`.
  virtual void navigate(const std::string& address) = 0;

  // A link or a script of the page asks for a new window; the address is
  // its target. The window is never opened.
  std::function<void(const std::string& address)> onNewWindow;
  // A document finished loading; false when it failed.
  std::function<void(bool ok)> onLoaded;
};

}  // namespace lumelo

// The module's entry point: makes the browser inside `parent`, with no page
// shown yet. The caller owns the result; null when the browser cannot be made.
extern "C" {
using LumeloCreateWebPageFunction = lumelo::WebPagePort* (*)(QWidget* parent);
lumelo::WebPagePort* LumeloCreateWebPage(QWidget* parent);
}

// The module's file name, beside the program or in its library folder.
inline constexpr char kWebPageModuleFileName[] = "lumelo_webview.so";
inline constexpr char kWebPageModuleEntry[] = "LumeloCreateWebPage";
