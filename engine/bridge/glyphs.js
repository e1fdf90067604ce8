// Tag glyphs: a badge for the start and end of the tags the design view marks. Boxes (p, div,
// span, form, a) get theirs from a display sheet; tags without a box of their own (style, br,
// script) and comments get theirs on a layer in a closed shadow tree of the body, which the
// markup, document order and the element counts never contain.

const kGlyphCss = `@media screen {
  p::before, div::before, span::before, form::before, a::after, p::after, div::after, span::after,
  form::after {
    font: bold 9px sans-serif; color: #fff; background: #6b7fb0; border-radius: 2px;
    padding: 0 2px; margin: 0 1px; vertical-align: middle; -webkit-user-modify: read-only;
  }
  p::before { content: "P"; }       p::after { content: "/P"; }
  div::before { content: "DIV"; }   div::after { content: "/DIV"; }
  span::before { content: "SPAN"; } span::after { content: "/SPAN"; }
  form::before { content: "FORM"; } form::after { content: "/FORM"; }
  a::after { content: "\\2693"; }
}`;

const kLayerCss = `
  .layer { position: absolute; left: 0; top: 0; width: 0; height: 0; pointer-events: none; z-index: 2147483647; }
  .glyph { position: absolute; font: bold 9px/11px sans-serif; color: #fff; background: #b06b6b;
    border-radius: 2px; padding: 0 2px; white-space: nowrap; user-select: none; }
  .glyph.comment { background: #6b9a6b; }
`;

let glyphsOn = false;
let glyphRoot = null;
let glyphLayer = null;
let glyphObserver = null;
let glyphFrame = 0;

function glyphHost() {
  if (glyphRoot) return glyphRoot;
  if (!document.body) return null;
  try {
    glyphRoot = document.body.attachShadow({ mode: 'closed' });
  } catch (e) {
    return null; // the page has its own shadow tree on the body; the boxless glyphs stay off
  }
  const style = document.createElement('style');
  style.textContent = kLayerCss;
  glyphRoot.appendChild(style);
  glyphRoot.appendChild(document.createElement('slot'));
  glyphLayer = document.createElement('div');
  glyphLayer.className = 'layer';
  glyphRoot.appendChild(glyphLayer);
  return glyphRoot;
}

// Where the boxless markers sit: the rectangle of a range around the node.
function nodeRect(n) {
  const r = document.createRange();
  r.selectNode(n);
  const rects = r.getClientRects();
  return rects.length ? rects[0] : r.getBoundingClientRect();
}

function boxlessTargets() {
  const list = [];
  const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_COMMENT);
  for (let n = walker.currentNode; n; n = walker.nextNode()) {
    if (n.nodeType === 8) list.push({ node: n, label: '<!--', kind: 'comment' });
    else if (n.tagName === 'BR') list.push({ node: n, label: 'BR' });
    else if (n.tagName === 'SCRIPT') list.push({ node: n, label: 'SCRIPT' });
    else if (n.tagName === 'STYLE') list.push({ node: n, label: 'STYLE', end: '/STYLE' });
  }
  return list;
}

function drawGlyphs() {
  glyphFrame = 0;
  if (!glyphLayer) return;
  glyphLayer.textContent = '';
  if (!glyphsOn) return;
  const origin = glyphLayer.getBoundingClientRect();
  const bodyRect = document.body.getBoundingClientRect();
  let headLeft = 0;
  for (const t of boxlessTargets()) {
    const inHead = !document.body.contains(t.node);
    const rect = inHead ? null : nodeRect(t.node);
    const labels = t.end ? [t.label, t.end] : [t.label];
    for (const label of labels) {
      const badge = document.createElement('span');
      badge.className = 'glyph' + (t.kind ? ' ' + t.kind : '');
      badge.textContent = label;
      // Markers of the head line up at the top of the body.
      const x = inHead ? bodyRect.left + headLeft : rect.left;
      const y = inHead ? bodyRect.top : rect.top;
      badge.style.left = x - origin.left + 'px';
      badge.style.top = y - origin.top + 'px';
      glyphLayer.appendChild(badge);
      if (inHead) headLeft += badge.offsetWidth + 2;
      else if (labels.length > 1) badge.style.left = x - origin.left + badge.offsetWidth + 2 + 'px';
    }
  }
}

function scheduleGlyphs() {
  if (!glyphFrame) glyphFrame = requestAnimationFrame(drawGlyphs);
}

// The layout also moves without any change to the markup: pictures, frames and fonts that arrive
// after the badges were placed, and a new window size. (Load events of elements do not reach the
// window; they are caught on their way down through the document.)
let glyphResizeObserver = null;

function followLateLayout(on) {
  const method = on ? 'addEventListener' : 'removeEventListener';
  window[method]('resize', scheduleGlyphs);
  document[method]('load', scheduleGlyphs, true);
  document[method]('error', scheduleGlyphs, true);
  if (document.fonts) document.fonts[method]('loadingdone', scheduleGlyphs);
  if (glyphResizeObserver) glyphResizeObserver.disconnect();
  glyphResizeObserver = null;
  if (on && typeof ResizeObserver === 'function') {
    glyphResizeObserver = new ResizeObserver(scheduleGlyphs);
    glyphResizeObserver.observe(document.documentElement);
    if (document.body) glyphResizeObserver.observe(document.body);
  }
}

function showTagGlyphs(on) {
  // Taking away what is not there would still restyle the whole page.
  if (!on && !glyphsOn) return true;
  glyphsOn = !!on;
  setDesignAid('glyphs', glyphsOn ? kGlyphCss : '');
  if (glyphsOn) {
    if (!glyphHost()) return true;
    if (!glyphObserver) {
      glyphObserver = new MutationObserver(scheduleGlyphs);
      glyphObserver.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
      followLateLayout(true);
    }
    drawGlyphs();
  } else {
    if (glyphObserver) {
      glyphObserver.disconnect();
      glyphObserver = null;
      followLateLayout(false);
    }
    if (glyphLayer) glyphLayer.textContent = '';
  }
  return true;
}

api.showTagGlyphs = showTagGlyphs;
api.tagGlyphsShown = () => glyphsOn;
// The labels on the layer, for a look at what the user sees.
api.glyphLabels = () => (glyphLayer ? Array.from(glyphLayer.children, (b) => b.textContent) : []);
// Where they sit on the page, in the page's coordinates.
api.glyphPlaces = () =>
  glyphLayer
    ? Array.from(glyphLayer.children, (b) => {
        const r = b.getBoundingClientRect();
        return { label: b.textContent, left: r.left + window.scrollX, top: r.top + window.scrollY };
      })
    : [];
