// The selection as the old engine reported it: "None" for a caret or nothing, "Text" for selected
// text, "Control" for one element selected as a whole (an image, form field, object, inline frame,
// rule or table, chosen with a click in design mode).

const kControlTags = /^(IMG|INPUT|SELECT|TEXTAREA|BUTTON|OBJECT|EMBED|IFRAME|HR|TABLE)$/;
const kTextFieldTags = /^(INPUT|TEXTAREA)$/;

function currentRange() {
  const sel = window.getSelection();
  return sel && sel.rangeCount ? sel.getRangeAt(0) : null;
}

function setSelection(range) {
  const sel = window.getSelection();
  sel.removeAllRanges();
  sel.addRange(range);
}

// The element selected as a whole by the current selection, or null.
function selectedControl() {
  const r = currentRange();
  if (!r || r.startContainer !== r.endContainer || r.startContainer.nodeType !== 1 ||
      r.endOffset !== r.startOffset + 1)
    return null;
  const n = r.startContainer.childNodes[r.startOffset];
  return n && n.nodeType === 1 && kControlTags.test(n.tagName) ? n : null;
}

function selectionType() {
  if (selectedControl()) return 'Control';
  const r = currentRange();
  return r && !r.collapsed ? 'Text' : 'None';
}

// The element a plain node belongs to.
function elementAround(n) {
  return n && n.nodeType !== 1 ? n.parentElement : n;
}

function selectAsControl(el) {
  const range = document.createRange();
  range.selectNode(el);
  setSelection(range);
  showControlOutline(el);
}

// The control a mouse press in design mode selects: the element itself for images, fields and
// the like, a table only when pressed on its own frame (its border or the space between cells).
function controlAt(event) {
  // Frames and plugins would take the press into their own document; in design mode they let it
  // through (see kDesignCss), so they are found by where the press is.
  for (const el of document.querySelectorAll('iframe, object, embed')) {
    const r = el.getBoundingClientRect();
    if (event.clientX >= r.left && event.clientX < r.right && event.clientY >= r.top && event.clientY < r.bottom)
      return el;
  }
  let target = event.target;
  if (!target || target.nodeType !== 1 || isAid(target)) return null;
  if (target.tagName === 'TABLE') return target;
  for (let el = target; el && el !== document.body; el = el.parentElement)
    if (kControlTags.test(el.tagName) && el.tagName !== 'TABLE') return el;
  return null;
}

// A field already selected as a control takes the second press as a click into its text.
let fieldArmedForCaret = null;

function onMouseDown(event) {
  if (document.designMode !== 'on' || event.button !== 0) return;
  const el = controlAt(event);
  if (!el) {
    fieldArmedForCaret = null;
    return;
  }
  if (el === fieldArmedForCaret && el === selectedControl() && kTextFieldTags.test(el.tagName)) {
    fieldArmedForCaret = null;
    hideControlOutline();
    return; // the engine puts the caret into the field
  }
  // The press goes no further (no caret, no drag of the element), so the document takes the focus
  // itself: typing over the control must reach it.
  event.preventDefault();
  if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
  window.focus();
  selectAsControl(el);
  fieldArmedForCaret = el;
}

// Typing over a selected control replaces it, as typing over selected text does; Delete and
// Backspace remove it.
function onKeyDownForControl(event) {
  if (document.designMode !== 'on') return;
  const el = selectedControl();
  if (!el) return;
  if (event.key === 'Delete' || event.key === 'Backspace') {
    event.preventDefault();
    removeSelectedControl(el, '');
  } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
    event.preventDefault();
    removeSelectedControl(el, event.key);
  }
}

function removeSelectedControl(el, text) {
  undoStep(() => {
    const range = document.createRange();
    range.selectNode(el);
    range.deleteContents();
    if (text) {
      const t = document.createTextNode(text);
      range.insertNode(t);
      range.setStartAfter(t);
    }
    range.collapse(true);
    setSelection(range);
  }, text ? 'typing' : 'program');
  hideControlOutline();
}

// A selection that left the control takes the outline away.
function onSelectionChange() {
  const el = selectedControl();
  if (el) showControlOutline(el);
  else hideControlOutline();
}

api.selectionType = selectionType;
api.controlRange = () => {
  const el = selectedControl();
  return el ? [handleOf(el)] : [];
};
api.controlCommonParent = () => handleOf(selectedControl());
api.selectAsControl = (h) => {
  selectAsControl(elementOf(h));
  return true;
};
api.selectedText = () => String(window.getSelection() || '');
