/*
 * Builds, parses and compares the update helper's call, and reads its release feed and
 * configuration. UpdaterParameterString and UpdaterArguments write a call as one string or as
 * separate arguments. ParseUpdaterArguments reads either form back, splitting a single string
 * through SplitParameterString. CompareVersions orders versions field by field, and the two
 * readers split text on CR LF, CR or LF.
 */
#include "core/update/UpdaterCall.h"

#include <QRegularExpression>

namespace tessaro {

QString UpdaterParameterString(const UpdaterCall& call) {
  const QString text = QLatin1String(UpdaterTag) + QLatin1Char(' ') + call.version + QLatin1Char(' ') +
                       call.programFileName + QLatin1Char(' ') + QString::number(call.languageFlag) +
                       QLatin1Char(' ') + call.argument + QLatin1Char(' ') + call.mode;
  return text.trimmed();
}

QStringList UpdaterArguments(const UpdaterCall& call) {
  QStringList arguments = {QLatin1String(UpdaterTag), call.version, call.programFileName,
                           QString::number(call.languageFlag)};
  // A non-blank mode brings the argument along even when empty, so the mode stays the sixth field.
  if (!call.mode.trimmed().isEmpty())
    arguments << call.argument << call.mode.trimmed();
  else if (!call.argument.trimmed().isEmpty())
    arguments << call.argument;
  return arguments;
}

namespace {

// The single-string form: four words, then the argument (which may hold blanks) and the mode word
// last. A trailing word is taken as the mode only when it is one of the helper's modes, so a
// path alone stays the argument.
QStringList SplitParameterString(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QString rest = text.trimmed();
  QStringList fields;
  for (int i = 0; i < 4 && !rest.isEmpty(); ++i) {
    const qsizetype blank = rest.indexOf(blanks);
    if (blank < 0) {
      fields << rest;
      rest.clear();
      break;
    }
    fields << rest.left(blank);
    rest = rest.mid(blank).trimmed();
  }
  if (rest.isEmpty()) return fields;
  // Only a space separates the mode here; e.g. rest "C:\My Files\x.txt del" gives argument "C:\My
  // Files\x.txt" and mode "del", while "x.txt" alone stays the argument.
  const qsizetype lastBlank = rest.lastIndexOf(QLatin1Char(' '));
  const QString lastWord = lastBlank < 0 ? rest : rest.mid(lastBlank + 1);
  if (lastWord == QLatin1String(UpdaterModeDelete) || lastWord == QLatin1String(UpdaterModeCheck))
    fields << (lastBlank < 0 ? QString() : rest.left(lastBlank).trimmed()) << lastWord;
  else
    fields << rest;
  return fields;
}

} // namespace

std::optional<UpdaterCall> ParseUpdaterArguments(const QStringList& arguments) {
  QStringList fields = arguments;
  // A one-element list is read as the whole parameter string.
  if (fields.size() == 1) fields = SplitParameterString(fields.first());
  if (fields.size() < 4 || fields[0] != QLatin1String(UpdaterTag)) return std::nullopt;
  bool ok = false;
  UpdaterCall call;
  call.version = fields[1];
  call.programFileName = fields[2];
  // toInt fails on empty or non-numeric text, which rejects the call.
  call.languageFlag = fields[3].toInt(&ok);
  if (!ok) return std::nullopt;
  call.argument = fields.value(4);
  call.mode = fields.value(5).trimmed();
  return call;
}

int CompareVersions(const QString& a, const QString& b) {
  const QStringList left = a.trimmed().split(QLatin1Char('.'));
  const QStringList right = b.trimmed().split(QLatin1Char('.'));
  const qsizetype n = std::max(left.size(), right.size());
  for (qsizetype i = 0; i < n; ++i) {
    const qulonglong x = left.value(i).toULongLong();
    const qulonglong y = right.value(i).toULongLong();
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::optional<ReleaseInfo> ParseReleaseFeed(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  if (lines.isEmpty()) return std::nullopt;
  static const QRegularExpression versionPattern(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
  // The first non-empty line must be one to four dot-separated digit groups, or there is no
  // release.
  if (!versionPattern.match(lines[0]).hasMatch()) return std::nullopt;
  return ReleaseInfo{lines[0], lines.value(1)};
}

QString FeedAddressFromConfig(const QString& text) {
  QString address;
  for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    // The key matches ignoring case, and a later feed line overrides an earlier one.
    if (line.left(eq).trimmed().compare(QLatin1String("feed"), Qt::CaseInsensitive) == 0)
      address = line.mid(eq + 1).trimmed();
  }
  return address;
}

} // namespace tessaro
