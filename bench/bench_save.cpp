// Saving a large document through the window (File → Save after one typed key), beside the floor:
// the same number of bytes written to a new file in the same folder and flushed to disk. Pages of
// 10 MB and 50 MB in UTF-8, in a code page (windows-1252 with umlauts) and in UTF-16 LE, each with
// CR LF and with LF line breaks. Saves and plain writes alternate; the figures are medians.
//
//   bench_save [--size MB] [--runs N] [--only utf8|cp|utf16] [--only-crlf|--only-lf]
#include "bench/BenchSettings.h"
#include "bench/BenchSupport.h"
#include "core/document/TextFile.h"
#include "core/settings/SettingsFile.h"
#include "ui/commands/FileCommands.h"
#include "ui/document/Document.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace tessaro;
using tessaro::bench::Median;

namespace {

struct Encoding {
  const char* name;
  const char* option;
};
constexpr Encoding kEncodings[] = {{"UTF-8", "utf8"}, {"windows-1252", "cp"}, {"UTF-16 LE", "utf16"}};

// A page of tables with umlauts in every row, in the encoding and line break asked for.
QByteArray FileBytes(qsizetype approxBytes, const Encoding& encoding, bool crlf) {
  QByteArray utf8 = bench::TablePage(approxBytes, "Save");
  if (std::strcmp(encoding.option, "cp") == 0)
    utf8.replace("<head>", "<head><meta charset=\"windows-1252\">");
  if (!crlf) utf8.replace("\r\n", "\n");
  const QString text = QString::fromUtf8(utf8);
  if (std::strcmp(encoding.option, "cp") == 0) return EncodeAnsi(text, "windows-1252");
  if (std::strcmp(encoding.option, "utf16") == 0)
    return QByteArrayLiteral("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE).encode(text);
  return utf8;
}

// The floor: a new file in the same folder, written in one call and flushed.
double PlainWriteMs(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  QElapsedTimer t;
  t.start();
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  qint64 done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n <= 0) break;
    done += n;
  }
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  const double ms = double(t.nsecsElapsed()) / 1e6;
  ::unlink(name.constData());
  return ms;
}

void Settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  bench::UseOwnEnvironment(home);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("Tessaro");

  std::vector<int> sizes{10, 50};
  int runs = 5;
  QByteArray only;
  int lineBreaks = 3; // 1: CR LF, 2: LF
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--size" && i + 1 < args.size())
      sizes = {qMax(1, args[++i].toInt())};
    else if (args[i] == "--runs" && i + 1 < args.size())
      runs = qMax(1, args[++i].toInt());
    else if (args[i] == "--only" && i + 1 < args.size())
      only = args[++i].toUtf8();
    else if (args[i] == "--only-crlf")
      lineBreaks = 1;
    else if (args[i] == "--only-lf")
      lineBreaks = 2;
  }

  SettingsValues settings;
  // Only the saves are measured: no recovery write starts in the middle of them.
  SetRecoveryOptions(settings, {true, kRecoveryDelayMax});
  bench::WriteStartSettings(settings);

  TMainForm form;
  form.resize(1000, 750);
  form.show();
  QCoreApplication::processEvents();
  form.EnsureBrowser();

  std::printf("%-13s %-5s %5s %10s %10s %7s   %s\n", "encoding", "break", "MB", "save ms", "write ms", "ratio",
              "(of the save: encoding ms, atomic write ms)");
  for (int mb : sizes) {
    for (const Encoding& encoding : kEncodings) {
      if (!only.isEmpty() && only != encoding.option) continue;
      for (bool crlf : {true, false}) {
        if (!(lineBreaks & (crlf ? 1 : 2))) continue;
        const QByteArray bytes = FileBytes(qsizetype(mb) * 1024 * 1024, encoding, crlf);
        const QString path = home.filePath(QStringLiteral("page-%1.htm").arg(encoding.option));
        WriteFileAtomic(path, bytes);
        form.Files().PerformFileOpen(path);
        QCoreApplication::processEvents();
        std::vector<double> save, write, encode, atomic;
        for (int run = 0; run < runs; ++run) {
          // One edit at the start, so that there is something to save; the save follows a moment
          // later, as a user's would.
          form.Editor().SetSelection(0, 0);
          bench::TypeKeyMs(form.Editor(), QChar(run % 2 ? u' ' : u'\n'));
          Settle(300);
          QElapsedTimer t;
          t.start();
          form.Files().FileSave();
          save.push_back(double(t.nsecsElapsed()) / 1e6);
          if (form.Editor().isModified()) std::printf("  NOT SAVED\n");
          write.push_back(PlainWriteMs(home.filePath("plain.htm"), bytes));
          // The two parts of the save: the text into the file's bytes, and the atomic write.
          QElapsedTimer part;
          part.start();
          const EncodedText encoded = form.Editor().EncodedForSaving(
              form.Editor().Encoding(), form.Editor().CodePage(), TextKindForFile(path));
          encode.push_back(double(part.nsecsElapsed()) / 1e6);
          part.restart();
          WriteFileAtomic(home.filePath("atomic.htm"), encoded.bytes);
          atomic.push_back(double(part.nsecsElapsed()) / 1e6);
        }
        // The saved file must still be the page in its encoding and line breaks, with the edits.
        const std::optional<DecodedText> saved = ReadTextFile(path);
        const bool sameKind = saved && saved->lineBreak == (crlf ? LineBreakStyle::CrLf : LineBreakStyle::Lf) &&
                              saved->text.contains(QStringLiteral("Grüße"));
        std::printf("%-13s %-5s %5d %10.0f %10.0f %7.2f   (%.0f, %.0f)%s\n", encoding.name, crlf ? "CRLF" : "LF",
                    mb, Median(save), Median(write), Median(save) / Median(write), Median(encode), Median(atomic),
                    sameKind ? "" : "  WRONG FILE");
        form.Editor().setModified(false);
      }
    }
  }
  return 0;
}
