// Hooks on a widget's events, chained as replaced window procedures are.
#include "skin/window_hook_object.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumelo {
namespace {

// Press and release go through sendEvent, so both are handled before Click returns; the point
// (2,2) lies inside the fixture's 20x20 button, so the release lands within the button and it
// emits clicked.
void Click(QWidget* w) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// The clicked handler writes "clicked" into the same log the hooks write to, so one vector shows
// the order in which hooks and the widget saw a click.
struct Fixture {
  QPushButton button;
  int clicks = 0;
  std::vector<std::string> log;
  Fixture() {
    button.resize(20, 20);
    QObject::connect(&button, &QPushButton::clicked, [this] {
      ++clicks;
      log.push_back("clicked");
    });
  }
};

// A hook answering false passes the event on and the button clicks once; answering true swallows
// press and release alike, so no click. The type check keeps other events sent to the widget out
// of `seen`, which must be exactly 2.
TEST(WindowHookObject, AHookSeesEventsFirstAndStopsOrPassesThem) {
  const struct {
    bool answer;
    int clicks;
  } cases[] = {{false, 1}, {true, 0}};
  for (const auto& c : cases) {
    Fixture f;
    WindowHookObject hook;
    int seen = 0;
    ASSERT_TRUE(hook.hook(&f.button, [&](QWidget* w, QEvent* e) {
      EXPECT_EQ(w, &f.button);
      if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
      ++seen;
      return c.answer;
    }));
    EXPECT_EQ(hook.window(), &f.button);
    Click(&f.button);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(f.clicks, c.clicks) << "answer " << c.answer;
  }
}

// Hooks chain like replaced window procedures: the one installed last sees the release first, then
// the earlier one, then the widget. Unhooking the newest puts the earlier one back in front, and
// destroying a hook object unhooks it.
TEST(WindowHookObject, TheLastHookRunsFirstAndUnhookingRestoresTheChain) {
  Fixture f;
  auto logger = [&](const char* name) {
    return [&f, name](QWidget*, QEvent* e) {
      if (e->type() == QEvent::MouseButtonRelease) f.log.push_back(name);
      return false;
    };
  };
  WindowHookObject first, second;
  ASSERT_TRUE(first.hook(&f.button, logger("first")));
  ASSERT_TRUE(second.hook(&f.button, logger("second")));
  Click(&f.button);
  EXPECT_EQ(f.log, (std::vector<std::string>{"second", "first", "clicked"}));

  f.log.clear();
  second.unhook();
  EXPECT_EQ(second.window(), nullptr);
  Click(&f.button);
  EXPECT_EQ(f.log, (std::vector<std::string>{"first", "clicked"}));

  f.log.clear();
  {
    WindowHookObject scoped;
    scoped.hook(&f.button, logger("scoped"));
  }  // destroying the object unhooks
  Click(&f.button);
  EXPECT_EQ(f.log, (std::vector<std::string>{"first", "clicked"}));
}

// callPrevious hands the event down the chain at once, so the button logs "clicked" before the
// hook logs "after"; with no widget and no event it returns false.
TEST(WindowHookObject, CallPreviousLetsTheWidgetHandleTheEventBeforeTheHookCarriesOn) {
  Fixture f;
  WindowHookObject hook;
  hook.hook(&f.button, [&](QWidget* w, QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    hook.callPrevious(w, e);
    f.log.push_back("after");
    return true;
  });
  Click(&f.button);
  EXPECT_EQ(f.log, (std::vector<std::string>{"clicked", "after"}));
  EXPECT_FALSE(hook.callPrevious(nullptr, nullptr));
}

// A null widget or a null callback is refused and leaves window() null; once the hooked widget is
// destroyed, window() reports null and unhook still returns normally.
TEST(WindowHookObject, BadArgumentsAndAVanishedWidgetAreHarmless) {
  WindowHookObject hook;
  EXPECT_FALSE(hook.hook(nullptr, [](QWidget*, QEvent*) { return false; }));
  auto widget = std::make_unique<QWidget>();
  EXPECT_FALSE(hook.hook(widget.get(), nullptr));
  EXPECT_EQ(hook.window(), nullptr);
  ASSERT_TRUE(hook.hook(widget.get(), [](QWidget*, QEvent*) { return false; }));
  widget.reset();
  EXPECT_EQ(hook.window(), nullptr);
  hook.unhook();
}

}  // namespace
}  // namespace lumelo
