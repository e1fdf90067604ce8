#include "support/TempDataHome.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
  tessaro::test::PrepareTestEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("Tessaro");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ::testing::InitGoogleTest(&argc, argv);
  tessaro::test::InstallTempDataHome();
  return RUN_ALL_TESTS();
}
