// The memory floor of the start-up benchmark: the least a Qt player with
// libmpv can hold. One plain QWidget shown, one libmpv instance made and
// initialised (no video or audio output), nothing else. Three seconds after
// its first paint it writes "floor-pss-kb N" (its own PSS) to stderr; then
// it runs until it is ended.
#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <mpv/client.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

long ownPssKb() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::string key;
  long value = -1;
  while (in >> key) {
    if (key == "Pss:" && in >> value) return value;
    in.ignore(1 << 20, '\n');
  }
  return -1;
}

class FloorWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(3000, [] {
      std::fprintf(stderr, "floor-pss-kb %ld\n", ownPssKb());
      std::fflush(stderr);
    });
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // libmpv refuses any other numeric locale.
  std::setlocale(LC_NUMERIC, "C");
  FloorWindow window;
  window.resize(275, 420);
  window.show();

  mpv_handle* mpv = mpv_create();
  if (!mpv) return 1;
  mpv_set_option_string(mpv, "vo", "null");
  mpv_set_option_string(mpv, "ao", "null");
  if (mpv_initialize(mpv) < 0) return 1;
  const int code = QApplication::exec();
  mpv_terminate_destroy(mpv);
  return code;
}
