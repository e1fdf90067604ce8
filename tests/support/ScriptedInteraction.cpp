/*
 * Plays a scripted user for tests. Each expect call appends a Step to a queue, and each
 * UserInteraction override takes the front step through take(), failing the test when the queue is
 * empty or the front step is of another kind. Messages, file requests and progress displays are
 * also logged so tests can inspect them afterwards. A progress step is used only when it is at the
 * front of the queue; without one, progress is still logged and the work runs to its end. Steps
 * still queued when the object is destroyed fail the test through verify().
 */
#include "support/ScriptedInteraction.h"

#include <cstring>

namespace tessaro::test {

// Any step still queued fails the test at teardown, even if the test never called verify() itself.
ScriptedInteraction::~ScriptedInteraction() {
  verify();
}

void ScriptedInteraction::verify() {
  // Each leftover step is one failure. dialogType is set only for modal steps, so it is streamed
  // only when it is not null.
  for (const Step& s : steps_)
    ADD_FAILURE() << "expected prompt never came: " << kindName(s.kind) << " " << s.text.toStdString()
                  << (s.dialogType ? s.dialogType : "");
  // Clearing the queue means a later call, such as the one in the destructor, reports nothing
  // twice.
  steps_.clear();
}

const char* ScriptedInteraction::kindName(Kind kind) {
  switch (kind) {
  case Kind::Message:
    return "message";
  case Kind::Input:
    return "input box";
  case Kind::OpenFile:
    return "open-file dialog";
  case Kind::OpenFiles:
    return "open-files dialog";
  case Kind::SaveFile:
    return "save-file dialog";
  case Kind::ProgramFile:
    return "program chooser";
  case Kind::Color:
    return "colour chooser";
  case Kind::Font:
    return "font chooser";
  case Kind::Modal:
    return "modal dialog";
  case Kind::Progress:
    return "progress display";
  }
  // Only reached if the value matches none of the enumerators.
  return "?";
}

// Order is strict. For example, after expectMessage then expectOpenFile, an open-file dialog shown
// first fails with "expected message … but got open-file dialog". On a mismatch nothing is popped,
// so verify() later reports that step again.
std::optional<ScriptedInteraction::Step> ScriptedInteraction::take(Kind kind, const QString& what) {
  if (steps_.empty()) {
    ADD_FAILURE() << "unexpected " << kindName(kind) << ": " << what.toStdString();
    return std::nullopt;
  }
  if (steps_.front().kind != kind) {
    ADD_FAILURE() << "expected " << kindName(steps_.front().kind) << " " << steps_.front().text.toStdString()
                  << " but got " << kindName(kind) << ": " << what.toStdString();
    return std::nullopt;
  }
  Step s = std::move(steps_.front());
  steps_.pop_front();
  return s;
}

ScriptedInteraction& ScriptedInteraction::expectMessage(const QString& text, Answer answer) {
  Step s{Kind::Message};
  s.text = text;
  s.answer = answer;
  steps_.push_back(s);
  return *this;
}
ScriptedInteraction& ScriptedInteraction::expectInput(const QString& prompt, std::optional<QString> answer) {
  Step s{Kind::Input};
  s.text = prompt;
  s.input = std::move(answer);
  steps_.push_back(s);
  return *this;
}
// A single answer is stored as a one-element list, which openFileName reads back with
// files.value(0).
ScriptedInteraction& ScriptedInteraction::expectOpenFile(QString answer) {
  Step s{Kind::OpenFile};
  s.files = QStringList{answer};
  steps_.push_back(s);
  return *this;
}
ScriptedInteraction& ScriptedInteraction::expectOpenFiles(QStringList answer) {
  Step s{Kind::OpenFiles};
  s.files = std::move(answer);
  steps_.push_back(s);
  return *this;
}
ScriptedInteraction& ScriptedInteraction::expectSaveFile(QString answer) {
  Step s{Kind::SaveFile};
  s.files = QStringList{answer};
  steps_.push_back(s);
  return *this;
}
ScriptedInteraction& ScriptedInteraction::expectProgramFile(QString answer) {
  Step s{Kind::ProgramFile};
  s.files = QStringList{answer};
  steps_.push_back(s);
  return *this;
}
ScriptedInteraction& ScriptedInteraction::expectColor(std::optional<QColor> answer) {
  Step s{Kind::Color};
  s.color = answer;
  steps_.push_back(s);
  return *this;
}
ScriptedInteraction& ScriptedInteraction::expectFont(std::optional<QFont> answer) {
  Step s{Kind::Font};
  s.font = answer;
  steps_.push_back(s);
  return *this;
}

// Attaches to the last queued step, whatever its kind, but only message() runs it. With an empty
// queue the call does nothing.
ScriptedInteraction& ScriptedInteraction::whileAsked(std::function<void()> meanwhile) {
  if (!steps_.empty()) steps_.back().meanwhile = std::move(meanwhile);
  return *this;
}

Answer ScriptedInteraction::message(const QString& text, const QString& caption, MsgIcon icon,
                                    MsgButtons buttons) {
  // Logged before matching, so an unexpected message still shows in messages().
  messages_.append({text, caption, icon, buttons});
  auto s = take(Kind::Message, text);
  // With no usable step, the answer is the declining one: No for a Yes/No box, Cancel otherwise.
  if (!s) return buttons == MsgButtons::YesNo ? Answer::No : Answer::Cancel;
  // Containment check, so an empty announced text matches any prompt.
  EXPECT_TRUE(text.contains(s->text))
      << "prompt \"" << text.toStdString() << "\" does not contain \"" << s->text.toStdString() << "\"";
  // Runs before the answer is returned, as while a real box waits open.
  if (s->meanwhile) s->meanwhile();
  return s->answer;
}

std::optional<QString> ScriptedInteraction::inputText(const QString& title, const QString& prompt,
                                                      const QString&) {
  // Title and prompt are joined only for the failure text. The announced text may match either of
  // them, and the initial value is ignored.
  auto s = take(Kind::Input, title + ": " + prompt);
  if (!s) return std::nullopt;
  EXPECT_TRUE(prompt.contains(s->text) || title.contains(s->text));
  return s->input;
}

QString ScriptedInteraction::openFileName(const FileRequest& request) {
  // Recorded before matching, so the request's details can be checked even when it was not
  // expected.
  fileRequests_.append(request);
  auto s = take(Kind::OpenFile, request.title);
  return s ? s->files.value(0) : QString();
}
QStringList ScriptedInteraction::openFileNames(const FileRequest& request) {
  fileRequests_.append(request);
  auto s = take(Kind::OpenFiles, request.title);
  return s ? s->files : QStringList();
}
QString ScriptedInteraction::saveFileName(const FileRequest& request) {
  fileRequests_.append(request);
  auto s = take(Kind::SaveFile, request.title);
  return s ? s->files.value(0) : QString();
}
QString ScriptedInteraction::programFile(const FileRequest& request) {
  fileRequests_.append(request);
  auto s = take(Kind::ProgramFile, request.title);
  return s ? s->files.value(0) : QString();
}
std::optional<QColor> ScriptedInteraction::chooseColor(const QColor&) {
  auto s = take(Kind::Color, {});
  return s ? s->color : std::nullopt;
}
std::optional<QFont> ScriptedInteraction::chooseFont(const QFont&) {
  auto s = take(Kind::Font, {});
  return s ? s->font : std::nullopt;
}

int ScriptedInteraction::runModal(QDialog& dialog) {
  // typeid on a reference to a polymorphic class gives the dynamic type, so a subclass of the
  // announced dialog does not match. The names are compared as strings with strcmp, not as
  // pointers.
  const char* type = typeid(dialog).name();
  auto s = take(Kind::Modal, QString::fromLatin1(type));
  if (!s) return QDialog::Rejected;
  if (std::strcmp(s->dialogType, type) != 0) {
    ADD_FAILURE() << "expected dialog " << s->dialogType << " but " << type << " was shown";
    return QDialog::Rejected;
  }
  // Set first, so a play function that never closes the dialog yields Rejected.
  dialog.setResult(QDialog::Rejected);
  s->play(dialog);
  return dialog.result();
}

} // namespace tessaro::test

namespace tessaro::test {

ScriptedInteraction& ScriptedInteraction::expectProgress(std::function<bool(qint64, qint64)> cancelAt) {
  Step s{Kind::Progress};
  s.cancelAt = std::move(cancelAt);
  steps_.push_back(s);
  return *this;
}

namespace {

// Looks up its entry by index on every update rather than holding a reference to it, so the lookup
// stays right when later beginProgress calls grow the list.
class ScriptedProgress : public ProgressDisplay {
public:
  ScriptedProgress(QList<ShownProgress>& log, std::function<bool(qint64, qint64)> cancelAt)
      : log_(log), index_(log.size() - 1), cancelAt_(std::move(cancelAt)) {}
  // Every report is recorded, even one after Cancel. With cancelAt = done >= 50, the reports
  // (10,100) → true and (50,100) → false set cancelled; a further (60,100) fails the test and
  // returns false.
  bool update(qint64 done, qint64 total) override {
    ShownProgress& shown = log_[index_];
    EXPECT_FALSE(shown.cancelled) << "work went on reporting after Cancel";
    shown.updates.append({done, total});
    if (shown.cancelled) return false;
    if (cancelAt_ && cancelAt_(done, total)) shown.cancelled = true;
    return !shown.cancelled;
  }

private:
  QList<ShownProgress>& log_;
  qsizetype index_;
  std::function<bool(qint64, qint64)> cancelAt_;
};

} // namespace

std::unique_ptr<ProgressDisplay> ScriptedInteraction::beginProgress(const QString& title,
                                                                    const QString& label) {
  // Logged before the constructor runs, which takes log.size() - 1 as the index of this entry.
  progress_.append({title, label, {}, false});
  std::function<bool(qint64, qint64)> cancelAt;
  // Bypasses take(), so progress that was not announced fails nothing. It then gets an empty
  // cancelAt, and update keeps returning true.
  if (!steps_.empty() && steps_.front().kind == Kind::Progress) {
    cancelAt = std::move(steps_.front().cancelAt);
    steps_.pop_front();
  }
  return std::make_unique<ScriptedProgress>(progress_, std::move(cancelAt));
}

} // namespace tessaro::test
