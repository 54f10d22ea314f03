// main of the player tests: GoogleTest inside a Qt application object, a
// QApplication when a Qt platform is chosen (widget tests run offscreen),
// else a QCoreApplication.
#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <clocale>
#include <memory>

int main(int argc, char** argv) {
  std::unique_ptr<QCoreApplication> app;
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) app = std::make_unique<QApplication>(argc, argv);
  else app = std::make_unique<QCoreApplication>(argc, argv);
  // libmpv reads and writes numbers with the C library.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
