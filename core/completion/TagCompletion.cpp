/*
 * Holds the fixed table of shown completion items, each paired with the markup it inserts. The
 * table is built once on first use and shared by every lookup. Listing, filtering and insert
 * lookup all walk that one table in order, so the indexes from MatchingCompletionEntries line up
 * with TagCompletionItems and TagCompletionInserts. CompletionWordStart finds where the typed word
 * begins in the caret's line, so that word can be passed to the filter.
 */
#include "core/completion/TagCompletion.h"

#include "core/texttools/AsciiText.h"

namespace tessaro {

namespace {

// Joined into the link, area and form entries by adjacent string-literal concatenation, and
// undefined again right after BuildEntries.
#define PLACEHOLDER_URL "https://www.example.com/"

// Each row is {shown, insert}; "$ret" in the script and ul inserts is stored literally, since this
// table does not expand it.
QList<TagCompletionEntry> BuildEntries() {
  // clang-format off
  const char* const table[][2] = {
    {"<a href", "<a href=\"" PLACEHOLDER_URL "\" target=\"_blank\">Link</a>"},
    {"<adress>", "<address></address>"},
    {"<area>", "<area shape=\"rect\" coords=\"0,0,0,0\" href=\"" PLACEHOLDER_URL "\" alt=\"caption\" title=\"comment\" />"},
    {"<b>", "<b></b>"},
    {"<bgsound>", "<bgsound src=\"background.mid\" loop=\"infinite\">Microsoft (use embed for Netscape)"},
    {"<blockquote>", "<blockquote></blockquote>"},
    {"<body>", "<body background=\"background.jpg\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#FF9966\" vlink=\"#FF9900\" alink=\"#800080\"></body>"},
    {"<br>", "<br />"},
    {"<button>", "<button type=\"button\" name=\"Name\" value=\"Wert\" onclick=\"MyScript\"></button>"},
    {"<div>", "<div style=\"text-align:left; padding:20px; border:thin solid red; margin:25px\"></div>"},
    {"<embed>", "<embed src=\"background.mid\" autostart=\"true\" loop=\"true\" hidden=\"true\" height=\"0\" width=\"0\">"},
    {"<form>", "<form action=\"" PLACEHOLDER_URL "\" method=\"get\"></form>"},
    {"<font>", "<font face=\"Arial,Verdana\" size=\"7\" color=\"#FF0000\"></font>"},
    {"<frame>", "<frame src=\"mypage.htm\" name=\"left\">"},
    {"<frameset>", "<frameset rows=\"100,*,60\">"},
    {"<h1>", "<h1></h1>"},
    {"<head>", "<head></head>"},
    {"<hr>", "<hr id=\"0\" />"},
    {"<html>", "<html></html>"},
    {"<iframe>", "<iframe src=\"mypage.html\" width=\"90%\" height=\"400\" name=\"inline page\"></iframe>"},
    {"<img >", "<img src=\"mypic.jpg\" width=\"320\" height=\"400\" border=\"0\" alt=\"comment /\">"},
    {"<input>", "<input name=\"name\" type=\"text\" size=\"30\" maxlength=\"30\" />"},
    {"<li>", "<li></li>"},
    {"<map>", "<map name=\"MyMap\"></map>"},
    {"<meta>", "<meta name=\"keywords\" lang=\"de\" content=\"Ferien,Sonne,Spanien\" />"},
    {"<nobr>", "<nobr></nobr>"},
    {"<noframes>", "<noframes></noframes>"},
    {"<noscript>", "<noscript></noscript>"},
    {"<ol>", "<ol type=\"1\" start=\"1\"></ol>"},
    {"<p>", "<p></p>"},
    {"<pre>", "<pre width=\"50\"></pre>"},
    {"<script>", "<script type=\"text/javascript\">$ret ...$ret</script>"},
    {"<select>", "<select name=\"top5\" size=\"3\"><option></option></select>"},
    {"<span>", "<span class=\"MyStyle\"></span>"},
    {"<strike>", "<strike></strike>"},
    {"<strong>", "<strong></strong>"},
    {"<style>", "<style type=\"text/css\"></style>"},
    {"<sub>", "<sub></sub>"},
    {"<sup>", "<sup></sup>"},
    {"<table>", "<table border=\"1\" bgcolor=\"#FFFF00\" cellspacing=\"0\" cellpadding=\"0\" width=\"90%\" height=\"200\"></table>"},
    {"<tr>", "<tr><td align=\"left\" valign=\"top\" height=\"75\" style=\"background-image:url(background.jpg)\"></td></tr>"},
    {"<td>", "<td align=\"left\" valign=\"top\" height=\"75\" style=\"background-image:url(background.jpg)\"></td>"},
    {"<textarea>", "<textarea cols=\"1\" rows=\"5\" name=\"ThisName\"></textarea>"},
    {"<head>", "<head></head>"},
    {"<title>", "<title></title>"},
    {"<u>", "<u></u>"},
    {"<ul>", "<ul type=\"circle/disc/square\">$ret<li></li>$ret</ul>"},
    {"<!doctype>", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"},
  };
  // clang-format on
  QList<TagCompletionEntry> entries;
  // Rows are appended in table order with duplicates kept, and every index and list below depends
  // on that order.
  for (const auto& row : table)
    entries.append({QString::fromUtf8(row[0]), QString::fromUtf8(row[1])});
  return entries;
}

#undef PLACEHOLDER_URL

// Prefix test comparing each UTF-16 unit through ascii::Lower. An empty typed string matches every
// item; typed text longer than the item never matches.
bool StartsWithNoCase(const QString& item, const QString& typed) {
  if (typed.size() > item.size()) return false;
  for (qsizetype i = 0; i < typed.size(); ++i)
    if (ascii::Lower(item[i].unicode()) != ascii::Lower(typed[i].unicode())) return false;
  return true;
}

} // namespace

const QList<TagCompletionEntry>& TagCompletionEntries() {
  // Function-local static: initialised once on the first call (thread-safe since C++11), and the
  // returned reference stays valid for the rest of the program.
  static const QList<TagCompletionEntry> entries = BuildEntries();
  return entries;
}

QStringList TagCompletionItems() {
  QStringList r;
  for (const auto& e : TagCompletionEntries())
    r.append(e.shown);
  return r;
}

QStringList TagCompletionInserts() {
  QStringList r;
  for (const auto& e : TagCompletionEntries())
    r.append(e.insert);
  return r;
}

// Example: "<T" in any case gives the indexes of "<table>", "<tr>", "<td>", "<textarea>" and
// "<title>", in that order; an empty string gives every entry.
QList<int> MatchingCompletionEntries(const QString& typed) {
  QList<int> r;
  const auto& entries = TagCompletionEntries();
  for (int i = 0; i < entries.size(); ++i)
    if (StartsWithNoCase(entries[i].shown, typed)) r.append(i);
  return r;
}

QStringList FilterCompletionItems(const QString& typed) {
  QStringList r;
  for (int i : MatchingCompletionEntries(typed))
    r.append(TagCompletionEntries()[i].shown);
  return r;
}

// Exact, case-sensitive comparison of the whole shown text; the first match wins.
QString CompletionInsertFor(const QString& shownItem) {
  for (const auto& e : TagCompletionEntries())
    if (e.shown == shownItem) return e.insert;
  return {};
}

int CompletionWordStart(const QString& line, int caretIndex) {
  // The caret is clamped into 0..line size, so a caret past the end scans from the line's end and
  // a negative one gives 0.
  int i = std::clamp(caretIndex, 0, int(line.size()));
  // Moves left until the character before i ends a token. Example: line "x(<ta" with caret 5 stops
  // at i = 2, just after "(", so the word is "<ta".
  while (i > 0) {
    const QChar c = line[i - 1];
    if (c == u'\t' || kCompletionEndOfTokenChars.contains(c)) break;
    --i;
  }
  return i;
}

} // namespace tessaro
