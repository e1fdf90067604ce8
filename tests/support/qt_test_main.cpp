#include "support/TempDataHome.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
  tessaro::test::PrepareTestEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("Tessaro");
  // A German desktop: the program starts in German; tests that need English switch explicitly.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ::testing::InitGoogleTest(&argc, argv);
  tessaro::test::InstallTempDataHome();
  return RUN_ALL_TESTS();
}
