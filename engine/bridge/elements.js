// Elements by handle, in the old engine's terms: upper-case tag names, parent walk, attributes,
// style text, inner and outer markup and text, document order; the typed properties the property
// dialogs read and write; the document's own properties.

// The old engine read some attributes under their property names.
function attributeName(name) {
  const n = String(name);
  const lower = n.toLowerCase();
  if (lower === 'classname') return 'class';
  if (lower === 'htmlfor') return 'for';
  if (lower === 'encoding') return 'enctype';
  return lower;
}

// Every element of the document in order. The program's display nodes live in a closed shadow
// tree, never among them.
function allElements() {
  return document.getElementsByTagName('*');
}

function setOuterText(el, text) {
  const parent = el.parentNode;
  if (!parent) fail('gone', 'element has no parent');
  if (text === '') el.remove();
  else parent.replaceChild(document.createTextNode(String(text)), el);
}

api.tagName = (h) => elementOf(h).tagName.toUpperCase();
api.parentElement = (h) => handleOf(elementOf(h).parentElement);
api.getAttribute = (h, name) => {
  const v = elementOf(h).getAttribute(attributeName(name));
  return v === null ? null : v;
};
api.setAttribute = (h, name, value) => {
  const el = elementOf(h);
  undoStep(() => el.setAttribute(attributeName(name), String(value)));
  return true;
};
api.removeAttribute = (h, name) => {
  const el = elementOf(h);
  const attr = attributeName(name);
  if (!el.hasAttribute(attr)) return false;
  undoStep(() => el.removeAttribute(attr));
  return true;
};
api.styleCssText = (h) => elementOf(h).style.cssText;
api.setStyleCssText = (h, text) => {
  const el = elementOf(h);
  undoStep(() => {
    el.style.cssText = String(text);
    if (!el.style.cssText) el.removeAttribute('style');
  });
  return true;
};
api.innerHtml = (h) => elementOf(h).innerHTML;
api.innerText = (h) => elementOf(h).innerText;
api.outerHtml = (h) => (h ? elementOf(h).outerHTML : document.documentElement ? document.documentElement.outerHTML : '');
api.outerText = (h) => elementOf(h).innerText;
api.setInnerHtml = (h, html) => {
  const el = elementOf(h);
  undoStep(() => (el.innerHTML = String(html)));
  return true;
};
api.setInnerText = (h, text) => {
  const el = elementOf(h);
  undoStep(() => (el.innerText = String(text)));
  return true;
};
// Replaces the element by the markup; the handle then names a node outside the document.
api.setOuterHtml = (h, html) => {
  const el = elementOf(h);
  if (!el.parentNode) fail('gone', 'element has no parent');
  undoStep(() => {
    const range = document.createRange();
    range.selectNode(el);
    insertFragment(range, html, true);
  });
  return true;
};
api.setOuterText = (h, text) => {
  const el = elementOf(h);
  undoStep(() => setOuterText(el, text));
  return true;
};
api.removeElement = (h) => api.setOuterText(h, '');
// where: beforeBegin, afterBegin, beforeEnd or afterEnd, in any letter case.
api.insertAdjacentText = (h, where, text) => {
  const el = elementOf(h);
  const place = String(where).toLowerCase();
  if (!/^(beforebegin|afterbegin|beforeend|afterend)$/.test(place)) fail('argument', 'unknown place ' + where);
  undoStep(() => el.insertAdjacentText(place, String(text)));
  return true;
};
api.insertAdjacentHtml = (h, where, html) => {
  const el = elementOf(h);
  const place = String(where).toLowerCase();
  if (!/^(beforebegin|afterbegin|beforeend|afterend)$/.test(place)) fail('argument', 'unknown place ' + where);
  undoStep(() => el.insertAdjacentHTML(place, String(html)));
  return true;
};
api.sourceIndex = (h) => Array.prototype.indexOf.call(allElements(), elementOf(h));
api.allCount = () => allElements().length;
api.allItem = (i) => handleOf(allElements()[i] || null);
api.elementById = (id) => handleOf(document.getElementById(String(id)));
api.elementsByTagName = (tag) => Array.prototype.filter.call(allElements(), (el) => el.tagName.toUpperCase() === String(tag).toUpperCase()).map(handleOf);
api.body = () => handleOf(document.body);
api.documentElement = () => handleOf(document.documentElement);
api.contains = (outer, inner) => elementOf(outer).contains(elementOf(inner));
api.isConnected = (h) => {
  try {
    return objectOf(h, true).isConnected;
  } catch (e) {
    return false;
  }
};

// Properties the property dialogs show and write back, by tag. Values are read from the markup
// (an address as written, not resolved), a few from the live element where the old engine did.
const kDialogProperties = {
  IMG: ['src', 'alt', 'width', 'height', 'align', 'vspace', 'hspace', 'border', 'useMap', 'style'],
  INPUT: ['name', 'type', 'size', 'maxLength', 'width', 'value', 'checked'],
  BUTTON: ['name', 'type', 'status', 'value'],
  TEXTAREA: ['name', 'type', 'cols', 'rows', 'wrap', 'value'],
  SELECT: ['name', 'type', 'size', 'value', 'options'],
  FONT: ['face', 'size', 'color'],
  A: ['href', 'name', 'target', 'protocol'],
  FORM: ['name', 'action', 'method', 'encoding'],
  FRAME: ['name', 'src', 'scrolling', 'noResize', 'border', 'frameBorder', 'frameSpacing', 'marginWidth',
    'marginHeight', 'borderColor'],
  IFRAME: ['name', 'src', 'height', 'width', 'frameBorder', 'scrolling', 'marginWidth', 'marginHeight', 'align'],
  FRAMESET: ['name', 'border', 'frameBorder', 'frameSpacing', 'cols', 'rows', 'borderColor'],
  TABLE: ['width', 'height', 'border', 'cellPadding', 'cellSpacing', 'align', 'bgColor', 'className'],
  TR: ['align', 'vAlign', 'height', 'bgColor', 'className'],
  TD: ['align', 'vAlign', 'width', 'height', 'colSpan', 'rowSpan', 'bgColor', 'className'],
  TH: ['align', 'vAlign', 'width', 'height', 'colSpan', 'rowSpan', 'bgColor', 'className'],
};

function readProperty(el, name) {
  switch (name) {
  case 'style':
    return el.style.cssText;
  case 'type':
    return el.type === undefined ? el.getAttribute('type') || '' : String(el.type);
  case 'value':
    return el.tagName === 'TEXTAREA' || el.tagName === 'SELECT' ? el.value : el.getAttribute('value') || '';
  case 'checked':
    return el.hasAttribute('checked');
  case 'options':
    return Array.prototype.map.call(el.options, (o) => o.text);
  case 'protocol':
    return el.getAttribute('href') === null ? '' : el.protocol;
  case 'encoding':
    return el.getAttribute('enctype') || 'application/x-www-form-urlencoded';
  case 'colSpan':
    return el.colSpan;
  case 'rowSpan':
    return el.rowSpan;
  case 'status':
    return el.getAttribute('status') || '';
  case 'noResize':
    // A boolean attribute: present (even empty) or absent.
    return el.hasAttribute('noresize') ? 'true' : '';
  default:
    return el.getAttribute(attributeName(name)) || '';
  }
}

// A list's value is the value of its selected option: the option with that value becomes the
// selected one in the markup (its selected attribute), the others lose theirs; with no such option
// none is selected, as when a script sets the value.
function selectOptionByValue(select, value) {
  for (const option of select.options) {
    if (option.value === value) option.setAttribute('selected', '');
    else option.removeAttribute('selected');
  }
  select.value = value;
}

function writeProperty(el, name, value) {
  switch (name) {
  case 'style':
    el.style.cssText = String(value);
    if (!el.style.cssText) el.removeAttribute('style');
    return;
  case 'type':
  case 'protocol':
    return; // shown only
  case 'value':
    if (el.tagName === 'TEXTAREA') el.textContent = String(value);
    else if (el.tagName === 'SELECT') selectOptionByValue(el, String(value));
    else el.setAttribute('value', String(value));
    return;
  case 'checked':
    if (value) el.setAttribute('checked', 'checked');
    else el.removeAttribute('checked');
    return;
  case 'noResize':
    if (value === true || String(value).toLowerCase() === 'true') el.setAttribute('noresize', '');
    else el.removeAttribute('noresize');
    return;
  case 'options': {
    const texts = Array.isArray(value) ? value : [];
    for (let i = 0; i < el.options.length && i < texts.length; i++) el.options[i].text = String(texts[i]);
    return;
  }
  default:
    if (value === null) el.removeAttribute(attributeName(name));
    else el.setAttribute(attributeName(name), String(value));
  }
}

api.elementProperties = (h) => {
  const el = elementOf(h);
  const names = kDialogProperties[el.tagName.toUpperCase()];
  if (!names) fail('type', 'no properties for ' + el.tagName);
  const result = { tagName: el.tagName.toUpperCase() };
  for (const name of names) result[name] = readProperty(el, name);
  return result;
};
// Writes the given properties as one step of the undo history; names the tag does not have are
// refused before anything is written.
api.setElementProperties = (h, values) => {
  const el = elementOf(h);
  const names = kDialogProperties[el.tagName.toUpperCase()] || [];
  for (const name of Object.keys(values || {}))
    if (!names.includes(name)) fail('argument', 'no property ' + name + ' on ' + el.tagName);
  undoStep(() => {
    for (const name of Object.keys(values)) writeProperty(el, name, values[name]);
  });
  return true;
};

// The document.
function bodyAttribute(name) {
  return document.body ? document.body.getAttribute(name) || '' : '';
}

api.activeElement = () => handleOf(document.activeElement);
api.title = () => document.title;
api.setTitle = (text) => {
  undoStep(() => (document.title = String(text)));
  return true;
};
api.documentProperties = () => ({
  title: document.title,
  bgColor: bodyAttribute('bgcolor'),
  text: bodyAttribute('text'),
  link: bodyAttribute('link'),
  vLink: bodyAttribute('vlink'),
  aLink: bodyAttribute('alink'),
  background: bodyAttribute('background'),
  leftMargin: bodyAttribute('leftmargin'),
  topMargin: bodyAttribute('topmargin'),
  rightMargin: bodyAttribute('rightmargin'),
  bottomMargin: bodyAttribute('bottommargin'),
  links: document.links.length,
  images: document.images.length,
  scripts: document.scripts.length,
  forms: document.forms.length,
  frames: window.frames.length,
  styleSheets: pageSheets().length,
});
const kBodyAttributes = {
  bgColor: 'bgcolor', text: 'text', link: 'link', vLink: 'vlink', aLink: 'alink', background: 'background',
  leftMargin: 'leftmargin', topMargin: 'topmargin', rightMargin: 'rightmargin', bottomMargin: 'bottommargin',
};
// Empty values remove the attribute; the title is set as given.
api.setDocumentProperties = (values) => {
  if (!document.body) fail('document', 'no body');
  for (const name of Object.keys(values || {}))
    if (name !== 'title' && !kBodyAttributes[name]) fail('argument', 'no document property ' + name);
  undoStep(() => {
    for (const name of Object.keys(values)) {
      const value = values[name] === null ? '' : String(values[name]);
      if (name === 'title') document.title = value;
      else if (value === '') document.body.removeAttribute(kBodyAttributes[name]);
      else document.body.setAttribute(kBodyAttributes[name], value);
    }
  });
  return true;
};
api.metaElements = () =>
  Array.prototype.map.call(document.getElementsByTagName('meta'), (m) => ({
    handle: handleOf(m),
    name: m.getAttribute('name') || '',
    httpEquiv: m.getAttribute('http-equiv') || '',
    content: m.getAttribute('content') || '',
    charset: m.getAttribute('charset') || '',
  }));
// Every META element named exactly "GENERATOR" gets the given content; true when there was one.
api.markGenerator = (content) => {
  let found = false;
  for (const m of document.getElementsByTagName('meta'))
    if (m.getAttribute('name') === 'GENERATOR') {
      m.setAttribute('content', String(content));
      found = true;
    }
  return found;
};
// The page's own style sheets. The engine has been seen to list the program's display sheets
// among the document's for a moment after they were set, so they are left out by name.
function pageSheets() {
  return Array.prototype.filter.call(document.styleSheets, (s) => !isAidSheet(s));
}
api.styleSheets = () =>
  pageSheets().map((s) => {
    let rules = -1;
    try {
      rules = s.cssRules.length;
    } catch (e) {
      // a sheet of another origin does not show its rules
    }
    return {
      owner: handleOf(s.ownerNode),
      ownerTag: s.ownerNode && s.ownerNode.tagName ? s.ownerNode.tagName.toUpperCase() : '',
      href: s.href || '',
      title: s.title || '',
      media: s.media ? s.media.mediaText : '',
      disabled: !!s.disabled,
      rules,
    };
  });
api.documentText = () => (document.documentElement ? document.documentElement.innerText : '');
// Where the element is drawn, in the view's coordinates: [left, top, width, height].
api.clientRect = (h) => {
  const r = elementOf(h).getBoundingClientRect();
  return [r.left, r.top, r.width, r.height];
};
