#include "core/settings/SettingsFile.h"

#include "core/document/ShortTextCheck.h"
#include "core/document/TextFile.h"
#include "core/settings/SettingsCipher.h"
#include "core/texttools/Blank.h"

#include <QLocale>

namespace tessaro {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString DefaultFtpLoginMode = QStringLiteral("Anonymous");
const QString DefaultCharset = QStringLiteral("ISO-8859-1");
// The program the FTP hand-off runs when line 17 is empty.
const QString DefaultFtpClient = QStringLiteral("explorer.exe");

std::optional<int> ParseNumber(const QString& text) {
  bool ok = false;
  // Blanks around the number are allowed, anything else is not: " 12 " gives 12, "12px" gives no
  // value.
  const int value = TrimBlanks(text).toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

// Sizes of fonts and windows: zero or less would give an unusable editor or window, so such a
// value is treated like any other unusable one.
std::optional<int> ParseSize(const QString& text) {
  const std::optional<int> value = ParseNumber(text);
  if (value && *value > 0) return value;
  return std::nullopt;
}

int FitToScreen(int size, int screenSize) {
  // A size at or above the screen becomes 50 less than the screen, e.g. 1080 on a screen 1080 high
  // gives 1030; an unknown screen size of 0 or less leaves it unchanged.
  if (screenSize > 0 && size >= screenSize) return screenSize - 50;
  return size;
}

// The padding written for missing lines is a single blank; it means "no value", never a value of
// one blank (a charset or login mode of " " would break the page template and the FTP address).
QString TextValue(const QString& line) {
  return IsBlank(line) ? QString() : line;
}

void ResetFileDefaults(SettingsValues& values) {
  values.FtpUser.clear();
  values.FtpPassword.clear();
  values.FtpServer.clear();
  values.FtpLoginMode = DefaultFtpLoginMode;
  values.DefaultCharset = DefaultCharset;
}

// Lines 9 to 11 form one group: the first value that is not a number ends it, the values before it
// stay applied. An empty line 9 or 10 is skipped; an empty field of line 11 ends the group.
void ApplyColours(const QStringList& lines, SettingsValues& values) {
  std::optional<int>* const singleLineColours[] = {&values.KeywordColor, &values.IdentifierColor};
  for (int i = 0; i < 2; ++i) {
    const QString line = lines.value(9 + i);
    if (IsBlank(line)) continue;
    const std::optional<int> colour = ParseNumber(line);
    if (!colour) return;
    *singleLineColours[i] = colour;
  }
  const QString line = lines.value(11);
  if (IsBlank(line)) return;
  std::optional<int>* const fieldColours[] = {&values.ValueColor, &values.CommentColor, &values.EntityColor};
  for (int field = 0; field < 3; ++field) {
    const std::optional<int> colour = ParseNumber(GetSettingsField(line, field));
    if (!colour) return;
    *fieldColours[field] = colour;
  }
}

void ApplyWindowSize(const QString& line, QSize screen, SettingsValues& values) {
  if (IsBlank(line)) return;
  const std::optional<int> height = ParseSize(GetSettingsField(line, 0));
  // Without a usable height the width is not read either.
  if (!height) return;
  values.WindowHeight = FitToScreen(*height, screen.height());
  if (const std::optional<int> width = ParseSize(GetSettingsField(line, 1)))
    values.WindowWidth = FitToScreen(*width, screen.width());
}

QString NumberOrEmpty(const std::optional<int>& value) {
  return value ? QString::number(*value) : QString();
}

// Removing breaks inside a value keeps it from pushing the following values onto other line
// numbers.
QString OneLine(QString value) {
  value.remove(QLatin1Char('\r'));
  value.remove(QLatin1Char('\n'));
  return value;
}

QString JoinLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines)
    text += OneLine(line) + CrLf;
  return text;
}

} // namespace

QString SystemLanguageName() {
  return QLocale().nativeLanguageName();
}

int LanguageFlagForSystem(const QString& systemLanguageName) {
  // The match ignores case; 0 is returned only for a name containing that word, 1 for every other
  // name, including an empty one.
  return systemLanguageName.contains(QLatin1String("Deutsch"), Qt::CaseInsensitive) ? 0 : 1;
}

QString GetSettingsField(const QString& line, int index) {
  if (index < 0) return {};
  // A field beyond the last ';' comes back empty: "800; 600" gives "600" for index 1 and "" for
  // index 2.
  return TrimBlanks(line.split(QLatin1Char(';')).value(index));
}

QStringList SplitSettingsLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  qsizetype i = 0;
  // CR LF, a lone CR and a lone LF each end a line; a break at the very end adds no empty last
  // line, so "a\r\nb\r\n" gives "a" and "b", while "a\r\n\r\nb" gives "a", "" and "b".
  while (i < text.size()) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines += text.mid(start, i - start);
      i += (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines += text.mid(start);
  return lines;
}

SettingsValues SettingsWithoutFile(const SettingsValues& current, const SettingsEnvironment& environment) {
  SettingsValues values = current;
  ResetFileDefaults(values);
  values.LanguageFlag = LanguageFlagForSystem(environment.systemLanguageName);
  return values;
}

SettingsValues ParseSettingsText(const QString& plainText, const SettingsValues& current,
                                 const SettingsEnvironment& environment) {
  SettingsValues values = current;
  ResetFileDefaults(values);
  const QStringList lines = SplitSettingsLines(plainText);
  const auto line = [&lines](int index) { return lines.value(index); };

  if (!IsBlank(line(0))) values.FontName = line(0);
  if (!IsBlank(line(1)))
    if (const std::optional<int> size = ParseSize(line(1))) values.FontSize = size;
  // Any text other than exactly "false", a missing line included, turns line numbers on.
  values.LineNumbers = line(2) != QLatin1String("false");
  values.FtpUser = TextValue(line(3));
  values.FtpPassword = TextValue(line(4));
  values.FtpServer = TextValue(line(5));
  // The login mode is the line as read: a blank one is a mode other than "Anonymous", so the FTP
  // hand-off keeps user and password.
  values.FtpLoginMode = line(6);
  // A charset or program with blanks around it would break the page template's declaration or
  // the program start; blanks never belong to either.
  if (!IsBlank(line(7))) values.DefaultCharset = TrimBlanks(line(7));
  values.ExternalBrowser = TrimBlanks(line(8));
  ApplyColours(lines, values);
  values.UnusedLines = {line(12), line(13), line(14)};
  const std::optional<int> language = ParseNumber(line(15));
  values.LanguageFlag = language ? *language : LanguageFlagForSystem(environment.systemLanguageName);
  ApplyWindowSize(line(16), environment.screenSize, values);
  values.FtpClient = IsBlank(line(17)) ? DefaultFtpClient : TrimBlanks(line(17));
  values.CheckUpdatesAtStart = line(18) != QLatin1String("false");
  return values;
}

QString ComposeSettingsText(const SettingsValues& values) {
  // Without a height the line stays empty; a height without a width is written as "700;".
  QString windowSize;
  if (values.WindowHeight)
    windowSize = QString::number(*values.WindowHeight) + QLatin1Char(';') + NumberOrEmpty(values.WindowWidth);
  // The list position is the line number 0 to 18 that ParseSettingsText reads; inserting or
  // removing an entry would shift every later value onto another line.
  const QStringList lines = {
      values.FontName,
      NumberOrEmpty(values.FontSize),
      values.LineNumbers ? QStringLiteral("true") : QStringLiteral("false"),
      values.FtpUser,
      values.FtpPassword,
      values.FtpServer,
      values.FtpLoginMode,
      values.DefaultCharset,
      values.ExternalBrowser,
      NumberOrEmpty(values.KeywordColor),
      NumberOrEmpty(values.IdentifierColor),
      NumberOrEmpty(values.ValueColor) + QLatin1Char(';') + NumberOrEmpty(values.CommentColor) +
          QLatin1Char(';') + NumberOrEmpty(values.EntityColor),
      values.UnusedLines.value(0),
      values.UnusedLines.value(1),
      values.UnusedLines.value(2),
      QString::number(values.LanguageFlag),
      windowSize,
      values.FtpClient.trimmed(),
      values.CheckUpdatesAtStart ? QStringLiteral("true") : QStringLiteral("false"),
  };
  return JoinLines(lines);
}

QString UpdateSettingsText(const QString& plainText, int languageFlag, QSize windowSize) {
  QStringList lines = SplitSettingsLines(plainText);
  while (lines.size() < 18)
    lines += QStringLiteral(" ");
  lines[15] = QString::number(languageFlag);
  lines[16] = QString::number(windowSize.height()) + QLatin1Char(';') + QString::number(windowSize.width());
  return JoinLines(lines);
}

bool SettingsTextUnderstood(const QString& plainText) {
  // Far more lines than there are settings, and characters no setting holds.
  return IsShortPlainText(plainText, 64);
}

QString SettingsTextFromBytes(const QByteArray& fileBytes) {
  // Deciphering only when the bytes look enciphered lets a plain settings file still be read.
  return DecodeAnsi(LooksEnciphered(fileBytes) ? DecipherSettings(fileBytes, SettingsKey()) : fileBytes);
}

SettingsValues ParseSettingsFile(const QByteArray& fileBytes, const SettingsValues& current,
                                 const SettingsEnvironment& environment) {
  return ParseSettingsText(SettingsTextFromBytes(fileBytes), current, environment);
}

QByteArray ComposeSettingsFile(const SettingsValues& values) {
  // Writing always enciphers, whatever form the file was read in.
  return EncipherSettings(EncodeAnsi(ComposeSettingsText(values)), SettingsKey());
}

QByteArray UpdateSettingsBytes(const QByteArray& fileBytes, int languageFlag, QSize windowSize) {
  const QString text = UpdateSettingsText(SettingsTextFromBytes(fileBytes), languageFlag, windowSize);
  return EncipherSettings(EncodeAnsi(text), SettingsKey());
}

bool RewriteSourceOnSwitch(const SettingsValues& values) {
  // Only the first unused line is checked, with blanks around it ignored.
  return !values.UnusedLines.isEmpty() && values.UnusedLines.first().trimmed() == QLatin1String(kRewriteSourceLine);
}

void SetRewriteSourceOnSwitch(SettingsValues& values, bool on) {
  while (values.UnusedLines.size() < 1) values.UnusedLines.append(QString());
  // Switching off clears the line only when it holds this flag, so any other text there is kept.
  if (on)
    values.UnusedLines[0] = QLatin1String(kRewriteSourceLine);
  else if (RewriteSourceOnSwitch(values))
    values.UnusedLines[0].clear();
}

RecoveryOptions ParseRecoveryLine(const QString& line) {
  RecoveryOptions options;
  const QString trimmed = line.trimmed();
  // A line without the prefix leaves every option at its default.
  if (!trimmed.startsWith(QLatin1String(kRecoveryLinePrefix))) return options;
  const QString value = trimmed.mid(int(qstrlen(kRecoveryLinePrefix)));
  // Any first field other than "0", an empty one included, turns recovery on.
  options.enabled = GetSettingsField(value, 0) != QLatin1String("0");
  bool ok = false;
  const int seconds = GetSettingsField(value, 1).toInt(&ok);
  // A delay that does not parse keeps the default; one that parses is clamped to the allowed
  // range.
  if (ok) options.delaySeconds = qBound(kRecoveryDelayMin, seconds, kRecoveryDelayMax);
  return options;
}

QString RecoveryLine(const RecoveryOptions& options) {
  return QLatin1String(kRecoveryLinePrefix) + (options.enabled ? QLatin1String("1;") : QLatin1String("0;")) +
         QString::number(qBound(kRecoveryDelayMin, options.delaySeconds, kRecoveryDelayMax));
}

RecoveryOptions RecoveryOptionsOf(const SettingsValues& values) {
  return ParseRecoveryLine(values.UnusedLines.value(1));
}

void SetRecoveryOptions(SettingsValues& values, const RecoveryOptions& options) {
  while (values.UnusedLines.size() < 2)
    values.UnusedLines.append(QString());
  const bool ours = values.UnusedLines[1].trimmed().startsWith(QLatin1String(kRecoveryLinePrefix));
  // A foreign, non-empty second line is kept when the options are the defaults; any other options
  // replace it.
  if (!ours && !values.UnusedLines[1].trimmed().isEmpty() && options == RecoveryOptions{}) return;
  values.UnusedLines[1] = RecoveryLine(options);
}

} // namespace tessaro
