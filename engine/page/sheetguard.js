// Runs in the page's own script world of every local document, before the page's scripts: the
// rules of a style sheet from another folder tree than the document's are not the page's to read.
// The sheet still applies; only its rules stay out of reach (CSSOM), as they would for a sheet of
// another origin. The engine cannot do this itself: it treats all local files as one origin, gives
// the sheets of the program's own schemes a clean origin too, and lets local pages load sheets
// from no other scheme. The reading functions of a frame the page makes itself are guarded when
// the page reaches the frame through its element; reached by index (window[0]) they are not.
(function () {
  'use strict';
  var base;
  try {
    base = new URL(location.protocol === 'about:' ? document.baseURI : location.href);
  } catch (e) {
    return;
  }
  if (base.protocol !== 'file:' && base.protocol !== 'tessaro-frame:') return;
  var apply = Reflect.apply;
  var URLClass = URL;
  var decode = decodeURIComponent;
  var startsWith = String.prototype.startsWith;
  var describe = Object.getOwnPropertyDescriptor;
  var define = Object.defineProperty;
  var Guarded = WeakSet;
  var guardedHas = WeakSet.prototype.has;
  var guardedAdd = WeakSet.prototype.add;
  var path = decode(base.pathname);
  var folder = path.slice(0, path.lastIndexOf('/') + 1);
  var hrefOf = describe(StyleSheet.prototype, 'href').get;
  var parentDescriptor = describe(CSSStyleSheet.prototype, 'parentStyleSheet') ||
                         describe(StyleSheet.prototype, 'parentStyleSheet');
  var parentOf = parentDescriptor && parentDescriptor.get;

  var inTree = function (sheet) {
    for (var depth = 0; sheet && depth < 64; ++depth) {
      var href = apply(hrefOf, sheet, []);
      if (href !== null && href !== undefined) {
        var url;
        try {
          url = new URLClass(href);
        } catch (e) {
          return false;
        }
        if (url.protocol !== 'file:' && url.protocol !== base.protocol) return false;
        if (url.protocol === base.protocol && url.host !== base.host) return false;
        return apply(startsWith, decode(url.pathname), [folder]);
      }
      // An inline sheet is the document's own; an imported one is judged by its own address.
      sheet = parentOf ? apply(parentOf, sheet, []) : null;
    }
    return true;
  };

  var guarded = new Guarded();
  var guardRealm = function (realm) {
    var proto = realm.CSSStyleSheet && realm.CSSStyleSheet.prototype;
    if (!proto || apply(guardedHas, guarded, [proto])) return;
    apply(guardedAdd, guarded, [proto]);
    ['cssRules', 'rules', 'insertRule', 'deleteRule', 'addRule', 'removeRule'].forEach(function (name) {
      var d = describe(proto, name);
      if (!d) return;
      var original = d.get || d.value;
      var checked = function () {
        if (!inTree(this))
          throw new DOMException("Failed to read the '" + name + "' property from 'CSSStyleSheet': " +
                                 'Cannot access rules', 'SecurityError');
        return apply(original, this, arguments);
      };
      if (d.get)
        define(proto, name, {get: checked, set: d.set, enumerable: d.enumerable, configurable: false});
      else
        define(proto, name, {value: checked, writable: false, enumerable: d.enumerable, configurable: false});
    });
    // A frame's realm is guarded before the page gets hold of it through the frame's element.
    ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'].forEach(function (type) {
      var elementProto = realm[type] && realm[type].prototype;
      if (!elementProto) return;
      ['contentWindow', 'contentDocument'].forEach(function (name) {
        var d = describe(elementProto, name);
        if (!d || !d.get) return;
        var original = d.get;
        define(elementProto, name, {
          get: function () {
            var value = apply(original, this, []);
            try {
              var win = value && (value.defaultView || value);
              if (win && win.CSSStyleSheet) guardRealm(win);
            } catch (e) {
              // another origin: nothing of it is reachable anyway
            }
            return value;
          },
          enumerable: d.enumerable,
          configurable: false
        });
      });
    });
  };
  guardRealm(window);
})();
