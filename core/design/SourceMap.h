#pragma once
// The tie between the source text and the page the design view shows. The source is read by an
// HTML5 parser that keeps the byte positions of what it reads; the page's DOM comes from the same
// tree-construction rules, so both trees correspond node for node, in document order. With that
// tie the design view's edits go back into the source as replacements of just the edited bytes,
// and a selection in one view lands exactly on the same spot in the other.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <vector>

namespace tessaro {

class SourceMap {
public:
  explicit SourceMap(const QString& source);
  ~SourceMap();
  SourceMap(const SourceMap&) = delete;
  SourceMap& operator=(const SourceMap&) = delete;

  const QString& Source() const { return text_; }
  int NodeCount() const;

  // The tree's shape in document order, one line a node (the doctype left out): "<name:children"
  // for an element (name in lower case), "t" for text, "c" for a comment. The page's bridge makes
  // the same lines from the DOM; equal lines mean the trees correspond.
  const QString& Signature() const { return signature_; }
  // A hash of the signature (FNV-1a over its UTF-16 units), the same the page's bridge takes of its
  // shape: a call meant for the page numbered like this source carries it.
  quint32 SignatureHash() const { return signatureHash_; }
  static quint32 ShapeHash(QStringView shape);

  struct Result {
    bool ok = false;      // false: the edits could not be placed in the source (see reason)
    QString reason;       // why not, for the status line and the log
    QString text;         // the source with the edits
    bool changed = false; // text differs from the source
    int selStart = -1;    // 0-based character positions in text; -1 without a selection mark
    int selEnd = -1;
  };

  // The source with the page's edits, as the bridge describes them (a tree of the changed parts,
  // see engine/bridge/sourcemap.js). New markup gets eol for its line breaks.
  Result Apply(const QJsonValue& patch, const QString& eol) const;

  // Where a 0-based character position of the source lies in the tree: a node (its index in
  // document order, counted from 0) and an offset — a UTF-16 offset into the text of a text node,
  // or the number of children in front of the position for an element or the document (-1).
  struct Point {
    int node = -1;
    int offset = 0;
  };
  Point PointAt(int charPos) const;

  struct Node;

private:
  struct Arena;
  struct Emitter;
  void Build();
  void MendFormText();
  QString MakeSignature() const;

  QString text_;
  QByteArray src_; // text_ as UTF-8: the parser's positions are byte offsets into it
  std::unique_ptr<Arena> arena_;
  std::vector<Node> nodes_; // [0] is the document; then document order
  // Made once, with the tree: the design view compares it with the page's shape on the main thread.
  QString signature_;
  quint32 signatureHash_ = 0;
};

} // namespace tessaro
