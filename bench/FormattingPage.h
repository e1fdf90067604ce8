#pragma once
// The generated 2 MB page the formatting figures work on: its body is one span around an outer
// table holding nested tables, with a wide row to merge. Selections are large on purpose.
#include "core/formatting/SourceFormatting.h"

#include <QString>

namespace tessaro::bench {

struct Page {
  QString text;
  int deepCaret = 0; // inside the outer table's cell, behind all nested tables
  int spanCaret = 0; // just inside the span around the whole body
  Selection body;    // every line of the body
  Selection wideRow; // the cells of the wide row, first "<td" through last "</td>"
  Selection oneCell; // a cell with a column span
};

inline const Page& ThePage() {
  static const Page page = [] {
    Page p;
    QString& s = p.text;
    s.reserve(2'200'000);
    s += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Bench</title>\r\n</head>\r\n<body>\r\n";
    s += "<span class=\"outer\">";
    p.spanCaret = int(s.size());
    s += "\r\n<table id=\"outer\"><tr><td>\r\n";
    const int bodyStart = int(s.size());
    s += "<table><tr>";
    const int wideStart = int(s.size());
    for (int i = 0; i < 25000; ++i)
      s += QStringLiteral("<td class=\"c\">cell %1 <b>x</b></td>\r\n").arg(i);
    p.wideRow = {wideStart, int(s.size()) - wideStart - 2};
    s += "</tr></table>\r\n";
    int i = 0;
    while (s.size() < 2'000'000) {
      s += QStringLiteral("<p style=\"margin-left:50px\">Absatz %1 mit <b>fett</b>, <i>kursiv</i> und "
                          "<span style=\"color:red\">rot  markiertem</span> Text.</p>\r\n")
               .arg(i);
      s += QStringLiteral("<table border=\"1\"><tr><td colspan=\"2\">%1</td><td>a<table><tr><td>inner "
                          "<u>%1</u></td><td><table><tr><td>deep</td></tr></table></td></tr></table></td>"
                          "</tr>\r\n<tr><td>b</td><td>c</td><td>d</td></tr></table>\r\n")
               .arg(i);
      ++i;
    }
    p.oneCell = {int(s.indexOf("<td colspan=\"2\">", bodyStart)), 0};
    p.oneCell.length = int(s.indexOf("</td>", p.oneCell.start)) + 5 - p.oneCell.start;
    p.deepCaret = int(s.size());
    s += "last words\r\n";
    p.body = {bodyStart, int(s.size()) - bodyStart};
    s += "</td></tr></table>\r\n</span>\r\n</body>\r\n</html>\r\n";
    return p;
  }();
  return page;
}

} // namespace tessaro::bench
