// The program's hands inside the shown document.
//
// This script runs in the program's own isolated script world, created anew for every document
// (and every frame). It shares the DOM and the selection with the page, but none of the page's
// JavaScript variables: page scripts can neither see window.__tessaro nor replace it.
//
// Handles: a DOM node that has to cross into the program is named by a positive integer.
// handleOf(node) gives a node its number (the same node keeps the same number for the life of the
// document); node(id) gives the node back, or null for an unknown number. 0 always means "no node".
// Numbers belong to one document: after a navigation the bridge starts empty, so numbers kept
// from an earlier page resolve to null instead of to some other element. release(id) forgets one
// number, releaseAll() every number.
//
// Every entry point returns plain data (numbers, strings, booleans, arrays and objects of them)
// because the caller receives it as JSON text. New operations (selection and ranges, elements,
// tables, style sheets) belong on the bridge object below and take and return handles.
(function () {
  'use strict';
  if (window.__tessaro) return; // injected again on every navigation, and on demand

  const nodes = new Map(); // id -> node
  const ids = new WeakMap(); // node -> id
  let nextId = 1;

  function handleOf(node) {
    if (!node) return 0;
    let id = ids.get(node);
    if (id === undefined) {
      id = nextId++;
      ids.set(node, id);
      nodes.set(id, node);
    }
    return id;
  }

  function node(id) {
    return nodes.get(id) || null;
  }

  function release(id) {
    const n = nodes.get(id);
    if (n) {
      nodes.delete(id);
      ids.delete(n);
    }
  }

  function releaseAll() {
    for (const n of nodes.values()) ids.delete(n);
    nodes.clear();
  }

  // The text nodes under root in document order, leaving out script and style contents which
  // the user never sees as text.
  function visibleTextNodes(root) {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, {
      acceptNode(n) {
        const p = n.parentNode;
        const tag = p && p.nodeName;
        return tag === 'SCRIPT' || tag === 'STYLE' ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT;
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

  function setSelection(range) {
    const sel = window.getSelection();
    sel.removeAllRanges();
    sel.addRange(range);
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

  function selectNode(id, contentsOnly) {
    const n = node(id);
    if (!n || !n.isConnected) return false;
    const range = document.createRange();
    if (contentsOnly) range.selectNodeContents(n);
    else range.selectNode(n);
    setSelection(range);
    return true;
  }

  function currentRange() {
    const sel = window.getSelection();
    return sel && sel.rangeCount ? sel.getRangeAt(0) : null;
  }

  function selectionHtml() {
    const range = currentRange();
    if (!range) return '';
    const box = document.createElement('div');
    box.appendChild(range.cloneContents());
    return box.innerHTML;
  }

  function execCommand(command, showUI, value) {
    try {
      return document.execCommand(String(command), !!showUI, value === undefined || value === null ? '' : String(value));
    } catch (e) {
      return false;
    }
  }

  function queryCommand(kind, command) {
    try {
      return !!document[kind](String(command));
    } catch (e) {
      return false;
    }
  }

  const bridge = {
    handleOf,
    node,
    release,
    releaseAll,
    handleCount: () => nodes.size,

    designMode: () => document.designMode,
    setDesignMode(on) {
      document.designMode = on ? 'on' : 'off';
      return document.designMode;
    },
    outerHtml: () => (document.documentElement ? document.documentElement.outerHTML : ''),
    url: () => document.URL,
    title: () => document.title,

    execCommand,
    queryCommandState: (command) => queryCommand('queryCommandState', command),
    queryCommandEnabled: (command) => queryCommand('queryCommandEnabled', command),

    selectText,
    selectNode: (id) => selectNode(id, false),
    selectNodeContents: (id) => selectNode(id, true),
    selectedText: () => String(window.getSelection() || ''),
    // The image, table or form field that is selected as a whole (a click on it selects it so),
    // or null for a text selection.
    selectedControl: () => {
      const sel = document.getSelection();
      if (!sel || sel.rangeCount === 0) return null;
      const r = sel.getRangeAt(0);
      if (r.startContainer !== r.endContainer || r.startContainer.nodeType !== 1 ||
          r.endOffset !== r.startOffset + 1) return null;
      const node = r.startContainer.childNodes[r.startOffset];
      return node && node.nodeType === 1 &&
          /^(IMG|TABLE|INPUT|SELECT|TEXTAREA|BUTTON|OBJECT|EMBED|IFRAME|HR)$/.test(node.tagName) ? node : null;
    },
    selectionHtml,
  };

  Object.defineProperty(window, '__tessaro', { value: Object.freeze(bridge) });
})();
