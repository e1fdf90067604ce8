#include "core/actions/ActionTable.h"
#include "support/TestFiles.h"
#include "ui/common/GlyphIcon.h"
#include "ui/shell/Updater.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaro;

namespace {

// True when some pixel of the icon at that size is not transparent.
bool HasInk(const QIcon& icon, int size, qreal ratio = 1.0) {
  const QImage image = icon.pixmap(QSize(size, size), ratio).toImage();
  if (image.isNull()) return false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// Without any icon theme (a bare window manager, no Breeze) every tool button still shows a
// picture: every icon name of the tool bars has the program's own drawing.
TEST(ToolBarIcons, NoButtonIsBlankWithoutAnIconTheme) {
  const QString previous = QIcon::themeName();
  QIcon::setThemeName(QString());
  for (const ActionRow& row : ActionTable()) {
    if (row.kind != ActionKind::Button) continue;
    SCOPED_TRACE(row.name);
    const QIcon own = BundledIcon(QString::fromLatin1(row.themeIcon));
    ASSERT_FALSE(own.isNull()) << "no drawing for " << row.themeIcon;
    EXPECT_TRUE(HasInk(own, 22));
    EXPECT_TRUE(HasInk(ThemeOrGlyphIcon(row.themeIcon, QString::fromUtf8(row.glyph)), 20));
  }
  EXPECT_TRUE(HasInk(ApplicationIcon(), 32));
  EXPECT_TRUE(BundledIcon(QStringLiteral("no-such-icon")).isNull());
  QIcon::setThemeName(previous);
}

// A drawn glyph is painted at the pixels of the screen it is shown on, not stretched from a
// fixed picture: on a 2x or 3x screen a 20-point button gets a 40- or 60-pixel glyph.
TEST(ToolBarIcons, DrawnGlyphsFollowThePixelRatio) {
  const QIcon glyph = ThemeOrGlyphIcon("", QStringLiteral("TD"));
  for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    const QPixmap pixmap = glyph.pixmap(QSize(20, 20), ratio);
    EXPECT_EQ(pixmap.width(), qRound(20 * ratio));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
    EXPECT_TRUE(HasInk(glyph, 20, ratio));
  }
  EXPECT_TRUE(HasInk(ThemeOrGlyphIcon(nullptr, QStringLiteral("B")), 16));
}

// The editor finds its update helper beside itself (the build tree) or, installed, in
// ../libexec/tessaro seen from its bin folder; a file there that cannot run does not count.
TEST(UpdaterLookup, BesideTheEditorFirstThenTheInstalledHelperFolder) {
  struct Case {
    const char* what;
    bool beside;
    bool installed;
    bool installedRuns;
    const char* expected; // relative to the temporary root
  };
  const Case cases[] = {
      {"build tree", true, false, false, "bin/tessaro-update"},
      {"installed", false, true, true, "libexec/tessaro/tessaro-update"},
      {"both: beside wins", true, true, true, "bin/tessaro-update"},
      {"neither: beside is named", false, false, false, "bin/tessaro-update"},
      {"installed but not executable", false, true, false, "bin/tessaro-update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("libexec/tessaro"));
    const auto place = [&](const QString& relative, bool runs) {
      const QString path = root.filePath(relative);
      ASSERT_TRUE(test::WriteBytes(path, "#!/bin/sh\n"));
      QFile::setPermissions(path, runs ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       : QFile::ReadOwner | QFile::WriteOwner);
    };
    if (c.beside) place(QStringLiteral("bin/tessaro-update"), true);
    if (c.installed) place(QStringLiteral("libexec/tessaro/tessaro-update"), c.installedRuns);
    EXPECT_EQ(UpdaterProgramPathIn(root.filePath(QStringLiteral("bin"))),
              QDir::cleanPath(root.filePath(QString::fromLatin1(c.expected))));
  }
}

} // namespace
