#pragma once
// The program's two-column table of texts: row N in German and in English.
#include <QString>
#include <QStringList>

namespace tessaro {

class LanguageTable {
public:
  static constexpr int RowCount = 219;
  // Loaded once from the resource files; read-only afterwards.
  static const LanguageTable& instance();

  // languageFlag 0 German, anything else English; an unknown row gives an empty text.
  QString text(int row, int languageFlag) const;
  const QStringList& german() const { return german_; }
  const QStringList& english() const { return english_; }

private:
  LanguageTable();
  QStringList german_;
  QStringList english_;
};

} // namespace tessaro
