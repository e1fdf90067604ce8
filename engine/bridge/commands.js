// Editing commands: the engine's own ones as steps of the undo history, and the old engine's
// commands this engine lacks, inserted as written at the selection.

// Markup of the old engine's insertion commands; the value given with the command, where there
// is one, becomes the element's id.
const kInsertions = {
  insertinputtext: { tag: 'input', type: null },
  insertinputpassword: { tag: 'input', type: 'password' },
  insertinputfileupload: { tag: 'input', type: 'file' },
  insertinputhidden: { tag: 'input', type: 'hidden' },
  insertinputradio: { tag: 'input', type: 'radio' },
  insertinputcheckbox: { tag: 'input', type: 'checkbox' },
  insertinputbutton: { tag: 'input', type: 'button' },
  inserttextarea: { tag: 'textarea', type: null },
  insertiframe: { tag: 'iframe', type: null },
  insertselectlistbox: { tag: 'select', type: null, size: '3' },
  insertselectdropdown: { tag: 'select', type: null },
};

// Puts a node in place of the selection (a selected control included) and the caret after it.
function insertNodeAtSelection(n) {
  const r = currentRange();
  if (!r) fail('selection', 'nothing selected');
  if (!document.body || !document.body.contains(r.commonAncestorContainer)) fail('selection', 'selection outside the body');
  const work = r.cloneRange();
  undoStep(() => {
    work.deleteContents();
    work.insertNode(n);
    work.setStartAfter(n);
    work.collapse(true);
    setSelection(work);
  });
  return handleOf(n);
}

function insertField(kind, id) {
  const spec = kInsertions[kind];
  const el = document.createElement(spec.tag);
  // The old engine took 0 or false for "no id".
  if (id !== undefined && id !== null && !/^(|0|false)$/.test(String(id))) el.id = String(id);
  if (spec.type) el.setAttribute('type', spec.type);
  if (spec.size) el.setAttribute('size', spec.size);
  return insertNodeAtSelection(el);
}

// Absolutely positioned elements can be dragged with the mouse while this is on.
let positioning = false;

function execCommand(command, showUI, value) {
  const name = String(command);
  const lower = name.toLowerCase();
  // In design mode the page's history holds the program's own edits too; the engine's own Undo
  // knows only its editing commands and would skip them.
  if ((lower === 'undo' || lower === 'redo') && api.historyAction(lower)) return true;
  if (kInsertions[lower]) return !!insertField(lower, value);
  if (lower === '2d-position') {
    positioning = value === true || value === 'true' || value === 1;
    return true;
  }
  // No prompt of this engine's own: without an address there is nothing to do.
  if ((lower === 'createlink' || lower === 'insertimage') && !value) return false;
  try {
    return !!undoStep(() => document.execCommand(name, !!showUI, value === undefined || value === null ? '' : String(value)));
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

api.execCommand = execCommand;
api.queryCommandState = (command) => queryCommand('queryCommandState', command);
api.queryCommandEnabled = (command) => queryCommand('queryCommandEnabled', command);
api.insertField = (kind, id) => {
  const lower = String(kind).toLowerCase();
  if (!kInsertions[lower]) fail('argument', 'no insertion ' + kind);
  return insertField(lower, id);
};
api.createLink = (address) => {
  if (!address) fail('argument', 'no address');
  return execCommand('createLink', false, String(address));
};
api.insertImage = (src, alt) => {
  if (!src) fail('argument', 'no address');
  const img = document.createElement('img');
  img.setAttribute('src', String(src));
  if (alt) img.setAttribute('alt', String(alt));
  return insertNodeAtSelection(img);
};
api.setPositioning = (on) => {
  positioning = !!on;
  return positioning;
};
api.positioning = () => positioning;

// Dragging: a press on an absolutely positioned element that moves more than a few pixels moves
// the element; its left and top go into its style, the whole drag one step of the undo history.
let drag = null;

function positionedAround(n) {
  for (let el = elementAround(n); el && el !== document.body && el !== document.documentElement; el = el.parentElement)
    if (!isAid(el) && getComputedStyle(el).position === 'absolute') return el;
  return null;
}

function onPositionMouseDown(event) {
  if (!positioning || document.designMode !== 'on' || event.button !== 0) return;
  const el = positionedAround(event.target);
  if (!el) return;
  drag = { el, x: event.clientX, y: event.clientY, left: el.offsetLeft, top: el.offsetTop, moving: false };
}

function onPositionMouseMove(event) {
  if (!drag) return;
  if (!(event.buttons & 1)) {
    endDrag();
    return;
  }
  const dx = event.clientX - drag.x, dy = event.clientY - drag.y;
  if (!drag.moving) {
    if (Math.abs(dx) < 4 && Math.abs(dy) < 4) return;
    drag.moving = true;
    beginStep();
  }
  event.preventDefault();
  window.getSelection().removeAllRanges();
  drag.el.style.left = drag.left + dx + 'px';
  drag.el.style.top = drag.top + dy + 'px';
}

function endDrag() {
  if (drag && drag.moving) endStep('program');
  drag = null;
}
