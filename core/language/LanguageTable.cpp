// The two row lists are UTF-8 resource files, one row per line, row N on line N+1. Lines are taken
// verbatim: leading and trailing blanks belong to the text (prompts such as "Änderungen speichern
// in: " are followed directly by a file name). A row that needs a line break writes it as the two
// characters "\n"; a backslash itself is written "\\". A CR before the LF is dropped, so a file
// checked out with Windows line ends still reads the same.
#include "core/language/LanguageTable.h"

#include <QFile>

// Resources of a static library are registered explicitly; the macro must be used outside any
// namespace.
static void InitLanguageResources() {
  Q_INIT_RESOURCE(tessaro_language);
}

namespace tessaro {

namespace {

QString UnescapeRow(const QString& line) {
  if (!line.contains(QLatin1Char('\\'))) return line;
  QString row;
  row.reserve(line.size());
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == QLatin1Char('\\') && i + 1 < line.size()) {
      const QChar next = line.at(i + 1);
      if (next == QLatin1Char('n')) {
        row += QLatin1Char('\n');
        ++i;
        continue;
      }
      if (next == QLatin1Char('\\')) {
        row += QLatin1Char('\\');
        ++i;
        continue;
      }
    }
    row += c;
  }
  return row;
}

QStringList LoadRows(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // The final line break ends the last row; it does not start another one.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    line = UnescapeRow(line);
  }
  return lines;
}

} // namespace

LanguageTable::LanguageTable() {
  InitLanguageResources();
  german_ = LoadRows(QStringLiteral(":/tessaro/language/german.txt"));
  english_ = LoadRows(QStringLiteral(":/tessaro/language/english.txt"));
}

const LanguageTable& LanguageTable::instance() {
  static const LanguageTable table;
  return table;
}

QString LanguageTable::text(int row, int languageFlag) const {
  const QStringList& rows = languageFlag == 0 ? german_ : english_;
  return rows.value(row);
}

} // namespace tessaro
