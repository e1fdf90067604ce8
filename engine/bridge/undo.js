// The design view's undo history. Chromium's own history records only its editing commands, so
// the program's direct edits (inserted fragments, attributes, table edits) would be skipped or
// undone out of order. Instead every change to the document while design mode is on is recorded
// here as mutation records: the program's operations as one step each, the user's typing
// coalesced into steps between program operations, clicks and line breaks. Undo and Redo of the
// page in design mode come here instead of to the engine.

const steps = []; // steps[0 .. done) can be undone, steps[done ..] redone
let done = 0;
let observer = null;
let typingStep = null; // the step that still takes the user's typing
let stepDepth = 0;
let openStepRecords = []; // records the engine delivered while a step was open
const kMaxSteps = 500;

function plainRecord(r) {
  switch (r.type) {
  case 'childList':
    return {
      type: r.type, target: r.target, added: Array.from(r.addedNodes), removed: Array.from(r.removedNodes),
      prev: r.previousSibling, next: r.nextSibling,
    };
  case 'attributes':
    return { type: r.type, target: r.target, name: r.attributeName, old: r.oldValue, now: null };
  default:
    return { type: r.type, target: r.target, old: r.oldValue, now: null };
  }
}

function pushStep(step) {
  steps.length = done;
  steps.push(step);
  if (steps.length > kMaxSteps) steps.shift();
  done = steps.length;
}

// Records the engine delivers later than the change (the user's typing) join the open typing step.
function takeTyping(records) {
  const list = records.map(plainRecord);
  if (!list.length) return;
  if (stepDepth > 0) {
    openStepRecords.push(...list);
    return;
  }
  if (typingStep && done === steps.length && steps[done - 1] === typingStep) {
    typingStep.records.push(...list);
    return;
  }
  typingStep = { kind: 'typing', records: list };
  pushStep(typingStep);
}

function absorbPending() {
  if (observer) takeTyping(observer.takeRecords());
}

function endTyping() {
  absorbPending();
  typingStep = null;
}

function startHistory() {
  if (observer) return;
  steps.length = 0;
  done = 0;
  typingStep = null;
  observer = new MutationObserver(takeTyping);
  observer.observe(document, {
    subtree: true, childList: true, attributes: true, attributeOldValue: true, characterData: true,
    characterDataOldValue: true,
  });
}

function stopHistory() {
  if (!observer) return;
  observer.disconnect();
  observer = null;
  stepDepth = 0;
  openStepRecords = [];
  steps.length = 0;
  done = 0;
  typingStep = null;
}

// A step that spans several events (a drag): everything between begin and end is one step.
function beginStep() {
  if (!observer) return;
  if (stepDepth === 0) {
    endTyping();
    openStepRecords = [];
  }
  stepDepth++;
}

function endStep(kind) {
  if (!observer || stepDepth === 0 || --stepDepth > 0) return;
  const records = openStepRecords.concat(observer.takeRecords().map(plainRecord));
  openStepRecords = [];
  if (!records.length) return;
  const step = { kind: kind || 'program', records };
  pushStep(step);
  if (kind === 'typing') typingStep = step;
}

// Runs one operation of the program as one step of the history (nested operations join it).
function undoStep(fn, kind) {
  if (!observer) return fn();
  beginStep();
  try {
    return fn();
  } finally {
    endStep(kind);
  }
}

function insertAt(parent, node, prev, next) {
  if (next && next.parentNode === parent) parent.insertBefore(node, next);
  else if (prev && prev.parentNode === parent) parent.insertBefore(node, prev.nextSibling);
  else parent.appendChild(node);
}

function revert(r) {
  if (r.type === 'childList') {
    for (const n of r.added) if (n.parentNode === r.target) r.target.removeChild(n);
    for (const n of r.removed) insertAt(r.target, n, r.prev, r.next);
  } else if (r.type === 'attributes') {
    r.now = r.target.getAttribute(r.name);
    if (r.old === null) r.target.removeAttribute(r.name);
    else r.target.setAttribute(r.name, r.old);
  } else {
    r.now = r.target.data;
    r.target.data = r.old;
  }
}

function reapply(r) {
  if (r.type === 'childList') {
    for (const n of r.removed) if (n.parentNode === r.target) r.target.removeChild(n);
    let prev = r.prev;
    for (const n of r.added) {
      insertAt(r.target, n, prev, r.next);
      prev = n;
    }
  } else if (r.type === 'attributes') {
    if (r.now === null) r.target.removeAttribute(r.name);
    else r.target.setAttribute(r.name, r.now);
  } else {
    r.target.data = r.now;
  }
}

// Puts the caret where the step changed the document, so the user sees what came back.
function caretAtRecord(r) {
  if (!r || !r.target.isConnected) return;
  const range = document.createRange();
  try {
    if (r.type === 'characterData') range.setStart(r.target, Math.min(r.target.data.length, r.target.data.length));
    else if (r.type === 'childList' && r.removed.length && r.removed[r.removed.length - 1].parentNode === r.target)
      range.setStartAfter(r.removed[r.removed.length - 1]);
    else if (r.type === 'childList' && r.added.length && r.added[r.added.length - 1].parentNode === r.target)
      range.setStartAfter(r.added[r.added.length - 1]);
    else if (r.prev && r.prev.parentNode === r.target) range.setStartAfter(r.prev);
    else range.setStart(r.type === 'attributes' ? r.target.parentNode || r.target : r.target, 0);
    range.collapse(true);
    setSelection(range);
  } catch (e) {
    // a place the caret cannot go; the selection stays where it was
  }
}

function undo() {
  if (!observer) return false;
  endTyping();
  if (done === 0) return false;
  const step = steps[--done];
  for (let i = step.records.length - 1; i >= 0; i--) revert(step.records[i]);
  observer.takeRecords();
  caretAtRecord(step.records[0]);
  return true;
}

function redo() {
  if (!observer) return false;
  endTyping();
  if (done === steps.length) return false;
  const step = steps[done++];
  for (const r of step.records) reapply(r);
  observer.takeRecords();
  caretAtRecord(step.records[step.records.length - 1]);
  return true;
}

function canUndo() {
  absorbPending();
  return !!observer && done > 0;
}

function canRedo() {
  absorbPending();
  return !!observer && done < steps.length;
}

// The page's Undo and Redo, by key or by the engine's own action, come here in design mode.
function onHistoryKey(event) {
  if (!observer || !(event.ctrlKey || event.metaKey) || event.altKey) return;
  const key = event.key.toLowerCase();
  if (key === 'z' && !event.shiftKey) {
    event.preventDefault();
    undo();
  } else if (key === 'y' || (key === 'z' && event.shiftKey)) {
    event.preventDefault();
    redo();
  }
}

function onBeforeInput(event) {
  if (!observer) return;
  if (event.inputType === 'historyUndo') {
    event.preventDefault();
    undo();
  } else if (event.inputType === 'historyRedo') {
    event.preventDefault();
    redo();
  } else if (event.inputType === 'insertParagraph' || event.inputType === 'insertLineBreak') {
    endTyping();
  }
}

// Frames and plugins let presses through to the document in design mode, so that a click
// selects them as controls instead of going into their own content.
const kDesignCss = '@media screen { iframe, object, embed { pointer-events: none !important; } }';

function setDesignMode(on) {
  document.designMode = on ? 'on' : 'off';
  if (document.designMode === 'on') {
    startHistory();
    setDesignAid('design', kDesignCss);
  } else {
    stopHistory();
    hideControlOutline();
    setDesignAid('design', '');
  }
  return document.designMode;
}

api.setDesignMode = setDesignMode;
api.undo = undo;
api.redo = redo;
api.canUndo = canUndo;
api.canRedo = canRedo;
// The page's Undo or Redo action: taken here in design mode (true), left to the engine otherwise.
api.historyAction = (which) => {
  if (!observer) return false;
  if (which === 'redo') redo();
  else undo();
  return true;
};
// Several calls of the program as one step: everything between begin and end, nested groups
// joining the outer one.
api.beginUndoGroup = () => {
  beginStep();
  return true;
};
api.endUndoGroup = () => {
  endStep('program');
  return true;
};
api.undoDepth = () => {
  absorbPending();
  return [done, steps.length - done];
};
