/*
 * Holds the four slots in memory, fills them through add, and converts them to and from the list
 * file's text and bytes. fromText and toText share one eight-line layout, and ValueOrBlank and
 * ValueOrEmpty undo each other, so an empty slot written and read back is empty again.
 */
#include "core/document/RecentFiles.h"

#include "core/document/ShortTextCheck.h"
#include "core/document/TextFile.h"

#include <QFileInfo>
#include <QStringList>

namespace tessaro {

namespace {

// A line of only blanks reads as empty; any other line is kept untrimmed.
QString ValueOrEmpty(const QString& line) {
  return line.trimmed().isEmpty() ? QString() : line;
}

QString ValueOrBlank(const QString& value) {
  QString line = value;
  // A line break inside a value would shift every later line of the file.
  line.remove(QLatin1Char('\r'));
  line.remove(QLatin1Char('\n'));
  // An empty value becomes one blank, which ValueOrEmpty reads back as empty.
  return line.trimmed().isEmpty() ? QStringLiteral(" ") : line;
}

} // namespace

bool RecentFiles::add(const QString& fullPath) {
  if (fullPath.trimmed().isEmpty()) return false;
  for (const RecentFile& entry : slots_)
    if (entry.fullPath.compare(fullPath, Qt::CaseInsensitive) == 0) return false;

  // A path without a file-name part (a folder) is shown whole rather than as an empty slot.
  QString displayName = QFileInfo(fullPath).fileName();
  if (displayName.trimmed().isEmpty()) displayName = fullPath;
  const RecentFile entry{displayName, fullPath};
  // Highest empty slot first: with slots 0 and 1 empty, the new entry lands in slot 1.
  for (int i = SlotCount - 1; i >= 0; --i) {
    if (slots_[i].isEmpty()) {
      slots_[i] = entry;
      return true;
    }
  }
  // Reached only with all four slots full: slot 3's entry is lost, 2 moves to 3, 1 to 2, 0 to 1.
  for (int i = SlotCount - 1; i > 0; --i)
    slots_[i] = slots_[i - 1];
  slots_[0] = entry;
  return true;
}

void RecentFiles::clear() {
  slots_ = {};
}

RecentFile RecentFiles::slot(int index) const {
  if (index < 0 || index >= SlotCount) return {};
  return slots_[index];
}

bool RecentFiles::isEmpty() const {
  for (const RecentFile& entry : slots_)
    if (!entry.isEmpty()) return false;
  return true;
}

RecentFiles RecentFiles::fromText(const QString& text) {
  QString normalized = text;
  // CR LF first, then lone CRs, so "a\r\nb" gives two lines, not three.
  normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = normalized.split(QLatin1Char('\n'));
  RecentFiles list;
  for (int i = 0; i < SlotCount; ++i)
    list.slots_[i] = {ValueOrEmpty(lines.value(i)), ValueOrEmpty(lines.value(SlotCount + i))};
  return list;
}

QString RecentFiles::toText() const {
  QString text;
  for (const RecentFile& entry : slots_)
    text += ValueOrBlank(entry.displayName) + QLatin1String("\r\n");
  for (const RecentFile& entry : slots_)
    text += ValueOrBlank(entry.fullPath) + QLatin1String("\r\n");
  return text;
}

QByteArray RecentFiles::toFileBytes() const {
  const QString text = toText();
  const QByteArray ansi = EncodeAnsi(text);
  // If the ANSI bytes decode back to the same text, every character fit the code page.
  if (DecodeAnsi(ansi) == text) return ansi;
  return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

bool RecentFiles::Understood(const QByteArray& bytes) {
  const QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : DecodeAnsi(bytes);
  // Up to 16 line breaks, twice the 8 that toText writes.
  return IsShortPlainText(text, 4 * SlotCount);
}

RecentFiles RecentFiles::fromFileBytes(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return fromText(QString::fromUtf8(bytes.mid(3)));
  return fromText(DecodeAnsi(bytes));
}

} // namespace tessaro
