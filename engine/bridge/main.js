// The listeners of design mode and the one entry point of the program.

document.addEventListener('mousedown', onPositionMouseDown, true);
document.addEventListener('mousedown', onMouseDown, true);
document.addEventListener('mousedown', () => endTyping(), true);
document.addEventListener('mousemove', onPositionMouseMove, true);
document.addEventListener('mouseup', endDrag, true);
document.addEventListener('keydown', onHistoryKey, true);
document.addEventListener('keydown', onKeyDownForControl, true);
document.addEventListener('beforeinput', onBeforeInput, true);
document.addEventListener('selectionchange', onSelectionChange);
// Design aids are applied again after every load of the document's own sheets.
window.addEventListener('load', () => {
  if (aidSheets.size) adoptAidSheets();
});

// The program calls call(method, args); the older entry points below serve script text that
// still names them.
const entry = Object.freeze({
  call: callMethod,
  // The reply as text: "S" and the text itself for a text result (a page's markup need not be
  // quoted and parsed again), otherwise "J" and the JSON of the reply.
  callText: (method, args) => {
    const reply = callMethod(method, args);
    return reply.s && typeof reply.v === 'string' ? 'S' + reply.v : 'J' + JSON.stringify(reply);
  },
  handleOf,
  node: (h) => {
    try {
      return objectOf(h, true);
    } catch (e) {
      return null;
    }
  },
  release,
  releaseAll,
  selectText,
  selectNode: api.selectNode,
  selectNodeContents: api.selectNodeContents,
  selectedText: api.selectedText,
  selectedControl,
  selectionHtml: api.selectionHtml,
  outerHtml: () => api.outerHtml(),
});
Object.defineProperty(window, '__tessaro', { value: entry });
