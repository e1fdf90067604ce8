// The tie between the page's nodes and the source text they came from. When design mode starts,
// every node of the document gets its number in document order (the program has read the source
// with the same HTML5 rules and numbers its nodes the same way); from then on the edits are
// watched. At the hand-over the program gets only what changed, as a tree of the changed parts:
//
//   {o: n}                 node n, unchanged
//   {o: n, t: text}        text (or comment) node n with new text
//   {o: n, a: [[name, value] ...], c: [...] | d: [...]}
//                          element (or the document, n = 0) n: a = all its attributes when they
//                          changed; c = its new list of children when that changed, otherwise
//                          d = those of its children that hold changes
//   {h: markup}            a new node, written as the engine writes it
//   {s: start, e: end, c: [...]}  a new element that holds nodes of the source
//   {b: 0 | 1}             the start (0) or end (1) of the selection, between children
// and `k: [[which, offset]]` on a changed or new text marks a selection end inside it. Selection
// ends in unchanged parts come as `sel: [[which, node, offset, 't' | 'e']]`.
//
// Nothing of this is ever written into the page: the numbers live in this closure only.

let srcMap = null;

function mappedNode(n) {
  const t = n.nodeType;
  return (t === 1 || t === 3 || t === 4 || t === 8) && !isAid(n);
}

function isText(n) {
  return n.nodeType === 3 || n.nodeType === 4;
}

// The children as the source reads them: elements and comments, and text as runs — text nodes
// next to each other are one text in the source (the engine splits and joins them while editing),
// and an empty one is none. Each entry: {node, members, data}; members only for text runs.
function logicalChildren(n) {
  const list = [];
  if (n.nodeType === 1 && n.localName === 'template' && n.namespaceURI === 'http://www.w3.org/1999/xhtml') return list;
  let run = null;
  for (let c = n.firstChild; c; c = c.nextSibling) {
    if (!mappedNode(c)) continue;
    if (isText(c)) {
      if (!run) run = { node: c, members: [], data: '' };
      run.members.push(c);
      run.data += c.data;
      continue;
    }
    if (run && run.data !== '') list.push(run);
    run = null;
    list.push({ node: c, members: null, data: c.nodeType === 8 ? c.data : null });
  }
  if (run && run.data !== '') list.push(run);
  return list;
}

// The source node an entry stands for: an element's or comment's own number, a run's first member
// that has one.
function identity(entry) {
  if (!entry.members) return srcMap.index.get(entry.node);
  for (const m of entry.members) {
    const i = srcMap.index.get(m);
    if (i !== undefined) return i;
  }
  return undefined;
}

function noteEdits(records) {
  if (!srcMap) return;
  for (const r of records) {
    const t = r.target;
    if (r.type === 'characterData') {
      if (t.parentNode) srcMap.listTouched.add(t.parentNode);
    } else if (r.type === 'attributes') {
      let old = srcMap.oldAttributes.get(t);
      if (!old) srcMap.oldAttributes.set(t, (old = new Map()));
      if (!old.has(r.attributeName)) old.set(r.attributeName, r.oldValue);
    } else {
      srcMap.listTouched.add(t);
    }
  }
}

function sourceMapEnd() {
  if (srcMap && srcMap.observer) srcMap.observer.disconnect();
  srcMap = null;
  return true;
}

// Numbers the nodes and starts watching; the shape of the tree for the program to compare with
// the source's: a line per node, "<name:children", "t" or "c".
function sourceMapBegin() {
  sourceMapEnd();
  const index = new Map();
  const nodes = [document];
  const parents = [-1];
  const counts = [];
  const texts = [null];
  const lines = [];
  index.set(document, 0);
  const top = logicalChildren(document);
  counts.push(top.length);
  const stack = [];
  for (let i = top.length - 1; i >= 0; i--) stack.push(top[i], 0);
  while (stack.length) {
    const parent = stack.pop();
    const entry = stack.pop();
    const i = nodes.length;
    nodes.push(entry.node);
    parents.push(parent);
    if (entry.members) {
      for (const m of entry.members) index.set(m, i);
      counts.push(0);
      texts.push(entry.data);
      lines.push('t');
    } else if (entry.node.nodeType === 8) {
      index.set(entry.node, i);
      counts.push(0);
      texts.push(entry.data);
      lines.push('c');
    } else {
      index.set(entry.node, i);
      const kids = logicalChildren(entry.node);
      counts.push(kids.length);
      texts.push(null);
      lines.push('<' + entry.node.localName.toLowerCase() + ':' + kids.length);
      for (let k = kids.length - 1; k >= 0; k--) stack.push(kids[k], i);
    }
  }
  const observer = new MutationObserver(noteEdits);
  const shape = lines.join('\n');
  srcMap = {
    index, nodes, parents, counts, texts, observer, oldAttributes: new Map(), listTouched: new Set(),
    shapeHash: shapeHash(shape),
  };
  observer.observe(document, {
    subtree: true, childList: true, attributes: true, attributeOldValue: true, characterData: true,
  });
  return shape;
}

// FNV-1a over the UTF-16 units, as the program takes it of the source's shape.
function shapeHash(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193);
  }
  return hash >>> 0;
}

function attributesChanged(n, old) {
  for (const [name, value] of old) if (n.getAttribute(name) !== value) return true;
  return false;
}

const kRawTextParents = new Set(['script', 'style', 'xmp', 'iframe', 'noembed', 'noframes', 'plaintext']);
const kVoidElements = new Set([
  'area', 'base', 'basefont', 'bgsound', 'br', 'col', 'embed', 'frame', 'hr', 'img', 'input', 'keygen', 'link',
  'meta', 'param', 'source', 'track', 'wbr',
]);

function rawParent(parent) {
  return !!parent && parent.nodeType === 1 && kRawTextParents.has(parent.localName);
}

function escapeText(text, parent) {
  if (rawParent(parent)) return text;
  return text.replace(/&/g, '&amp;').replace(/\u00a0/g, '&nbsp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function escapeAttribute(value) {
  return value.replace(/&/g, '&amp;').replace(/\u00a0/g, '&nbsp;').replace(/"/g, '&quot;');
}

// The generator entry the program adds is written in the program's own form.
const generatorNodes = new WeakSet();

function startTag(n) {
  let tag = '<' + n.localName;
  for (const a of n.attributes) tag += ' ' + a.name + '="' + escapeAttribute(a.value) + '"';
  return tag + '>';
}

function endTag(n) {
  return kVoidElements.has(n.localName) && n.namespaceURI === 'http://www.w3.org/1999/xhtml' ? '' : '</' + n.localName + '>';
}

function sourceMapPatch() {
  if (!srcMap) fail('nomap', 'no source map');
  noteEdits(srcMap.observer.takeRecords());
  const m = srcMap;
  const connected = (n) => n === document || (n.isConnected && n.ownerDocument === document);
  const kidsOf = new Map(); // parent -> logical children, made once
  const kids = (n) => {
    let list = kidsOf.get(n);
    if (!list) kidsOf.set(n, (list = logicalChildren(n)));
    return list;
  };
  const changedText = new Map(); // run's first member (or comment) -> its number
  const changedAttributes = new Set();
  const changedList = new Set();
  const open = new Set(); // elements whose patch lists children
  const expandNew = new Set(); // new elements written part by part
  const openPath = (n) => {
    for (let p = n.parentNode; p; p = p.parentNode) {
      if (open.has(p)) break;
      open.add(p);
    }
  };
  for (const [n, old] of m.oldAttributes)
    if (m.index.has(n) && connected(n) && attributesChanged(n, old)) {
      changedAttributes.add(n);
      openPath(n);
    }
  for (const n of m.listTouched) {
    if (!connected(n)) continue;
    const list = kids(n);
    const i = m.index.get(n);
    if (i !== undefined && n.nodeType !== 3 && n.nodeType !== 4 && n.nodeType !== 8) {
      let changed = list.length !== m.counts[i];
      let previous = -1;
      for (const e of list) {
        const ki = identity(e);
        if (ki === undefined || m.parents[ki] !== i || ki <= previous) changed = true;
        else if (e.data !== null && e.data !== m.texts[ki]) {
          changedText.set(e.node, ki);
          openPath(e.node);
        }
        if (ki !== undefined) previous = Math.max(previous, ki);
      }
      if (changed) {
        changedList.add(n);
        open.add(n);
        openPath(n);
      }
    } else if (i !== undefined && n.nodeType === 8 && n.data !== m.texts[i]) {
      changedText.set(n, i);
      openPath(n);
    }
  }
  // Original nodes inside new ones are written from the source: the new ones around them open up.
  for (const n of changedList)
    for (const e of kids(n))
      if (e.node.nodeType === 1 && !m.index.has(e.node)) {
        const walker = document.createTreeWalker(e.node, NodeFilter.SHOW_ALL);
        for (let d = walker.nextNode(); d; d = walker.nextNode())
          if (m.index.has(d)) {
            for (let p = d.parentNode; p && p !== n && !m.index.has(p); p = p.parentNode) expandNew.add(p);
            openPath(d);
          }
      }
  // The source texts a new text may come from (a text the engine split or moved).
  const sources = [];
  for (const i of changedText.values()) if (m.texts[i] !== null) sources.push(i);
  if (changedList.size)
    for (let i = 1; i < m.parents.length; i++)
      if (m.texts[i] !== null && changedList.has(m.nodes[m.parents[i]])) sources.push(i);

  // The selection: in a run, an offset into the run's text.
  const sel = [];
  const marks = new Map(); // run's first member or element -> [[which, offset]]
  const markAt = (which, key, offset) => {
    if (!marks.has(key)) marks.set(key, []);
    marks.get(key).push([which, offset]);
  };
  const selection = document.getSelection();
  if (selection && selection.rangeCount) {
    const r = selection.getRangeAt(0);
    const place = (which, container, offset) => {
      if (!connected(container)) return;
      let parent = container;
      let textNode = null;
      let textOffset = 0;
      if (isText(container)) {
        parent = container.parentNode;
        textNode = container;
        textOffset = offset;
      } else if (container.nodeType !== 1 && container.nodeType !== 9) {
        const p = container.parentNode;
        if (p) place(which, p, Array.prototype.indexOf.call(p.childNodes, container));
        return;
      } else {
        // Between two members of one run is inside the run.
        const before = container.childNodes[offset - 1];
        if (before && isText(before) && mappedNode(before)) {
          textNode = before;
          textOffset = before.data.length;
        }
      }
      if (textNode) {
        for (const e of kids(parent)) {
          if (!e.members || !e.members.includes(textNode)) continue;
          let at = 0;
          for (const mem of e.members) {
            if (mem === textNode) break;
            at += mem.data.length;
          }
          at += textOffset;
          const ki = identity(e);
          if (ki !== undefined && !changedText.has(e.node) && e.data === m.texts[ki]) {
            sel.push([which, ki, at, 't']);
          } else {
            markAt(which, e.node, at);
            for (let p = parent; p && !m.index.has(p); p = p.parentNode) expandNew.add(p);
            openPath(e.node);
          }
          return;
        }
        // An empty text: the place between its neighbours.
        container = parent;
        offset = Array.prototype.indexOf.call(parent.childNodes, textNode);
      }
      let count = 0;
      let previousText = false;
      for (let i = 0; i < offset && i < container.childNodes.length; i++) {
        const c = container.childNodes[i];
        if (!mappedNode(c)) continue;
        if (isText(c)) {
          if (!previousText && c.data !== '') count++;
          previousText = previousText || c.data !== '';
        } else {
          count++;
          previousText = false;
        }
      }
      const ki = m.index.get(container);
      if (ki !== undefined && !changedList.has(container)) {
        sel.push([which, ki, count, 'e']);
      } else {
        markAt(which, container, count);
        for (let p = container; p && !m.index.has(p); p = p.parentNode) expandNew.add(p);
        if (ki === undefined) openPath(container);
      }
    };
    place(0, r.startContainer, r.startOffset);
    place(1, r.endContainer, r.endOffset);
  }

  const claimed = new Set();
  const newText = (e, parent) => {
    const p = { h: escapeText(e.data, parent) };
    if (marks.has(e.node)) p.k = marks.get(e.node).map(([which, at]) => [which, escapeText(e.data.slice(0, at), parent).length]);
    // Where the same characters stand in the source, they keep their bytes there.
    for (const i of sources) {
      const at = m.texts[i].indexOf(e.data);
      if (at >= 0 && e.data.length) {
        p.x = [i, at, rawParent(parent) ? 1 : 0];
        p.xt = e.data;
        if (p.k) p.xk = marks.get(e.node);
        break;
      }
    }
    return p;
  };
  const childItems = (n) => {
    const list = kids(n);
    const ends = marks.get(n) || [];
    const items = [];
    list.forEach((e, at) => {
      for (const [which, offset] of ends) if (offset === at) items.push({ b: which });
      items.push(item(e, n));
    });
    for (const [which, offset] of ends) if (offset >= list.length) items.push({ b: which });
    return items;
  };
  const item = (e, parent) => {
    const n = e.node;
    const i = identity(e);
    if (i === undefined || claimed.has(i)) {
      if (e.members) return newText(e, parent);
      if (n.nodeType === 8) return { h: '<!--' + n.data + '-->' };
      if (expandNew.has(n)) return { s: startTag(n), e: endTag(n), c: childItems(n) };
      if (generatorNodes.has(n)) return { h: '<META content=Tessaro name=GENERATOR>' };
      return { h: n.outerHTML };
    }
    claimed.add(i);
    const p = { o: i };
    if (e.data !== null) {
      if (changedText.has(n) || e.data !== m.texts[i]) {
        p.t = e.data;
        p.w = m.texts[i];
        if (marks.has(n)) p.k = marks.get(n);
      }
      return p;
    }
    if (changedAttributes.has(n)) p.a = Array.from(n.attributes, (a) => [a.name, a.value]);
    if (changedList.has(n)) p.c = childItems(n);
    else if (open.has(n)) {
      p.d = kids(n)
        .filter((k) => open.has(k.node) || changedText.has(k.node) || changedAttributes.has(k.node))
        .map((k) => item(k, n));
    }
    return p;
  };
  const changed = changedText.size + changedAttributes.size + changedList.size > 0;
  return { changed, tree: changed || open.size ? item({ node: document, members: null, data: null }, null) : null, sel };
}

// The page's nodes for a selection made in the source: node numbers and offsets as the program's
// map gives them.
// With a shape hash, only where the page was numbered with that shape (the source it was meant for).
function sourceMapSelect(startNode, startOffset, endNode, endOffset, expectedShape) {
  if (!srcMap) return false;
  if (expectedShape !== undefined && expectedShape !== srcMap.shapeHash) return false;
  const place = (range, node, offset, atStart) => {
    const n = srcMap.nodes[node];
    if (!n || !(n === document || n.isConnected)) return false;
    if (isText(n)) {
      // A run of texts: the member the offset falls into.
      let t = n;
      let o = offset;
      while (o > t.data.length && t.nextSibling && isText(t.nextSibling)) {
        o -= t.data.length;
        t = t.nextSibling;
      }
      o = Math.min(o, t.data.length);
      if (atStart) range.setStart(t, o);
      else range.setEnd(t, o);
      return true;
    }
    const kids = logicalChildren(n);
    let domOffset = n.childNodes.length;
    if (offset < kids.length) domOffset = Array.prototype.indexOf.call(n.childNodes, kids[offset].node);
    if (n === document) return false;
    if (atStart) range.setStart(n, domOffset);
    else range.setEnd(n, domOffset);
    return true;
  };
  const range = document.createRange();
  if (!place(range, startNode, startOffset, true) || !place(range, endNode, endOffset, false)) return false;
  setSelection(range);
  return true;
}

// The generator entry for the hand-over: an existing entry gets the program's name (only where it
// differs, so that an unchanged page stays unchanged); a page without one gets one at the end of
// its head, on a line of its own. True when the page holds one now.
function sourceMapGenerator(content) {
  let found = false;
  for (const meta of document.getElementsByTagName('meta'))
    if (meta.getAttribute('name') === 'GENERATOR') {
      if (meta.getAttribute('content') !== String(content)) meta.setAttribute('content', String(content));
      found = true;
    }
  if (found) return true;
  const head = document.head;
  if (!head) return false;
  const meta = document.createElement('meta');
  meta.setAttribute('content', String(content));
  meta.setAttribute('name', 'GENERATOR');
  generatorNodes.add(meta);
  let before = head.lastChild;
  if (!(before && before.nodeType === 3 && !before.data.trim())) before = null;
  // An empty head (often one the parser implied, where the source's line already begins) takes no
  // line break in front of the entry: that would be an empty line.
  if (head.firstChild) head.insertBefore(document.createTextNode('\n'), before);
  head.insertBefore(meta, before);
  if (!before) head.appendChild(document.createTextNode('\n'));
  return true;
}

api.sourceMapBegin = sourceMapBegin;
api.sourceMapEnd = sourceMapEnd;
api.sourceMapPatch = sourceMapPatch;
api.sourceMapSelect = sourceMapSelect;
api.sourceMapGenerator = sourceMapGenerator;
api.sourceMapActive = () => !!srcMap;
