/*
 * Lets a test process drive the program through standard input and output when TESSARO_TEST_DRIVER
 * is set. The driver is owned by the form and replaces the form's user interaction with
 * DriverInteraction. It polls every 20 ms until start-up has finished, prints "ready", and only
 * then watches standard input. Each line runs one command that answers with an "@@ " line. Prompts
 * print their own line and block on the same shared LineReader, so an answer must be the next line
 * the test sends.
 */
#include "ui/app/TestDriver.h"

#include "engine/DesignDocument.h"
#include "ui/design/DesignCommands.h"
#include "ui/document/Document.h"
#include "ui/mainwindow/Recovery.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace tessaro {

namespace {

// Every protocol line goes out through here with the "@@ " prefix and is flushed at once, so the
// test never waits on a buffer.
void Emit(const QByteArray& line) {
  std::fwrite("@@ ", 1, 3, stdout);
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Base64 of the UTF-8 bytes keeps blanks and newlines of any text inside one space-separated word.
QByteArray B64(const QString& text) {
  return text.toUtf8().toBase64();
}

QString FromB64(const QByteArray& text) {
  return QString::fromUtf8(QByteArray::fromBase64(text));
}

// Standard input, a line at a time; also read while a prompt waits for its answer.
class LineReader {
public:
  // Returns the first complete line and removes it, newline included, from the buffer; a trailing
  // carriage return is dropped, so "ok\r\n" gives "ok". No value while the buffer holds no
  // newline.
  std::optional<QByteArray> TakeLine() {
    const qsizetype end = buffer_.indexOf('\n');
    if (end < 0) return std::nullopt;
    QByteArray line = buffer_.left(end);
    buffer_.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    return line;
  }
  // One read; false at the end of the input.
  bool ReadSome() {
    char chunk[4096];
    while (true) {
      const ssize_t n = ::read(0, chunk, sizeof chunk);
      // A read interrupted by a signal is retried; any other error counts as end of input.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        eof_ = true;
        return false;
      }
      buffer_.append(chunk, n);
      return true;
    }
  }
  // Blocks the whole event loop until a line arrives or the input ends; prompts need this because
  // they return their answer synchronously.
  std::optional<QByteArray> WaitForLine() {
    while (true) {
      if (std::optional<QByteArray> line = TakeLine()) return line;
      if (eof_ || !ReadSome()) return std::nullopt;
    }
  }
  bool AtEnd() const { return eof_; }

private:
  QByteArray buffer_;
  bool eof_ = false;
};

// One reader serves the command loop and the prompts, so bytes read while a prompt waits stay
// buffered for the next command.
LineReader& Input() {
  static LineReader reader;
  return reader;
}

class DriverInteraction : public UserInteraction {
public:
  Answer message(const QString& text, const QString&, MsgIcon, MsgButtons) override {
    Emit("prompt message " + B64(text));
    // End of input answers Cancel, as does any word not listed.
    const QByteArray answer = Input().WaitForLine().value_or("Cancel").trimmed();
    if (answer == "Ok") return Answer::Ok;
    if (answer == "Yes") return Answer::Yes;
    if (answer == "No") return Answer::No;
    return Answer::Cancel;
  }
  std::optional<QString> inputText(const QString&, const QString& prompt, const QString&) override {
    Emit("prompt input " + B64(prompt));
    const QByteArray answer = Input().WaitForLine().value_or("-").trimmed();
    if (answer == "-") return std::nullopt;
    return FromB64(answer);
  }
  QString openFileName(const FileRequest&) override { return File(); }
  QStringList openFileNames(const FileRequest&) override {
    const QString chosen = File();
    // Several files come as one line separated by tabs; an empty line means none were chosen.
    return chosen.isEmpty() ? QStringList() : chosen.split(QLatin1Char('\t'));
  }
  QString saveFileName(const FileRequest&) override { return File(); }
  QString programFile(const FileRequest&) override { return File(); }
  std::optional<QColor> chooseColor(const QColor&) override {
    Emit("prompt color");
    Input().WaitForLine();
    return std::nullopt;
  }
  std::optional<QFont> chooseFont(const QFont&) override {
    Emit("prompt font");
    Input().WaitForLine();
    return std::nullopt;
  }
  int runModal(QDialog& dialog) override {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->text();
    Emit("prompt modal " + dialog.objectName().toUtf8() + ' ' + B64(texts.join(QLatin1Char('\n'))));
    const QByteArray answer = Input().WaitForLine().value_or("reject").trimmed();
    // The result is reset first, so a clicked button that does not close the dialog leaves
    // Rejected as the returned value.
    dialog.setResult(QDialog::Rejected);
    if (answer == "accept") {
      dialog.accept();
    } else if (answer == "reject") {
      dialog.reject();
    } else if (auto* button = dialog.findChild<QAbstractButton*>(QString::fromUtf8(answer))) {
      button->click();
    } else {
      dialog.reject();
    }
    return dialog.result();
  }
  // Long work runs to its end unwatched.
  std::unique_ptr<ProgressDisplay> beginProgress(const QString&, const QString&) override {
    struct Silent : ProgressDisplay {
      bool update(qint64, qint64) override { return true; }
    };
    return std::make_unique<Silent>();
  }

private:
  QString File() {
    Emit("prompt file");
    return QString::fromUtf8(Input().WaitForLine().value_or(QByteArray()).trimmed());
  }
};

class TestDriver : public QObject {
public:
  explicit TestDriver(TMainForm& form) : QObject(&form), form_(form) {
    form.SetUserInteraction(std::make_unique<DriverInteraction>());
    auto* ready = new QTimer(this);
    ready->setInterval(20);
    connect(ready, &QTimer::timeout, this, [this, ready] {
      // No command is read before start-up has finished, so the first thing the test sees is
      // "ready".
      if (!form_.StartUpFinished()) return;
      ready->stop();
      Emit("ready");
      notifier_ = new QSocketNotifier(0, QSocketNotifier::Read, this);
      connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadCommands(); });
    });
    ready->start();
  }

private:
  void ReadCommands() {
    // The notifier stays off while commands run, since a command or prompt may itself read
    // standard input or run the event loop; otherwise the notifier could fire again inside it.
    notifier_->setEnabled(false);
    if (!Input().ReadSome()) {
      // The test has gone: nothing more will come.
      QCoreApplication::quit();
      return;
    }
    // Every complete line read so far runs in order; an unfinished last line waits in the buffer
    // for the next read.
    while (std::optional<QByteArray> line = Input().TakeLine())
      Run(*line);
    notifier_->setEnabled(true);
  }

  QWidget* KeyTarget() {
    if (form_.ActivePage() == 0) return &form_.Editor();
    QWidget* view = form_.Browser().view();
    // Keys go to the view's focus proxy when it has one, else to the view itself.
    return view->focusProxy() ? view->focusProxy() : view;
  }

  void Type(const QString& text) {
    QWidget* target = KeyTarget();
    form_.activateWindow();
    target->setFocus();
    for (const QChar c : text) {
      // Printable ASCII maps to its upper-case key code, e.g. 'a' gives Qt::Key_A (0x41) with text
      // "a"; newline becomes Return with text "\r"; other characters go as Key_unknown carrying
      // only their text.
      int key = Qt::Key_unknown;
      if (c == QLatin1Char('\n'))
        key = Qt::Key_Return;
      else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        key = c.toUpper().unicode();
      const QString keyText = c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
      QCoreApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText);
      QCoreApplication::sendEvent(target, &release);
    }
    QCoreApplication::processEvents();
  }

  static void Wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    // Events keep being handled while waiting, in slices of at most 20 ms, so timers and repaints
    // go on.
    while (timer.elapsed() < ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  void Run(const QByteArray& line) {
    const QList<QByteArray> words = line.split(' ');
    const QByteArray command = words.value(0);
    const QByteArray argument = words.value(1);
    if (command == "state") {
      QJsonObject state;
      state["file"] = form_.Doc().FileName();
      state["modified"] = form_.Editor().isModified();
      state["page"] = form_.ActivePage();
      state["design"] = form_.DesignModeOn();
      state["text"] = QString::fromLatin1(form_.Editor().Utf8Bytes().toBase64());
      state["recovery"] = form_.AutoRecovery().FilePath();
      Emit("state " + QJsonDocument(state).toJson(QJsonDocument::Compact));
    } else if (command == "type") {
      Type(FromB64(argument));
      Emit("done type");
    } else if (command == "caret") {
      form_.Editor().setCursorPosition(argument.toInt(), words.value(2).toInt());
      Emit("done caret");
    } else if (command == "action") {
      QAction* action = form_.Commands().Action(QString::fromUtf8(argument));
      if (action) action->trigger();
      Emit(QByteArray("done action ") + (action ? "1" : "0"));
    } else if (command == "page") {
      const bool switched = form_.SwitchToPage(argument.toInt());
      Emit(QByteArray("done page ") + (switched ? "1" : "0"));
    } else if (command == "select") {
      // The first place the page shows the text, selected in the design view.
      const bool selected = form_.Design().SelectText(FromB64(argument));
      Emit(QByteArray("done select ") + (selected ? "1" : "0"));
    } else if (command == "designtext") {
      const std::optional<QString> text = form_.DesignCmds().CurrentDesignText();
      Emit("designtext " + (text ? B64(*text) : QByteArray("-")));
    } else if (command == "flush") {
      form_.AutoRecovery().Flush();
      form_.AutoRecovery().WaitIdle();
      Emit("done flush");
    } else if (command == "close") {
      const bool closed = form_.close();
      Emit(QByteArray("done close ") + (closed ? "1" : "0"));
    } else if (command == "loaded") {
      // The page shown on the browser page has finished loading.
      QElapsedTimer timer;
      timer.start();
      bool loaded = false;
      // Polls for up to 30 seconds until the browser holds a document in ready state 4.
      while (!(loaded = form_.Browser().HasDocument() && form_.Browser().ReadyState() == 4) &&
             timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      Emit(QByteArray("done loaded ") + (loaded ? "1" : "0"));
    } else if (command == "wait") {
      Wait(argument.toInt());
      Emit("done wait");
    } else {
      Emit("unknown " + command);
    }
  }

  TMainForm& form_;
  QSocketNotifier* notifier_ = nullptr;
};

} // namespace

void InstallTestDriver(TMainForm& form) {
  if (qEnvironmentVariableIsEmpty("TESSARO_TEST_DRIVER")) return;
  new TestDriver(form);
}

} // namespace tessaro
