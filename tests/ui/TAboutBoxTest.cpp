/*
 * Checks the about dialog in both languages, and its help key, through the dialog's public widgets
 * and callback hooks. The first test runs the same box twice under a scripted modal loop. On each
 * pass it sets Sprache and the version text, then the scripted body checks the labels, clicks the
 * link label with a synthetic mouse release and accepts with OK. The onOpenUrl hook collects the
 * addresses so that each pass can check the last one. The second test sends an F1 key press and
 * records the context passed to onHelp.
 */
#include "ui/dialogs/TAboutBox.h"

#include "core/Version.h"
#include "support/ScriptedInteraction.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tessaro;
using tessaro::test::ScriptedInteraction;

namespace {

// One language to check: the Sprache value set on the box and the texts expected for caption,
// version label, web address and licence line.
struct LanguageCase {
  int sprache;
  const char* caption;
  const char* versionLabel;
  const char* address;
  const char* licence;
};

TEST(TAboutBox, ShowsProductVersionLicenceAndAddressInTheCallersLanguage) {
  const LanguageCase cases[] = {
      {0, "Über...", "Version", "https://tessaro.example.org/de/",
       "Lizenz: GNU GPL, Version 3 oder neuer (GPL-3.0-or-later)"},
      {1, "About...", "Release", "https://tessaro.example.org/en/",
       "Licence: GNU GPL, version 3 or later (GPL-3.0-or-later)"},
  };
  // One box serves both passes, so the second pass also shows that changing Sprache on a box
  // already used switches its texts.
  TAboutBox box;
  QList<QUrl> opened;
  // Collects every address the link asks to open; the count of 2 at the end shows that each pass
  // opened exactly one.
  box.onOpenUrl = [&opened](const QUrl& url) { opened << url; };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.caption);
    ScriptedInteraction ui;
    box.Sprache = c.sprache;
    // The caller fills the version label; the check below only counts its three dots, as in a
    // four-part version.
    box.LabelVersion->setText(ProgramFileVersion());
    // Registers the body that runs while runModal below holds the dialog open, playing the user.
    ui.expectModal<TAboutBox>([&](TAboutBox& d) {
      d.show();
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
      EXPECT_EQ(d.ProductName->text(), "Tessaro");
      EXPECT_EQ(d.Label1->text(), c.versionLabel);
      EXPECT_EQ(d.LabelVersion->text().count('.'), 3);
      EXPECT_EQ(d.Label2->text(), "x64");
      EXPECT_FALSE(d.ProgramIcon->pixmap().isNull());
      EXPECT_EQ(d.LabelLink->text(), c.address);
      EXPECT_EQ(d.LabelLicense->text(), QString::fromUtf8(c.licence));
      EXPECT_TRUE(d.LabelLicense->isVisible());
      EXPECT_EQ(d.LabelLink->cursor().shape(), Qt::PointingHandCursor);
      // A point just inside the label's top left corner; the release event needs both its local
      // and its global position.
      const QPointF inside(2, 2);
      QMouseEvent release(QEvent::MouseButtonRelease, inside, d.LabelLink->mapToGlobal(inside),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(d.LabelLink, &release);
      d.OKButton->click();
    });
    // The OK click inside the body is what ends the modal run with Accepted.
    EXPECT_EQ(ui.runModal(box), QDialog::Accepted);
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(opened.last(), QUrl(c.address));
  }
  EXPECT_EQ(opened.size(), 2);
}

TEST(TAboutBox, F1AsksForHelpContext50) {
  TAboutBox box;
  QList<int> help;
  box.onHelp = [&help](int context) { help << context; };
  box.show();
  // F1 goes straight to the box rather than to a child widget; onHelp must be called exactly once,
  // with 50.
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &f1);
  EXPECT_EQ(help, QList<int>{50});
}

} // namespace
