#include "core/design/SourceMap.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstring>
#include <gumbo.h>

namespace tessaro {

// ---------------------------------------------------------------------------------------------
// The parser's memory: one arena, freed whole with the map. The parser frees nothing on its own
// then, and a deeply nested page is no recursion on the way out.

struct SourceMap::Arena {
  std::vector<std::unique_ptr<char[]>> blocks;
  char* next = nullptr;
  size_t left = 0;

  void* Allocate(size_t size) {
    size = (size + 15) & ~size_t(15);
    if (size > left) {
      const size_t block = std::max<size_t>(size, 1 << 20);
      blocks.emplace_back(new char[block]);
      next = blocks.back().get();
      left = block;
    }
    void* p = next;
    next += size;
    left -= size;
    return p;
  }
  static void* Alloc(void* self, size_t size) { return static_cast<Arena*>(self)->Allocate(size); }
  static void Free(void*, void*) {}
};

struct SourceMap::Node {
  enum Kind : unsigned char { Document, Element, Text, Comment };
  Kind kind = Document;
  bool irregular = false;   // the children's bytes do not follow each other in the source
  bool hasStartTag = false; // a start tag is written in the source
  bool tagEditable = false; // ... and it is the element's own (not a clone's, not an end tag's)
  bool rawText = false;     // an element whose text is written as it is (script, style …)
  int parent = -1;
  int rank = 0;       // place among the parent's children
  int begin = 0;      // the node's bytes in the source: [begin, end)
  int end = 0;
  int tagEnd = 0;     // end of the start tag; begin for an implied one
  int contentEnd = 0; // where the end tag starts (end without one)
  QByteArray name;    // element name, lower case
  QByteArray decoded; // a text's characters where they are not the parser's (see Build)
  bool ownDecoded = false;
  const GumboNode* g = nullptr;
  std::vector<int> children;
};

namespace {

bool IsRawTextElement(const QByteArray& name) {
  static const char* const names[] = {"script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

QByteArray ElementName(const GumboNode* g) {
  const GumboElement& e = g->v.element;
  QByteArray name;
  if (e.tag != GUMBO_TAG_UNKNOWN) {
    name = gumbo_normalized_tagname(e.tag);
  } else {
    GumboStringPiece piece = e.original_tag;
    gumbo_tag_from_original_text(&piece);
    name = QByteArray(piece.data, int(piece.length));
  }
  return name.toLower();
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// UTF-16 units of UTF-8 bytes [from, to).
int Utf16Count(const char* data, int from, int to) {
  int n = 0;
  for (int i = from; i < to; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;
  }
  return n;
}

// The byte offset in UTF-8 text after the first units UTF-16 units.
int Utf8OffsetOfUnits(const QByteArray& text, int units) {
  int i = 0;
  while (i < text.size() && units > 0) {
    const auto b = static_cast<unsigned char>(text[i]);
    units -= b >= 0xF0 ? 2 : 1;
    i += Utf8Length(b);
  }
  return std::min<int>(i, text.size());
}

QByteArray WithEol(QByteArray text, const QByteArray& eol) {
  if (eol == "\n" || !text.contains('\n')) return text;
  text.replace("\r\n", "\n");
  return text.replace("\n", eol);
}

QByteArray EscapeText(const QByteArray& text, bool raw) {
  if (raw) return text;
  QByteArray out;
  out.reserve(text.size() + 16);
  for (int i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      out += "&nbsp;";
      ++i;
    } else out += c;
  }
  return out;
}

QByteArray EscapeAttribute(const QByteArray& value, char quote) {
  QByteArray out;
  for (int i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '&') out += "&amp;";
    else if (c == '"' && quote == '"') out += "&quot;";
    else if (c == '\'' && quote == '\'') out += "&#39;";
    else if (c == '\xC2' && i + 1 < value.size() && value[i + 1] == '\xA0') {
      out += "&nbsp;";
      ++i;
    } else out += c;
  }
  return out;
}

// A value written the way the value it replaces was: in the same quotes, or bare where it can be.
QByteArray QuotedValue(const QByteArray& value, char was) {
  if (was != '"' && was != '\'') {
    bool bare = !value.isEmpty();
    for (char c : value)
      if (strchr(" \t\n\r\f\"'=<>`&", c) || c == '\xC2') bare = false;
    if (bare) return value;
    was = '"';
  }
  return was + EscapeAttribute(value, was) + was;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Where each character of a text run's source ends up in its text: pairs of (source byte, text
// byte) at every step between characters, character references and line breaks.
struct Alignment {
  std::vector<std::pair<int, int>> steps; // (raw, decoded), starting at (0, 0)
  bool ok = false;

  // The last step at or before the decoded offset d.
  std::pair<int, int> AtOrBefore(int d) const {
    auto it = std::upper_bound(steps.begin(), steps.end(), d,
                               [](int v, const std::pair<int, int>& s) { return v < s.second; });
    return it == steps.begin() ? steps.front() : *(it - 1);
  }
  // The first step at or after the decoded offset d.
  std::pair<int, int> AtOrAfter(int d) const {
    auto it = std::lower_bound(steps.begin(), steps.end(), d,
                               [](const std::pair<int, int>& s, int v) { return s.second < v; });
    return it == steps.end() ? steps.back() : *it;
  }
  // The last step at or before the raw offset r.
  std::pair<int, int> AtOrBeforeRaw(int r) const {
    auto it = std::upper_bound(steps.begin(), steps.end(), r,
                               [](int v, const std::pair<int, int>& s) { return v < s.first; });
    return it == steps.begin() ? steps.front() : *(it - 1);
  }
};

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// With stopAtEnd the walk ends where the text ends; the parser's run can go on over end tags that
// follow the text (they add no node), and consumed tells how much of the run is text.
Alignment Align(const char* raw, int rawLength, const QByteArray& dec, bool stopAtEnd = false,
                int* consumed = nullptr) {
  Alignment a;
  if (!stopAtEnd) a.steps.reserve(size_t(rawLength) + 1);
  a.steps.emplace_back(0, 0);
  int i = 0, j = 0;
  const int n = dec.size();
  while (i < rawLength) {
    if (stopAtEnd && j == n) break;
    const char c = raw[i];
    if (c == '\r') {
      if (j >= n || dec[j] != '\n') return a;
      i += (i + 1 < rawLength && raw[i + 1] == '\n') ? 2 : 1;
      ++j;
    } else if (c == '&') {
      // A reference, unless the text holds the same characters (an unknown name, a bare "&").
      int k = i + 1;
      if (k < rawLength && raw[k] == '#') ++k;
      while (k < rawLength && IsNameChar(raw[k])) ++k;
      const bool semicolon = k < rawLength && raw[k] == ';';
      if (semicolon) ++k;
      const int length = k - i;
      const bool literal = length > 1 && j + length <= n && memcmp(raw + i, dec.constData() + j, size_t(length)) == 0 &&
                           !(length == 5 && memcmp(raw + i, "&amp;", 5) == 0);
      if (length == 1 || literal) {
        if (j >= n || dec[j] != '&') return a;
        // A bare "&", or the first of characters the text holds as they are.
        ++i;
        ++j;
      } else {
        if (j >= n) return a;
        i = k;
        j += Utf8Length(static_cast<unsigned char>(dec[j]));
      }
    } else {
      const int len = Utf8Length(static_cast<unsigned char>(c));
      if (i + len > rawLength || j + len > n || memcmp(raw + i, dec.constData() + j, size_t(len)) != 0) return a;
      i += len;
      j += len;
    }
    if (!stopAtEnd) a.steps.emplace_back(i, j);
  }
  if (consumed) *consumed = i;
  a.ok = j == n;
  return a;
}

QByteArray DecodedText(const SourceMap::Node& node) {
  if (node.ownDecoded) return node.decoded;
  return node.g ? QByteArray(node.g->v.text.text) : QByteArray();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building

SourceMap::SourceMap(const QString& source) : text_(source), src_(source.toUtf8()), arena_(new Arena) {
  Build();
  signature_ = MakeSignature();
  signatureHash_ = ShapeHash(signature_);
}

quint32 SourceMap::ShapeHash(QStringView shape) {
  quint32 hash = 0x811C9DC5u;
  for (const QChar c : shape) {
    hash ^= c.unicode();
    hash *= 0x01000193u;
  }
  return hash;
}

SourceMap::~SourceMap() = default;

void SourceMap::Build() {
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &Arena::Alloc;
  options.deallocator = &Arena::Free;
  options.userdata = arena_.get();
  options.max_errors = 0;
  const GumboOutput* output = gumbo_parse_with_options(&options, src_.constData(), size_t(src_.size()));

  nodes_.clear();
  nodes_.emplace_back();
  Node& doc = nodes_.front();
  doc.kind = Node::Document;
  doc.g = output->document;
  doc.begin = 0;
  doc.end = doc.contentEnd = int(src_.size());

  // Document order, without recursion: a stack of (parser node, parent index).
  std::vector<std::pair<const GumboNode*, int>> stack;
  auto pushChildren = [&stack](const GumboVector& children, int parent) {
    for (unsigned i = children.length; i-- > 0;)
      stack.emplace_back(static_cast<const GumboNode*>(children.data[i]), parent);
  };
  pushChildren(output->document->v.document.children, 0);
  const int size = int(src_.size());
  while (!stack.empty()) {
    const auto [g, parent] = stack.back();
    stack.pop_back();
    const int index = int(nodes_.size());
    nodes_.emplace_back();
    Node& node = nodes_.back();
    node.g = g;
    node.parent = parent;
    node.rank = int(nodes_[size_t(parent)].children.size());
    nodes_[size_t(parent)].children.push_back(index);
    if (g->type == GUMBO_NODE_ELEMENT || g->type == GUMBO_NODE_TEMPLATE) {
      const GumboElement& e = g->v.element;
      node.kind = Node::Element;
      node.name = ElementName(g);
      node.rawText = IsRawTextElement(node.name);
      node.begin = std::min<int>(int(e.start_pos.offset), size);
      node.hasStartTag = e.original_tag.length > 0;
      node.tagEnd = node.hasStartTag ? node.begin + int(e.original_tag.length) : node.begin;
      constexpr int kBorrowedTag = GUMBO_INSERTION_CONVERTED_FROM_END_TAG | GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT |
                                   GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_FROM_ISINDEX;
      node.tagEditable = node.hasStartTag && !(g->parse_flags & kBorrowedTag);
      node.end = node.tagEnd;
      node.contentEnd = -1;
      if (!(g->parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG) && e.original_end_tag.length > 0) {
        node.contentEnd = int(e.end_pos.offset);
        node.end = std::max<int>(node.end, node.contentEnd + int(e.original_end_tag.length));
      }
      // A template's content is no part of the page's tree.
      if (g->type == GUMBO_NODE_ELEMENT) pushChildren(e.children, index);
    } else {
      const GumboText& t = g->v.text;
      node.kind = g->type == GUMBO_NODE_COMMENT ? Node::Comment : Node::Text;
      int begin = int(t.start_pos.offset);
      int end = begin + int(t.original_text.length);
      // The parser starts a run that begins with CR LF at the LF.
      if (begin > 0 && src_[begin - 1] == '\r' && (begin == end || src_[begin] == '\n')) --begin;
      begin = std::min(begin, size);
      end = std::min(end, size);
      // A run read up to the end of the document takes the end tags behind it along: the text ends
      // where its characters do.
      if (node.kind == Node::Text && end > begin && src_[end - 1] == '>') {
        int consumed = 0;
        const Alignment a = Align(src_.constData() + begin, end - begin, QByteArray(t.text), true, &consumed);
        if (a.ok && consumed < end - begin && src_[begin + consumed] == '<') end = begin + consumed;
      }
      node.begin = node.tagEnd = begin;
      node.end = node.contentEnd = end;
    }
  }

  MendFormText();

  // Extents from the children up, then the order of the children within each parent.
  constexpr int kMoved = GUMBO_INSERTION_FOSTER_PARENTED | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED |
                         GUMBO_INSERTION_ADOPTION_AGENCY_MOVED | GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT;
  for (size_t i = nodes_.size(); i-- > 1;) {
    Node& node = nodes_[i];
    if (node.kind != Node::Element) continue;
    for (int c : node.children) {
      node.begin = std::min(node.begin, nodes_[size_t(c)].begin);
      node.end = std::max(node.end, nodes_[size_t(c)].end);
    }
    if (!node.hasStartTag) node.tagEnd = node.begin;
    if (node.contentEnd < 0) node.contentEnd = node.end;
  }
  for (Node& node : nodes_) {
    int previous = node.tagEnd;
    for (int c : node.children) {
      const Node& child = nodes_[size_t(c)];
      if (child.begin < previous || (child.g->parse_flags & kMoved)) node.irregular = true;
      previous = std::max(previous, child.end);
    }
  }
}

int SourceMap::NodeCount() const {
  return int(nodes_.size()) - 1;
}

// The parser takes a form off its stack without placing the text it has read up to the form's end
// tag: that text lands behind the form, while the HTML rules (and the page) keep it inside, as the
// form's last child. The text is put back where it belongs, split at the end tag where it goes on.
void SourceMap::MendFormText() {
  for (size_t i = 1; i < nodes_.size(); ++i) {
    if (nodes_[i].kind != Node::Element || nodes_[i].name != "form") continue;
    const int formIndex = int(i);
    const int parentIndex = nodes_[i].parent;
    const int rank = nodes_[i].rank;
    if (size_t(rank + 1) >= nodes_[size_t(parentIndex)].children.size()) continue;
    const int textIndex = nodes_[size_t(parentIndex)].children[size_t(rank + 1)];
    if (nodes_[size_t(textIndex)].kind != Node::Text) continue;
    // The form's end tag inside the text's bytes (the parser keeps no position for it).
    const Node& text = nodes_[size_t(textIndex)];
    int tagStart = -1;
    for (int x = text.begin; x + 6 < text.end; ++x)
      if (src_[x] == '<' && src_[x + 1] == '/' && QByteArray(src_.constData() + x + 2, 4).toLower() == "form") {
        tagStart = x;
        break;
      }
    if (tagStart < 0) continue;
    const int tagEnd = int(src_.indexOf('>', tagStart)) + 1;
    if (tagEnd <= 0 || tagEnd > text.end) continue;
    const QByteArray decoded = DecodedText(text);
    const int inside = tagStart - text.begin;
    const Alignment a = Align(src_.constData() + text.begin, inside, decoded);
    if (a.steps.empty() || a.steps.back().first != inside) continue;
    const int split = a.steps.back().second;
    const int textEnd = text.end;
    Node& formNode = nodes_[size_t(formIndex)];
    formNode.contentEnd = tagStart;
    formNode.end = std::max(formNode.end, tagEnd);
    if (split == 0) {
      // Nothing of the text stands in the form: it stays where it is, behind the end tag.
      nodes_[size_t(textIndex)].begin = nodes_[size_t(textIndex)].tagEnd = tagEnd;
      continue;
    }
    // The text's part behind the end tag, if it has characters, stays behind the form.
    int after = -1;
    if (split < decoded.size() && textEnd > tagEnd) {
      Node rest = nodes_[size_t(textIndex)];
      rest.begin = rest.tagEnd = tagEnd;
      rest.decoded = decoded.mid(split);
      rest.ownDecoded = true;
      after = textIndex + 1;
      for (Node& n : nodes_) {
        if (n.parent >= after) ++n.parent;
        for (int& c : n.children)
          if (c >= after) ++c;
      }
      nodes_.insert(nodes_.begin() + after, rest);
    }
    Node& moved = nodes_[size_t(textIndex)];
    moved.end = moved.contentEnd = tagStart;
    moved.decoded = decoded.left(split);
    moved.ownDecoded = true;
    moved.parent = formIndex;
    moved.rank = int(nodes_[size_t(formIndex)].children.size());
    nodes_[size_t(formIndex)].children.push_back(textIndex);
    std::vector<int>& siblings = nodes_[size_t(parentIndex)].children;
    if (after >= 0) {
      siblings[size_t(rank + 1)] = after;
    } else {
      siblings.erase(siblings.begin() + rank + 1);
      for (size_t k = size_t(rank + 1); k < siblings.size(); ++k) nodes_[size_t(siblings[k])].rank = int(k);
    }
  }
}

QString SourceMap::MakeSignature() const {
  QString out;
  out.reserve(int(nodes_.size()) * 6);
  for (size_t i = 1; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    if (i > 1) out += QLatin1Char('\n');
    if (n.kind == Node::Element)
      out += QLatin1Char('<') + QString::fromUtf8(n.name) + QLatin1Char(':') + QString::number(n.children.size());
    else
      out += QLatin1Char(n.kind == Node::Text ? 't' : 'c');
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Placing the page's edits

struct SourceMap::Emitter {
  const SourceMap& map;
  QByteArray eol;
  QByteArray out;
  struct Place {
    int pos;   // in the source
    int which; // 0 start, 1 end
  };
  std::vector<Place> marks; // sorted by pos
  int selected[2] = {-1, -1};
  QString failure;

  const QByteArray& src() const { return map.src_; }
  const Node& node(int i) const { return map.nodes_[size_t(i)]; }

  bool Fail(const QString& why) {
    if (failure.isEmpty()) failure = why;
    return false;
  }

  void Mark(int which, int at) {
    if (which >= 0 && which < 2 && selected[which] < 0) selected[which] = at;
  }

  // Copies source bytes [from, to); marks inside (both ends included) get their place.
  void Copy(int from, int to) {
    if (to <= from) {
      if (to == from) PlaceMarks(from, to);
      return;
    }
    PlaceMarks(from, to);
    out.append(src().constData() + from, to - from);
  }
  void PlaceMarks(int from, int to) {
    auto it = std::lower_bound(marks.begin(), marks.end(), from, [](const Place& m, int v) { return m.pos < v; });
    for (; it != marks.end() && it->pos <= to; ++it) Mark(it->which, int(out.size()) + (it->pos - from));
  }

  void AppendNew(const QString& text, const QJsonValue& places = {}) {
    const QByteArray bytes = text.toUtf8();
    for (const QJsonValue& p : places.toArray()) {
      const QJsonArray place = p.toArray();
      const int units = place.at(1).toInt();
      Mark(place.at(0).toInt(), int(out.size()) + int(WithEol(text.left(units).toUtf8(), eol).size()));
    }
    out += WithEol(bytes, eol);
  }

  int Index(const QJsonObject& item) const {
    const int i = item.value(QLatin1String("o")).toInt(-1);
    return i >= 0 && i < int(map.nodes_.size()) ? i : -1;
  }

  bool Emit(const QJsonValue& value) {
    if (!failure.isEmpty()) return false;
    const QJsonObject item = value.toObject();
    if (item.contains(QLatin1String("b"))) {
      Mark(item.value(QLatin1String("b")).toInt(), int(out.size()));
      return true;
    }
    if (item.contains(QLatin1String("h"))) {
      if (!item.contains(QLatin1String("x")) || !ReuseText(item))
        AppendNew(item.value(QLatin1String("h")).toString(), item.value(QLatin1String("k")));
      return true;
    }
    if (item.contains(QLatin1String("s"))) {
      AppendNew(item.value(QLatin1String("s")).toString());
      for (const QJsonValue& child : item.value(QLatin1String("c")).toArray())
        if (!Emit(child)) return false;
      AppendNew(item.value(QLatin1String("e")).toString());
      return true;
    }
    const int i = Index(item);
    if (i < 0) return Fail(QStringLiteral("unknown node"));
    const Node& n = node(i);
    if (item.contains(QLatin1String("t"))) return EmitText(i, item);
    if (n.kind != Node::Element && n.kind != Node::Document) {
      Copy(n.begin, n.end);
      return true;
    }
    return EmitElement(i, item);
  }

  // A new text whose characters stand in a text of the source (the engine split or moved it): it
  // keeps the bytes it has there, references and line breaks as written.
  bool ReuseText(const QJsonObject& item) {
    const QJsonArray from = item.value(QLatin1String("x")).toArray();
    const int i = from.at(0).toInt(-1);
    if (i <= 0 || i >= int(map.nodes_.size()) || node(i).kind != Node::Text) return false;
    const Node& n = node(i);
    const bool raw = n.parent > 0 && node(n.parent).rawText;
    if (raw != (from.at(2).toInt() != 0)) return false;
    const QByteArray was = DecodedText(n);
    const QByteArray text = item.value(QLatin1String("xt")).toString().toUtf8();
    const int start = Utf8OffsetOfUnits(was, from.at(1).toInt());
    if (text.isEmpty() || was.mid(start, text.size()) != text) return false;
    const Alignment align = Align(src().constData() + n.begin, n.end - n.begin, was);
    if (!align.ok) return false;
    const auto [rawFrom, decFrom] = align.AtOrBefore(start);
    const auto [rawTo, decTo] = align.AtOrBefore(start + int(text.size()));
    if (decFrom != start || decTo != start + text.size()) return false;
    const int at = int(out.size());
    out.append(src().constData() + n.begin + rawFrom, rawTo - rawFrom);
    for (const QJsonValue& p : item.value(QLatin1String("xk")).toArray()) {
      const QJsonArray place = p.toArray();
      const int inText = Utf8OffsetOfUnits(text, place.at(1).toInt());
      Mark(place.at(0).toInt(), at + align.AtOrBefore(start + inText).first - rawFrom);
    }
    return true;
  }

  bool EmitElement(int i, const QJsonObject& item) {
    const Node& n = node(i);
    int pos = n.begin;
    if (item.contains(QLatin1String("a"))) {
      const QJsonArray attributes = item.value(QLatin1String("a")).toArray();
      if (n.tagEditable) {
        if (!StartTag(n, attributes)) return false;
        pos = n.tagEnd;
      } else if (!n.hasStartTag) {
        if (!attributes.isEmpty()) {
          QByteArray tag = '<' + n.name;
          for (const QJsonValue& a : attributes)
            tag += ' ' + a.toArray().at(0).toString().toUtf8() + "=\"" +
                   EscapeAttribute(a.toArray().at(1).toString().toUtf8(), '"') + '"';
          out += tag + '>';
        }
      } else {
        return Fail(QStringLiteral("start tag of <%1> not in the source").arg(QString::fromUtf8(n.name)));
      }
    }
    if (item.contains(QLatin1String("c"))) {
      if (n.irregular) return Fail(QStringLiteral("children of <%1> out of order in the source").arg(QString::fromUtf8(n.name)));
      Copy(pos, n.tagEnd);
      return EmitChildren(i, item.value(QLatin1String("c")).toArray(), std::max(pos, n.tagEnd));
    }
    // The children as they were, some of them edited: each replaced in its own bytes.
    std::vector<std::pair<int, QJsonObject>> edited;
    for (const QJsonValue& d : item.value(QLatin1String("d")).toArray()) {
      const QJsonObject child = d.toObject();
      const int c = Index(child);
      if (c < 0 || node(c).parent != i) return Fail(QStringLiteral("edited node not a child"));
      edited.emplace_back(c, child);
    }
    std::sort(edited.begin(), edited.end(),
              [this](const auto& x, const auto& y) { return node(x.first).begin < node(y.first).begin; });
    for (const auto& [c, child] : edited) {
      const Node& cn = node(c);
      if (cn.begin < pos) return Fail(QStringLiteral("edited nodes overlap in the source"));
      Copy(pos, cn.begin);
      if (!Emit(child)) return false;
      pos = cn.end;
    }
    Copy(pos, n.end);
    return true;
  }

  // A new list of children: children kept in their order keep the bytes between them; the bytes of
  // children taken out are left out; new and moved ones are written where they are now.
  bool EmitChildren(int i, const QJsonArray& items, int pos) {
    const Node& n = node(i);
    size_t next = 0; // the first original child not passed yet
    for (const QJsonValue& value : items) {
      const QJsonObject item = value.toObject();
      const int c = item.contains(QLatin1String("o")) ? Index(item) : -1;
      if (c >= 0 && node(c).parent == i && size_t(node(c).rank) >= next) {
        for (; next < n.children.size() && n.children[next] != c; ++next) {
          Copy(pos, node(n.children[next]).begin);
          pos = node(n.children[next]).end;
        }
        Copy(pos, node(c).begin);
        if (!Emit(item)) return false;
        pos = node(c).end;
        ++next;
      } else if (!Emit(item)) {
        return false;
      }
    }
    for (; next < n.children.size(); ++next) {
      Copy(pos, node(n.children[next]).begin);
      pos = node(n.children[next]).end;
    }
    Copy(pos, n.end);
    return true;
  }

  // A start tag with the page's attributes: attributes that kept their value keep their bytes,
  // changed values keep their quotes, removed ones go with the blank in front of them, new ones
  // come last.
  bool StartTag(const Node& n, const QJsonArray& attributes) {
    const GumboElement& e = n.g->v.element;
    struct Edit {
      int from, to;
      QByteArray text;
    };
    std::vector<Edit> edits;
    std::vector<bool> used(size_t(attributes.size()), false);
    int lastValueEnd = -1;
    for (unsigned k = 0; k < e.attributes.length; ++k) {
      const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[k]);
      const int nameStart = int(a->name_start.offset), nameEnd = int(a->name_end.offset);
      if (nameStart < n.begin || nameEnd > n.tagEnd || nameEnd < nameStart)
        return Fail(QStringLiteral("attribute outside its tag"));
      // The parser leaves the value's positions unset for an attribute without one.
      const int valueStart = int(a->value_start.offset), valueEnd = int(a->value_end.offset);
      bool hasValue = a->original_value.data != a->original_name.data && valueStart >= nameEnd &&
                      valueEnd > valueStart && valueEnd <= n.tagEnd;
      for (int x = nameEnd; hasValue && x < valueStart; ++x)
        if (src()[x] != '=' && !IsSpace(src()[x])) hasValue = false;
      lastValueEnd = std::max(lastValueEnd, hasValue ? valueEnd : nameEnd);
      int found = -1;
      for (int x = 0; x < attributes.size(); ++x)
        if (!used[size_t(x)] &&
            attributes.at(x).toArray().at(0).toString().compare(QString::fromUtf8(a->name), Qt::CaseInsensitive) == 0) {
          found = x;
          break;
        }
      if (found < 0) {
        int from = nameStart;
        while (from > n.begin + 1 && IsSpace(src()[from - 1])) --from;
        edits.push_back({from, hasValue ? valueEnd : nameEnd, {}});
        continue;
      }
      used[size_t(found)] = true;
      const QByteArray value = attributes.at(found).toArray().at(1).toString().toUtf8();
      if (value == QByteArray(a->value)) continue;
      if (hasValue)
        edits.push_back({valueStart, valueEnd, QuotedValue(value, src()[valueStart])});
      else
        edits.push_back({nameEnd, nameEnd, "=" + QuotedValue(value, '"')});
    }
    // New attributes go in front of the tag's end ("/>" where the slash is no part of a value).
    int at = n.tagEnd - 1;
    if (at - 1 > n.begin && src()[at - 1] == '/' && lastValueEnd < at) --at;
    QByteArray added;
    for (int x = 0; x < attributes.size(); ++x) {
      if (used[size_t(x)]) continue;
      const QJsonArray a = attributes.at(x).toArray();
      added += ' ' + a.at(0).toString().toUtf8() + '=' + QuotedValue(a.at(1).toString().toUtf8(), '"');
    }
    if (!added.isEmpty()) {
      if (IsSpace(src()[at - 1])) added = added.mid(1) + ' ';
      edits.push_back({at, at, added});
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& x, const Edit& y) { return x.from < y.from; });
    int pos = n.begin;
    for (const Edit& edit : edits) {
      if (edit.from < pos) return Fail(QStringLiteral("overlapping attribute edits"));
      Copy(pos, edit.from);
      out += edit.text;
      pos = edit.to;
    }
    Copy(pos, n.tagEnd);
    return true;
  }

  // A text run with new text: the part in front of the first changed character and the part after
  // the last keep their source bytes (references and line breaks as written), the rest is written
  // new.
  bool EmitText(int i, const QJsonObject& item) {
    const Node& n = node(i);
    const QString now = item.value(QLatin1String("t")).toString();
    const QJsonValue places = item.value(QLatin1String("k"));
    if (n.kind == Node::Comment) {
      AppendNew(QStringLiteral("<!--") + now + QStringLiteral("-->"));
      return true;
    }
    const bool raw = n.parent > 0 && node(n.parent).rawText;
    const char* rawText = src().constData() + n.begin;
    const int rawLength = n.end - n.begin;
    const QByteArray was = DecodedText(n);
    if (item.contains(QLatin1String("w")) && item.value(QLatin1String("w")).toString().toUtf8() != was)
      return Fail(QStringLiteral("the page's text differs from the source's"));
    const Alignment align = Align(rawText, rawLength, was);
    const QByteArray neu = now.toUtf8();
    if (!align.ok) {
      // Bytes the run does not explain (tags the parser read past) cannot be rewritten in place.
      if (QByteArray(rawText, rawLength).contains('<')) return Fail(QStringLiteral("text run spans markup"));
      AppendNew(QString::fromUtf8(EscapeText(neu, raw)), places);
      return true;
    }
    int prefix = 0;
    const int shortest = std::min(was.size(), neu.size());
    while (prefix < shortest && was[prefix] == neu[prefix]) ++prefix;
    while (prefix > 0 && ((prefix < was.size() && IsContinuation(was[prefix])) ||
                          (prefix < neu.size() && IsContinuation(neu[prefix]))))
      --prefix;
    int suffix = 0;
    while (suffix < shortest - prefix && was[was.size() - 1 - suffix] == neu[neu.size() - 1 - suffix]) ++suffix;
    while (suffix > 0 && IsContinuation(was[was.size() - suffix])) --suffix;
    const auto [rawFrom, decFrom] = align.AtOrBefore(prefix);
    const auto [rawTo, decTo] = align.AtOrAfter(was.size() - suffix);
    const int keptTail = was.size() - decTo;
    const QByteArray middle = neu.mid(decFrom, neu.size() - keptTail - decFrom);
    const int start = int(out.size());
    Copy(n.begin, n.begin + rawFrom);
    const QByteArray written = WithEol(EscapeText(middle, raw), eol);
    out += written;
    Copy(n.begin + rawTo, n.end);
    for (const QJsonValue& p : places.toArray()) {
      const QJsonArray place = p.toArray();
      const int at = Utf8OffsetOfUnits(neu, place.at(1).toInt());
      int pos;
      if (at <= decFrom) {
        pos = start + align.AtOrBefore(at).first;
      } else if (at >= neu.size() - keptTail) {
        const int inWas = at - (neu.size() - was.size());
        pos = start + rawFrom + int(written.size()) + (align.AtOrBefore(inWas).first - rawTo);
      } else {
        pos = start + rawFrom + int(WithEol(EscapeText(neu.mid(decFrom, at - decFrom), raw), eol).size());
      }
      Mark(place.at(0).toInt(), pos);
    }
    return true;
  }

  // A selection end in an unedited part of the page, as a source position.
  void AddMark(int which, int index, int offset, bool inText) {
    if (index < 0 || index >= int(map.nodes_.size())) return;
    const Node& n = node(index);
    int pos;
    if (inText && n.kind == Node::Text) {
      const QByteArray was = DecodedText(n);
      const Alignment align = Align(src().constData() + n.begin, n.end - n.begin, was);
      const int at = Utf8OffsetOfUnits(was, offset);
      pos = n.begin + (align.ok ? align.AtOrBefore(at).first : std::min(at, n.end - n.begin));
    } else if (inText) {
      pos = n.begin;
    } else if (offset >= 0 && size_t(offset) < n.children.size()) {
      pos = node(n.children[size_t(offset)]).begin;
    } else {
      pos = n.contentEnd;
    }
    marks.push_back({pos, which});
  }
};

SourceMap::Result SourceMap::Apply(const QJsonValue& patch, const QString& eol) const {
  Result result;
  const QJsonObject root = patch.toObject();
  Emitter emitter{*this, eol.toUtf8()};
  for (const QJsonValue& s : root.value(QLatin1String("sel")).toArray()) {
    const QJsonArray mark = s.toArray();
    emitter.AddMark(mark.at(0).toInt(), mark.at(1).toInt(), mark.at(2).toInt(), mark.at(3).toString() == QLatin1String("t"));
  }
  std::sort(emitter.marks.begin(), emitter.marks.end(),
            [](const Emitter::Place& x, const Emitter::Place& y) { return x.pos < y.pos; });
  const QJsonValue tree = root.value(QLatin1String("tree"));
  if (tree.isObject()) {
    emitter.out.reserve(src_.size() + 1024);
    if (!emitter.Emit(tree)) {
      result.reason = emitter.failure;
      return result;
    }
    result.text = QString::fromUtf8(emitter.out);
    result.changed = result.text != text_;
  } else {
    emitter.Copy(0, int(src_.size()));
    emitter.out = src_;
    result.text = text_;
  }
  const QByteArray& out = tree.isObject() ? emitter.out : src_;
  for (int w = 0; w < 2; ++w) {
    const int at = emitter.selected[w];
    if (at < 0) continue;
    const int pos = Utf16Count(out.constData(), 0, std::min<int>(at, out.size()));
    (w == 0 ? result.selStart : result.selEnd) = pos;
  }
  if (result.selStart >= 0 && result.selEnd < 0) result.selEnd = result.selStart;
  if (result.selEnd >= 0 && result.selStart < 0) result.selStart = result.selEnd;
  if (result.selEnd < result.selStart) std::swap(result.selStart, result.selEnd);
  result.ok = true;
  return result;
}

// ---------------------------------------------------------------------------------------------
// From the source to the page

SourceMap::Point SourceMap::PointAt(int charPos) const {
  const int pos = int(text_.left(std::max(0, charPos)).toUtf8().size());
  int current = 0;
  for (;;) {
    const Node& n = nodes_[size_t(current)];
    int before = 0;
    int inside = -1;
    for (int c : n.children) {
      const Node& child = nodes_[size_t(c)];
      if (child.end <= pos && !(child.begin == child.end && child.begin == pos)) {
        ++before;
        continue;
      }
      if (child.begin <= pos && pos < child.end) inside = c;
      break;
    }
    if (inside < 0) return {current, before};
    const Node& child = nodes_[size_t(inside)];
    if (child.kind == Node::Text) {
      const QByteArray was = DecodedText(child);
      const Alignment align = Align(src_.constData() + child.begin, child.end - child.begin, was);
      const int dec = align.ok ? align.AtOrBeforeRaw(pos - child.begin).second : std::min<int>(pos - child.begin, was.size());
      return {inside, Utf16Count(was.constData(), 0, dec)};
    }
    if (child.kind == Node::Comment || pos < child.tagEnd) return {current, before};
    if (pos >= child.contentEnd && child.contentEnd < child.end) return {current, before + 1};
    current = inside;
  }
}

} // namespace tessaro
