#pragma once
// The about box: product name, version, platform, icon, licence and the product's web address.
#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

namespace tessaro {

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);

  int Sprache = 0; // 0 German, anything else English; set by the caller before each showing
  // Help for this window (context 50).
  std::function<void(int context)> onHelp;
  // Opens the product address; the desktop's handler unless replaced.
  std::function<void(const QUrl&)> onOpenUrl;

  // The product's web address for a language.
  static QString ProductAddress(int language);

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Label1;       // "Version" / "Release"
  QLabel* LabelVersion; // the program version; filled with it at creation, the caller may replace it
  QLabel* Label2;       // "x64"
  QLabel* LabelLink;
  QLabel* LabelLicense; // the terms the program is distributed under
  QPushButton* OKButton;

public slots:
  void FormShow();
  void LabelLinkClick();

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tessaro
