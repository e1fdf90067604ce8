// The program's hands inside the shown document: handles, errors and the table of methods.
//
// The bridge files are one script, run once per document (and per frame) in the program's own
// isolated script world. That world shares the DOM and the selection with the page but none of its
// JavaScript variables. Every piece of bridge state lives in this closure: the page can name
// elements so that they appear as properties of window in every world (<img id="...">), so a
// window property is never a place to keep anything. The only window property is the entry point
// defined at the end, an own, read-only property that shadows any element of the same name.
//
// Handles: a node or range that has to cross into the program is named by a number that also
// carries this document's key, so a handle kept across a navigation is recognised as stale
// instead of pointing at some element of the new page. 0 always means "no node".

// A random key per document; handle = key * 2^21 + serial stays an exact double.
const docKey = 1 + Math.floor(Math.random() * 0x7ffffffe);
const kSerialSpan = 2097152;
const handleNodes = new Map(); // serial -> node or range
const handleIds = new WeakMap(); // node or range -> serial
let nextSerial = 1;

// The program's methods by name; each area file adds its own.
const api = Object.create(null);

class BridgeError extends Error {
  constructor(code, message) {
    super(message || code);
    this.code = code;
  }
}

function fail(code, message) {
  throw new BridgeError(code, message);
}

function handleOf(object) {
  if (!object) return 0;
  let serial = handleIds.get(object);
  if (serial === undefined) {
    serial = nextSerial++;
    handleIds.set(object, serial);
    handleNodes.set(serial, object);
  }
  return docKey * kSerialSpan + serial;
}

// The object of a handle; throws "stale" for a handle of another document and "gone" for one
// whose node has been taken out of the document (a removed element is no place to write to).
function objectOf(handle, allowDetached) {
  const h = Number(handle);
  if (!h) fail('null', 'no element given');
  const key = Math.floor(h / kSerialSpan);
  if (key !== docKey) fail('stale', 'handle of another document');
  const object = handleNodes.get(h - key * kSerialSpan);
  if (!object) fail('stale', 'unknown handle');
  if (!allowDetached && object.nodeType && !object.isConnected) fail('gone', 'element no longer in the document');
  return object;
}

function elementOf(handle) {
  const n = objectOf(handle);
  if (n.nodeType !== 1) fail('type', 'not an element');
  return n;
}

function release(handle) {
  const h = Number(handle);
  if (Math.floor(h / kSerialSpan) !== docKey) return false;
  const serial = h - docKey * kSerialSpan;
  const object = handleNodes.get(serial);
  if (!object) return false;
  handleNodes.delete(serial);
  handleIds.delete(object);
  return true;
}

function releaseAll() {
  for (const object of handleNodes.values()) handleIds.delete(object);
  handleNodes.clear();
}

// Nodes the program adds for its own display and that no caller must ever see.
const aidNodes = new WeakSet();

function isAid(n) {
  for (; n; n = n.parentNode) if (aidNodes.has(n)) return true;
  return false;
}

// Dispatches one call from the program; the reply is plain data the program receives as JSON.
function callMethod(method, args) {
  const fn = api[method];
  if (typeof fn !== 'function') return { e: 'unknown', m: String(method) };
  try {
    const value = fn.apply(null, Array.isArray(args) ? args : []);
    return { s: 1, v: value === undefined ? null : value };
  } catch (e) {
    if (e instanceof BridgeError) return { e: e.code, m: e.message };
    return { e: 'script', m: String((e && e.message) || e) };
  }
}

api.handleCount = () => handleNodes.size;
api.release = release;
api.releaseAll = () => {
  releaseAll();
  return true;
};
api.designMode = () => document.designMode;
api.url = () => document.URL;
// A cheap measure of what a hand-over of the whole document carries, without building its markup
// or text: its elements, each counted with a generous share of markup and text.
api.documentWeight = () => 50 * document.getElementsByTagName('*').length;
api.outerHtml = () => (document.documentElement ? document.documentElement.outerHTML : '');
