// Loads the web browser's module and makes a browser from it.
#pragma once

#include <memory>
#include <string>

#include "online/web_page_port.h"

class QWidget;

namespace lumelo {

// The module beside the program, else in the installed library folder.
std::string WebPageModulePath();

// Maps the module at `path` (once per process; it stays mapped) and makes a
// browser inside `parent`. Null, with a line on stderr, when the module does
// not load or the browser cannot be made. Blocks while the module's
// libraries are mapped. Interface thread only.
std::unique_ptr<WebPagePort> LoadWebPage(const std::string& path, QWidget* parent);

}  // namespace lumelo
