// Design aids: style sheets of the program's own (borders, the outline of a selected control) and
// the tag glyphs. None of them reaches the markup, the page's style sheets, sourceIndex or the
// element counts.

const aidSheets = new Map(); // name -> CSSStyleSheet, in the order they were first set

function isAidSheet(sheet) {
  for (const s of aidSheets.values()) if (s === sheet) return true;
  return false;
}

// The document's own adopted sheets stay first; the program's follow.
function adoptAidSheets() {
  const own = document.adoptedStyleSheets.filter((s) => !isAidSheet(s));
  document.adoptedStyleSheets = own.concat(Array.from(aidSheets.values()));
}

function setDesignAid(name, css) {
  const key = String(name);
  const own = document.adoptedStyleSheets.filter((s) => !isAidSheet(s));
  if (css) {
    const sheet = aidSheets.get(key) || new CSSStyleSheet();
    sheet.replaceSync(String(css));
    aidSheets.set(key, sheet);
  } else {
    aidSheets.delete(key);
  }
  document.adoptedStyleSheets = own.concat(Array.from(aidSheets.values()));
  return true;
}

// A selector that matches exactly this element, by its place among its siblings.
function selectorOf(el) {
  const parts = [];
  for (let n = el; n && n.nodeType === 1; n = n.parentElement) {
    if (n === document.documentElement) {
      parts.unshift(':root');
      break;
    }
    const index = Array.prototype.indexOf.call(n.parentElement ? n.parentElement.children : [], n) + 1;
    parts.unshift('*:nth-child(' + index + ')');
  }
  return parts.join(' > ');
}

let outlined = null;

function showControlOutline(el) {
  outlined = el;
  setDesignAid('control', '@media screen { ' + selectorOf(el) +
      ' { outline: 2px solid #3875d7 !important; outline-offset: 1px !important; } }');
}

function hideControlOutline() {
  if (!outlined) return;
  outlined = null;
  setDesignAid('control', '');
}

api.setDesignAid = setDesignAid;
api.designAidNames = () => Array.from(aidSheets.keys());

// Design-time borders around tables, cells, forms, blocks and images. Outlines only, on screen:
// editing copies computed colours and borders into the page, outlines it leaves alone.
const kBordersCss = `@media screen {
  table, td, th, form, div { outline: 1px dotted gray; outline-offset: -1px; }
  img { outline: 1px solid gray; outline-offset: -1px; }
}`;

api.showBorders = (on) => setDesignAid('borders', on ? kBordersCss : '');
api.bordersShown = () => aidSheets.has('borders');
