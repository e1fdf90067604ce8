// Text ranges as the old engine offered them: taken from the selection or from an element's text,
// read as text or HTML, collapsed, selected, and replaced. A range is a live DOM Range behind a
// handle, so it follows the edits made to the document.

function rangeOf(handle) {
  const r = objectOf(handle, true);
  if (!(r instanceof Range)) fail('type', 'not a text range');
  return r;
}

function rangeHtml(range) {
  const box = document.createElement('div');
  box.appendChild(range.cloneContents());
  return box.innerHTML;
}

// Inserts markup at a range as written: the engine's own insertHTML merges blocks, unwraps spans
// and drops comments, a contextual fragment keeps what it was given. The range ends up around the
// new nodes; null when it lies in no element.
function insertFragment(range, html, replace) {
  let context = elementAround(range.startContainer);
  if (!context) context = document.body;
  const fragment = range.createContextualFragment(String(html));
  const first = fragment.firstChild;
  const last = fragment.lastChild;
  if (replace) range.deleteContents();
  else range.collapse(true);
  range.insertNode(fragment);
  if (first && last) {
    range.setStartBefore(first);
    range.setEndAfter(last);
  }
  return range;
}

// The text nodes under root in document order, leaving out script and style contents which
// the user never sees as text.
function visibleTextNodes(root) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, {
    acceptNode(n) {
      const p = n.parentNode;
      const tag = p && p.nodeName;
      return tag === 'SCRIPT' || tag === 'STYLE' || isAid(n) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT;
    },
  });
  const list = [];
  for (let n = walker.nextNode(); n; n = walker.nextNode()) list.push(n);
  return list;
}

// Maps a character offset in the concatenated text of `texts` to a (node, offset) boundary.
// An offset on a node border belongs to the earlier node for an end and to the later for a start.
function boundary(texts, offset, isEnd) {
  let start = 0;
  for (const t of texts) {
    const len = t.data.length;
    if (offset < start + len || (isEnd && offset === start + len)) return [t, offset - start];
    start += len;
  }
  const last = texts[texts.length - 1];
  return [last, last.data.length];
}

// Selects the occurrence-th (1-based) appearance of text in the body's visible text; the text
// may span element borders. False when it does not occur that often.
function selectText(text, occurrence, ignoreCase) {
  if (!text || !document.body) return false;
  const texts = visibleTextNodes(document.body);
  if (!texts.length) return false;
  let all = texts.map((t) => t.data).join('');
  let needle = String(text);
  if (ignoreCase) {
    all = all.toLowerCase();
    needle = needle.toLowerCase();
  }
  let at = -1;
  for (let n = Math.max(1, occurrence || 1); n > 0; n--) {
    at = all.indexOf(needle, at + 1);
    if (at < 0) return false;
  }
  const range = document.createRange();
  const [sn, so] = boundary(texts, at, false);
  const [en, eo] = boundary(texts, at + needle.length, true);
  range.setStart(sn, so);
  range.setEnd(en, eo);
  setSelection(range);
  return true;
}

function selectNode(handle, contentsOnly) {
  const n = objectOf(handle);
  const range = document.createRange();
  if (contentsOnly) range.selectNodeContents(n);
  else range.selectNode(n);
  setSelection(range);
  return true;
}

api.selectText = selectText;
api.selectNode = (h) => selectNode(h, false);
api.selectNodeContents = (h) => selectNode(h, true);
api.selectionHtml = () => {
  const r = currentRange();
  return r ? rangeHtml(r) : '';
};

// A text range of the current selection (a caret gives a collapsed one); 0 without a selection.
api.createTextRange = () => {
  const r = currentRange();
  return r ? handleOf(r.cloneRange()) : 0;
};
api.bodyTextRange = () => {
  if (!document.body) return 0;
  const r = document.createRange();
  r.selectNodeContents(document.body);
  return handleOf(r);
};
api.rangeText = (h) => rangeOf(h).toString();
api.rangeHtmlText = (h) => rangeHtml(rangeOf(h));
// The text with one blank where the range passes from one table cell into the next, as the source
// view's merge of cells joins their contents; the whitespace that only lays out the table's markup
// (between rows and cells) is no text of a cell and is left out.
api.rangeTextJoiningCells = (h) => {
  const r = rangeOf(h);
  const root = r.commonAncestorContainer;
  if (root.nodeType === Node.TEXT_NODE) return r.toString();
  const layout = ['TABLE', 'TBODY', 'THEAD', 'TFOOT', 'TR'];
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  let text = '';
  let cell = null;
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (!r.intersectsNode(n)) continue;
    const parent = n.parentElement;
    if (parent && layout.includes(parent.tagName)) continue;
    const own = parent ? parent.closest('td,th') : null;
    if (cell && own && own !== cell) text += ' ';
    if (own) cell = own;
    const from = n === r.startContainer ? r.startOffset : 0;
    const to = n === r.endContainer ? r.endOffset : n.data.length;
    text += n.data.slice(from, to);
  }
  return text;
};
// The element that holds the whole range.
api.rangeParentElement = (h) => {
  return handleOf(elementAround(rangeOf(h).commonAncestorContainer));
};
api.rangeCollapse = (h, toStart) => {
  rangeOf(h).collapse(toStart !== false);
  return true;
};
api.rangeMoveToElementText = (h, el) => {
  rangeOf(h).selectNodeContents(elementOf(el));
  return true;
};
api.rangeSelect = (h) => {
  setSelection(rangeOf(h).cloneRange());
  return true;
};
api.rangeIsCollapsed = (h) => rangeOf(h).collapsed;
// The old engine's pasteHTML: the range's content is replaced by the markup as written.
api.rangePasteHtml = (h, html) => {
  const r = rangeOf(h);
  undoStep(() => insertFragment(r, html, true));
  return true;
};
// The text takes the place where the range began. Over several cells the DOM's deletion would
// leave the range between the cells (in the row), where text does not belong: the old engine put it
// at the end of what stayed of the first cell.
api.rangeSetText = (h, text) => {
  const r = rangeOf(h);
  undoStep(() => {
    const start = r.startContainer;
    const offset = r.startOffset;
    r.deleteContents();
    if (start !== r.startContainer && start.isConnected) {
      const length = start.nodeType === 1 ? start.childNodes.length : start.length;
      r.setStart(start, Math.min(offset, length));
      r.collapse(true);
    }
    const t = document.createTextNode(String(text));
    r.insertNode(t);
    r.selectNode(t);
  });
  return true;
};
api.rangeRelease = (h) => release(h);

// Whole-selection forms of the above: "selection" when there is none, "control" when an element is
// selected as a whole and the caller wants text.
function selectionForText() {
  const r = currentRange();
  if (!r) fail('selection', 'nothing selected');
  return r;
}
api.replaceSelectionHtml = (html) => {
  const r = selectionForText().cloneRange();
  undoStep(() => {
    insertFragment(r, html, true);
    r.collapse(false);
    setSelection(r);
  });
  return true;
};
// The fragment goes in at the start of the selection, which stays as it was (an insertion in the
// design view never swallows what the user had selected).
// How many table rows a range touches.
function rowsTouched(r) {
  const rows = new Set();
  for (const n of [r.startContainer, r.endContainer]) {
    const el = elementAround(n);
    const tr = el && el.closest('tr');
    if (tr) rows.add(tr);
  }
  const root = elementAround(r.commonAncestorContainer);
  if (root) for (const tr of root.querySelectorAll('tr')) if (r.intersectsNode(tr)) rows.add(tr);
  return rows.size;
}
// The caret of a document nobody has clicked into yet: the start of its body.
function bodyStart() {
  if (!document.body) fail('selection', 'no body');
  const r = document.createRange();
  r.setStart(document.body, 0);
  r.collapse(true);
  return r;
}
api.pasteHtmlAtSelectionStart = (html) => {
  const r = currentRange() || bodyStart();
  if (selectedControl()) fail('control', 'an element is selected as a whole');
  // As the old engine did, a selection across table rows takes nothing.
  if (rowsTouched(r) > 1) fail('rows', 'the selection spans several table rows');
  const keep = r.cloneRange();
  const at = r.cloneRange();
  undoStep(() => {
    insertFragment(at, html, false);
    // The selection starts after the new nodes again (an insertion at a text start splits it).
    if (!at.collapsed) keep.setStart(at.endContainer, at.endOffset);
    setSelection(keep);
  });
  return true;
};
// The selected text with its ASCII letters changed in place, text node by text node, so the
// markup inside the selection stays as it was and no text is ever read as markup.
api.changeSelectionCase = (toLower) => {
  const r = selectionForText();
  if (selectedControl()) fail('control', 'an element is selected as a whole');
  const change = (text) => toLower ? text.replace(/[A-Z]+/g, (c) => c.toLowerCase())
                                   : text.replace(/[a-z]+/g, (c) => c.toUpperCase());
  const root = r.commonAncestorContainer;
  const texts = root.nodeType === 3 ? [root] : visibleTextNodes(root).filter((t) => r.intersectsNode(t));
  const start = r.startContainer, startOffset = r.startOffset, end = r.endContainer, endOffset = r.endOffset;
  undoStep(() => {
    for (const t of texts) {
      const from = t === start ? startOffset : 0;
      const to = t === end ? endOffset : t.data.length;
      const part = t.data.substring(from, to);
      const changed = change(part);
      if (changed !== part) t.replaceData(from, to - from, changed);
    }
    const again = document.createRange();
    again.setStart(start, startOffset);
    again.setEnd(end, endOffset);
    setSelection(again);
  });
  return true;
};
