#include "core/actions/MenuText.h"

#include <QRegularExpression>
#include <QSet>

#include <QHash>
#include <algorithm>
#include <functional>

namespace tessaro {

CaptionParts SplitCaptionShortcut(const QString& text) {
  static const QRegularExpression withKey(QStringLiteral("^(.*\\S)\\s{2,}(?:STRG|CTRL|Strg|Ctrl)\\+(\\S+)\\s*$"));
  const QRegularExpressionMatch m = withKey.match(text);
  if (m.hasMatch()) return {m.captured(1), QStringLiteral("Ctrl+") + m.captured(2).toUpper()};
  QString caption = text;
  while (!caption.isEmpty() && caption.back().isSpace())
    caption.chop(1);
  return {caption, {}};
}

QString PlainCaption(const QString& menuText) {
  const QString text = menuText.section(QLatin1Char('\t'), 0, 0);
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        plain += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    plain += text[i];
  }
  return plain;
}

namespace {

QString WithMarkerAt(const QString& caption, qsizetype at) {
  QString out;
  out.reserve(caption.size() + 2);
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (i == at) out += QLatin1Char('&');
    out += caption[i];
    if (caption[i] == QLatin1Char('&')) out += QLatin1Char('&');
  }
  return out;
}

bool Usable(QChar c) {
  return c.isLetterOrNumber();
}

} // namespace

QStringList AssignMnemonics(const QStringList& captions, const QList<QChar>& preferred) {
  const int n = int(captions.size());
  // Each caption's candidate keys, best first: the preferred one, the first letters of its words,
  // its other letters and digits.
  QList<QList<QChar>> candidates(n);
  QList<bool> locked(n, false);
  for (int i = 0; i < n; ++i) {
    const QString& caption = captions[i];
    QList<QChar>& list = candidates[i];
    const auto add = [&list](QChar c) {
      if (Usable(c) && !list.contains(c.toLower())) list << c.toLower();
    };
    const QChar want = i < preferred.size() ? preferred[i] : QChar();
    if (!want.isNull() && caption.contains(want, Qt::CaseInsensitive)) {
      add(want);
      locked[i] = true;
    }
    for (qsizetype k = 0; k < caption.size(); ++k)
      if (k == 0 || !Usable(caption[k - 1])) add(caption[k]);
    for (QChar c : caption)
      add(c);
  }
  // A largest matching of captions to keys (augmenting paths): a caption takes its best free key,
  // or one whose owner can move to another of its own. A preferred key, once given, stays.
  QHash<QChar, int> owner;
  QList<QChar> key(n);
  std::function<bool(int, QSet<QChar>&)> place = [&](int i, QSet<QChar>& seen) {
    // A free key of its own before moving another caption.
    for (QChar c : candidates[i]) {
      if (owner.contains(c)) continue;
      owner.insert(c, i);
      key[i] = c;
      return true;
    }
    for (QChar c : candidates[i]) {
      if (seen.contains(c)) continue;
      seen.insert(c);
      const auto it = owner.constFind(c);
      if (it == owner.constEnd()) {
        owner.insert(c, i);
        key[i] = c;
        return true;
      }
      const int other = it.value();
      if (locked[other] && key[other] == candidates[other].value(0)) continue;
      if (place(other, seen)) {
        owner.insert(c, i);
        key[i] = c;
        return true;
      }
    }
    return false;
  };
  QList<int> order;
  for (int i = 0; i < n; ++i)
    order << i;
  // Preferences first, then the captions with the fewest candidates.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (locked[a] != locked[b]) return locked[a];
    return candidates[a].size() < candidates[b].size();
  });
  for (int i : order) {
    if (locked[i]) {
      const QChar want = candidates[i].value(0);
      if (!owner.contains(want)) {
        owner.insert(want, i);
        key[i] = want;
        continue;
      }
      locked[i] = false; // two captions prefer the same key: the later one takes another
    }
    QSet<QChar> seen;
    place(i, seen);
  }
  QStringList out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    const QString& caption = captions[i];
    qsizetype at = -1;
    if (!key[i].isNull()) {
      for (qsizetype k = 0; k < caption.size() && at < 0; ++k)
        if (caption[k].toLower() == key[i] && (k == 0 || !Usable(caption[k - 1]))) at = k;
      for (qsizetype k = 0; k < caption.size() && at < 0; ++k)
        if (caption[k].toLower() == key[i]) at = k;
    }
    out << WithMarkerAt(caption, at);
  }
  return out;
}

} // namespace tessaro
