#pragma once
// The settings file "Htmledit.ini": no sections and no keys, one setting per line, identified by
// its 0-based line number, lines ended by CR LF in the ANSI code page, the whole file enciphered
// (SettingsCipher.h). A file in plain text is read as well; the next write stores it enciphered.
//
//   0 font name of the source view       10 identifier colour
//   1 font size of the source view       11 value;comment;entity colours
//   2 line numbering "true"/"false"      12-14 free; 12 and 13 hold the options below
//   3 FTP user                           15 language, 0 German, 1 English
//   4 FTP password                       16 main window height;width in pixels
//   5 FTP server                         17 FTP client program
//   6 "Anonymous" or "UserLogin"         18 update check at start "true"/"false"
//   7 charset for new documents
//   8 external browser program
//   9 keyword colour
// Colours are decimal values of the form 0x00BBGGRR.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaro {

inline constexpr char SettingsFileName[] = "Htmledit.ini";
inline constexpr int SettingsLineCount = 19;

struct SettingsValues {
  QString FontName;                                      // 0
  std::optional<int> FontSize;                           // 1; unset: the editor keeps its own
  bool LineNumbers = true;                               // 2
  QString FtpUser;                                       // 3
  QString FtpPassword;                                   // 4
  QString FtpServer;                                     // 5
  QString FtpLoginMode = QStringLiteral("Anonymous");    // 6
  QString DefaultCharset = QStringLiteral("ISO-8859-1"); // 7
  QString ExternalBrowser;                               // 8; empty: the program registered for the file
  std::optional<int> KeywordColor;                       // 9; unset: the highlighter keeps its own
  std::optional<int> IdentifierColor;                    // 10
  std::optional<int> ValueColor;                         // 11, first field
  std::optional<int> CommentColor;                       // 11, second field
  std::optional<int> EntityColor;                        // 11, third field
  QStringList UnusedLines = {QString(), QString(), QString()}; // 12-14
  int LanguageFlag = 0;                                        // 15; 0 German, anything else English
  std::optional<int> WindowHeight;                             // 16, first field; unset: default window size
  std::optional<int> WindowWidth;                              // 16, second field
  QString FtpClient; // 17; "explorer.exe" (stands for the desktop's own handler) when the file has none
  bool CheckUpdatesAtStart = true; // 18

  bool operator==(const SettingsValues&) const = default;
};

// The free line 12 holds "RewriteSource=1" when the design view's hand-over writes the engine's
// whole markup into the source instead of only the edited parts.
bool RewriteSourceOnSwitch(const SettingsValues& values);
void SetRewriteSourceOnSwitch(SettingsValues& values, bool on);
inline constexpr char kRewriteSourceLine[] = "RewriteSource=1";

// The free line 13 holds "Recovery=<1 or 0>;<seconds>": whether the text of a document with unsaved
// changes is kept in a recovery file, and how many seconds after the last change it is written.
// A line without that form (an empty one too) means on, 5 seconds; the seconds are kept between 1
// and 600.
struct RecoveryOptions {
  bool enabled = true;
  int delaySeconds = 5;
  bool operator==(const RecoveryOptions&) const = default;
};
inline constexpr int kRecoveryDelayMin = 1;
inline constexpr int kRecoveryDelayMax = 600;
inline constexpr char kRecoveryLinePrefix[] = "Recovery=";
RecoveryOptions ParseRecoveryLine(const QString& line);
QString RecoveryLine(const RecoveryOptions& options);
RecoveryOptions RecoveryOptionsOf(const SettingsValues& values);
// Writes line 13, except that the default options leave a line of another form as it is.
void SetRecoveryOptions(SettingsValues& values, const RecoveryOptions& options);

// What reading needs to know about the machine.
struct SettingsEnvironment {
  QString systemLanguageName; // SystemLanguageName()
  QSize screenSize;           // a window at least this large is reduced to it minus 50 pixels
};

// The native name of the default locale's language ("Deutsch" for German).
QString SystemLanguageName();
// 0 (German) when the name contains "Deutsch" ignoring case, otherwise 1.
int LanguageFlagForSystem(const QString& systemLanguageName);

// The field of the given 0-based index of a ";"-separated line, trimmed; empty when the line has
// fewer fields. "12;3": 0 gives "12", 1 gives "3", 2 gives "".
QString GetSettingsField(const QString& line, int index);

// The lines of a plain settings text; a final line break does not start another line.
QStringList SplitSettingsLines(const QString& text);

// --- pure text level -------------------------------------------------------------------------

// The values after reading a plain settings text over `current`: the FTP values, login mode and
// charset start from their defaults; the font size, the colours and the window size keep the
// values of `current` where the file has none or an unusable one. A missing line counts as empty.
SettingsValues ParseSettingsText(const QString& plainText, const SettingsValues& current,
                                 const SettingsEnvironment& environment);
// The values when there is no settings file at all.
SettingsValues SettingsWithoutFile(const SettingsValues& current, const SettingsEnvironment& environment);

// All 19 lines, each ended by CR LF. Line breaks inside a value are dropped: they would shift every
// later line.
QString ComposeSettingsText(const SettingsValues& values);

// The shutdown update: the text padded with lines holding a single blank until line 17 exists,
// then line 15 := the language flag and line 16 := height;width. Every other line stays as it is.
QString UpdateSettingsText(const QString& plainText, int languageFlag, QSize windowSize);

// --- byte level (ANSI code page, cipher with SettingsKey()) -----------------------------------

// The plain text of the file's bytes, deciphered when they are in cipher form.
QString SettingsTextFromBytes(const QByteArray& fileBytes);
SettingsValues ParseSettingsFile(const QByteArray& fileBytes, const SettingsValues& current,
                                 const SettingsEnvironment& environment);
QByteArray ComposeSettingsFile(const SettingsValues& values);
QByteArray UpdateSettingsBytes(const QByteArray& fileBytes, int languageFlag, QSize windowSize);

// --- files -----------------------------------------------------------------------------------

QString SettingsFilePath(const QString& dataFolder);

// The most the 19 lines can sensibly hold; a larger file is no settings file of this program.
inline constexpr qint64 SettingsReadLimit = 16 * 1024;

// NotUnderstood: larger than SettingsReadLimit, or its text is not lines of settings (control
// characters, far more lines than there are settings): some other file, or a damaged one.
enum class SettingsFileState { Missing, Read, Unreadable, NotUnderstood };

// Whether a plain settings text is lines of settings as this program writes them.
bool SettingsTextUnderstood(const QString& plainText);

// A missing, unreadable or not understood file gives SettingsWithoutFile. Only a regular file is
// read (a pipe or a device counts as unreadable), and at most SettingsReadLimit bytes of it.
SettingsValues ReadSettingsFile(const QString& path, const SettingsValues& current,
                                const SettingsEnvironment& environment, SettingsFileState* state = nullptr,
                                QString* error = nullptr);
// Writes all values, enciphered, atomically and readable by the owner only.
bool WriteSettingsFile(const QString& path, const SettingsValues& values, QString* error = nullptr);
// The shutdown write: updates language and window size of the existing file (or creates it). A
// file that exists but cannot be read or is not understood is left alone (false). `errorCode`
// receives the system's error number of a failed write.
bool UpdateSettingsFile(const QString& path, int languageFlag, QSize windowSize, QString* error = nullptr,
                        int* errorCode = nullptr);

} // namespace tessaro
