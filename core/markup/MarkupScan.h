#pragma once
// Position searches and small normalisations on markup text. Positions are 1-based character
// positions; 0 means not found, -1 not searched or out of range. Case folding covers A-Z only.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tessaro {

int FindTextPos(const QString& text, const QString& pattern, int startPos, int limit, bool wholeWord,
                bool caseSensitive);
int FindNoCase(const QString& pattern, const QString& text, int startPos);
QString CollapseWhitespace(const QString& s);
QString CollapseWhitespace(QStringView s); // the same on a part of a text, without copying it first
QString ExtractFirstTag(const QString& s);
QString ExtractDoctype(const QString& s);
// The same on UTF-8 text (a file as read), without decoding the whole text.
QString ExtractDoctypeUtf8(QByteArrayView utf8);
QString StripLeadingTags(QString s);
QString StripTrailingTags(QString s);
// The pure halves of the routines that read the editor or the browser.
bool IsFramesetText(const QString& sourceText);
bool HasPageExtension(const QString& name);
bool IsRemoteUrl(const QString& locationUrl);
// Line (1-based) the source view scrolls to for a character on line charLine (1-based).
int ScrollTargetLine(int charLine, int lineCount, bool exactLine);

} // namespace tessaro
