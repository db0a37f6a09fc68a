// The shop's page script: every event post carries the window's size and
// pixel ratio; a changed window size is reported to the server; and what a
// customer set in any field while a post is on its way (typed text, a
// popup menu's choice, a check box, a radio button) survives the new page
// unless the server changed that field itself, as does the focus.
// A new page is put in place of the one shown by idiomorph, element by
// element (matched by their ids): the field the customer is typing in is
// never replaced, so it keeps its value, its selection, its cursor and its
// pending report (any kind of field: text, number, search, password, popup
// menu).
// Text typed after a post went out, which the new page cancelled the
// field's delayed report of, is reported again by the new page's field; an
// answer older than the page shown is dropped.
// Every post tells the number of the page shown. An answer may bring only
// the elements that changed in that page (X-Page-Base names it): they take
// the places of the elements of their ids, with the same care for the
// field being typed in and for what the customer set; an answer of parts
// that does not fit the page shown is dropped and the whole page asked for.
// A post carries the fields its customer changed on the page shown, and
// only those: a field whose value is what the page showed is no change
// (another tab of the session may have changed it meanwhile). Every post
// carries them, whatever sent it (an event, the window's size, a timer).
(function () {
  "use strict";
  document.addEventListener("htmx:configRequest", function (e) {
    var p = e.detail.parameters;
    p._w = String(window.innerWidth);
    p._h = String(window.innerHeight);
    p._sb = String(scrollbarWidth());
    p._dpr = String(window.devicePixelRatio || 1);
    p._seq = String(pageSequence());
    Object.keys(p).forEach(function (k) {
      if (k.indexOf("f:") === 0) delete p[k];
    });
    takeStash();
    var states = fieldStates();
    Object.keys(states).forEach(function (name) {
      var st = states[name];
      if (!st.disabled && st.value !== null && st.value !== st.rendered) p[name] = st.value;
    });
  });

  // What the customer typed or chose that no post has carried yet survives
  // a reload (passwords excepted): the page leaving keeps it in the tab's session storage, and
  // the new page's first post puts it back into the fields and carries it
  // (a field the server changed meanwhile, or that the browser filled
  // itself, keeps what it shows).
  var STASH = "shop.typed";
  window.addEventListener("pagehide", function () {
    try {
      var states = fieldStates();
      var typed = {};
      var any = false;
      Object.keys(states).forEach(function (name) {
        var st = states[name];
        // A password is never written to storage.
        if (st.disabled || st.secret || st.value === null || st.value === st.rendered) return;
        typed[name] = { value: st.value, shown: st.rendered };
        any = true;
      });
      if (any) window.sessionStorage.setItem(STASH, JSON.stringify(typed));
      else window.sessionStorage.removeItem(STASH);
    } catch (err) {
      // Without storage (a private window's limits) nothing is kept.
    }
  });
  var stashTaken = false;
  function takeStash() {
    if (stashTaken || !document.getElementById("page")) return;
    stashTaken = true;
    var typed = null;
    try {
      typed = JSON.parse(window.sessionStorage.getItem(STASH) || "null");
      window.sessionStorage.removeItem(STASH);
    } catch (err) {
      typed = null;
    }
    if (!typed || typeof typed !== "object") return;
    var states = fieldStates();
    Object.keys(typed).forEach(function (name) {
      var t = typed[name];
      var st = states[name];
      if (!st || st.disabled || !t || typeof t.value !== "string") return;
      if (st.rendered === t.shown && st.value === st.rendered) restoreField(name, t.value);
    });
  }

  // Fields whose delayed report (a trigger's "delay:") is still to come,
  // with when it is due: window.shopDelayedPosts() counts them, so that a
  // test can wait for the post itself rather than for a quiet moment.
  var delayed = new Map();
  function noteDelayed(e) {
    var el = e.target;
    if (!el || !el.getAttribute || !el.name || el.name.indexOf("f:") !== 0) return;
    var trigger = el.getAttribute("hx-trigger") || "";
    trigger.split(",").forEach(function (part) {
      var words = part.trim().split(/\s+/);
      if (words[0] !== e.type) return;
      words.forEach(function (w) {
        var m = /^delay:(\d+)ms$/.exec(w);
        if (m) delayed.set(el, Date.now() + Number(m[1]));
      });
    });
  }
  document.addEventListener("input", noteDelayed, true);
  document.addEventListener("change", noteDelayed, true);
  document.addEventListener("htmx:beforeRequest", function (e) {
    delayed.delete(e.detail.elt);
  });
  window.shopDelayedPosts = function () {
    var n = 0;
    var now = Date.now();
    delayed.forEach(function (due, el) {
      if (!el.isConnected || due < now) delayed.delete(el);
      else n++;
    });
    return n;
  };

  // The fields' values a request carried, by field name: of a name sent
  // twice (a check box's hidden "off" and its "on") the later one counts,
  // as on the server.
  function sentFields(detail) {
    var sent = {};
    var p = detail && detail.requestConfig ? detail.requestConfig.parameters : null;
    if (!p) return sent;
    Object.keys(p).forEach(function (k) {
      if (k.indexOf("f:") !== 0) return;
      var v = p[k];
      sent[k] = String(Array.isArray(v) ? v[v.length - 1] : v);
    });
    return sent;
  }

  // Every field of the page by name: the value the form would send now and
  // the value the server rendered, for text fields, text areas, popup
  // menus, check boxes (with their hidden "off" field) and radio buttons.
  var FIELDS = "input[name^='f:'], select[name^='f:'], textarea[name^='f:']";
  function fieldStates() {
    var states = {};
    var page = document.getElementById("page");
    if (!page) return states;
    page.querySelectorAll(FIELDS).forEach(function (el) {
      var st = states[el.name] || (states[el.name] = { value: null, rendered: null, disabled: false, secret: false });
      if (el.disabled) st.disabled = true;
      if (el.type === "password") st.secret = true;
      if (el.type === "checkbox" || el.type === "radio") {
        if (el.checked) st.value = el.value;
        if (el.defaultChecked) st.rendered = el.value;
      } else if (el.tagName === "SELECT") {
        st.value = el.value;
        var chosen = null;
        for (var i = 0; i < el.options.length; i++) {
          if (el.options[i].defaultSelected) chosen = el.options[i].value;
        }
        st.rendered = chosen !== null ? chosen : el.options.length ? el.options[0].value : "";
      } else {
        st.value = el.value;
        st.rendered = el.type === "hidden" ? el.value : el.defaultValue;
      }
    });
    return states;
  }

  // Sets the fields of the name to the value the customer had chosen.
  function restoreField(name, value) {
    document.getElementById("page").querySelectorAll(FIELDS).forEach(function (el) {
      if (el.name !== name || el.type === "hidden") return;
      if (el.type === "checkbox" || el.type === "radio") {
        el.checked = el.value === value;
      } else if (el.tagName === "SELECT") {
        for (var i = 0; i < el.options.length; i++) {
          if (el.options[i].value === value) {
            el.value = value;
            break;
          }
        }
      } else {
        el.value = value === null ? "" : value;
      }
    });
  }

  // Lets the text fields of the name tell their typed text anew, as typing
  // into them would.
  var TEXT_TYPES = ["text", "search", "number", "email", "password", "tel"];
  function reportTyping(name) {
    document.getElementById("page").querySelectorAll(FIELDS).forEach(function (el) {
      if (el.name !== name) return;
      if (el.tagName !== "TEXTAREA" && !(el.tagName === "INPUT" && TEXT_TYPES.indexOf(el.type) >= 0)) return;
      el.dispatchEvent(new Event("input", { bubbles: true }));
      el.dispatchEvent(new Event("change", { bubbles: true }));
    });
  }

  // Answers travel on different connections and can arrive out of order:
  // one older than the page shown (the server numbers its pages) is
  // dropped, as the page shown already holds everything it brings.
  // The answer's event goes to the page the post left from: once another
  // answer has replaced that page it no longer reaches the document, so
  // every page the script has seen listens on itself as well (the answer
  // still lands in the page shown, which the server names as its target).
  var shownSequence = null;
  var kept = null;
  // The number of the page shown: at first the one the document came with.
  function pageSequence() {
    if (shownSequence === null) {
      var shown = document.getElementById("shown");
      var n = shown ? Number(shown.getAttribute("data-page-sequence")) : 0;
      shownSequence = n > 0 ? n : 0;
    }
    return shownSequence;
  }
  function listenOnPage(page) {
    if (!page || page.shopListens) return;
    page.shopListens = true;
    page.addEventListener("htmx:beforeSwap", beforeSwap);
  }
  document.addEventListener("htmx:beforeRequest", function (e) {
    listenOnPage(e.detail.target);
    listenOnPage(document.getElementById("page"));
  });
  document.addEventListener("htmx:beforeSwap", beforeSwap);
  function beforeSwap(e) {
    // An event that bubbles from a page that is still shown reaches both
    // listeners: it is judged once.
    if (e.detail.shopJudged) return;
    e.detail.shopJudged = true;
    var xhr = e.detail.xhr;
    if (xhr && xhr.getResponseHeader("X-Session-Moved")) {
      // The post left with a session id a login or logout (in this tab or
      // another) has just replaced: the page is asked for again, with the
      // cookie the answer to that login brings.
      e.detail.shouldSwap = false;
      askAgain();
      return;
    }
    var sequence = Number(xhr && xhr.getResponseHeader("X-Page-Sequence")) || 0;
    var base = xhr ? xhr.getResponseHeader("X-Page-Base") : null;
    if (sequence) {
      if (sequence < pageSequence()) {
        e.detail.shouldSwap = false;
        return;
      }
      if (base !== null && Number(base) !== shownSequence) {
        // Parts of a page other than the one shown: the whole page is
        // asked for instead.
        e.detail.shouldSwap = false;
        askForPage();
        return;
      }
      shownSequence = sequence;
    }
    kept = { states: fieldStates(), sent: sentFields(e.detail), focus: null, typing: null };
    var a = document.activeElement;
    if (a && a.id && (a.tagName === "INPUT" || a.tagName === "SELECT" || a.tagName === "TEXTAREA")) {
      kept.focus = { id: a.id, start: a.selectionStart, end: a.selectionEnd };
    }
    if (base !== null) {
      e.detail.shouldSwap = false;
      if (xhr.status === 200 && typeof e.detail.serverResponse === "string") {
        if (!swapParts(e.detail.serverResponse)) {
          kept = null;
          shownSequence = 0;
          askForPage();
          return;
        }
      }
      afterSwap();
      return;
    }
    if (e.detail.shouldSwap && swapWhole(e.detail)) {
      e.detail.shouldSwap = false;
      afterSwap();
    }
  }

  // The posts of this page still on their way: each ends with its
  // request's "loadend" (also after an error, and for a post whose element
  // an answer has replaced, whose own events reach no listener here).
  var open = 0;
  var whenIdle = [];
  document.addEventListener("htmx:beforeRequest", function (e) {
    var xhr = e.detail.xhr;
    if (!xhr) return;
    open++;
    xhr.addEventListener("loadend", ended);
  });
  function ended() {
    open = Math.max(0, open - 1);
    if (open > 0) return;
    if (waiting.length) {
      sendWaiting();
      return;
    }
    var calls = whenIdle;
    whenIdle = [];
    calls.forEach(function (f) {
      f();
    });
  }

  // Each post waits for the answer to the one before: the server then
  // takes a field's report before the press that followed it, and every
  // post leaves from the page that answer brought (so it carries what that
  // page shows). A post whose element the answer replaced leaves from the
  // element of the same id and event in the new page; with none there,
  // the page no longer offers it and it is dropped.
  var waiting = [];
  var sending = false;
  document.addEventListener("htmx:confirm", function (e) {
    if (sending || (open === 0 && waiting.length === 0)) return;
    e.preventDefault();
    waiting.push({ elt: e.detail.elt, issue: e.detail.issueRequest, key: e.detail.elt.id + "|" + e.detail.elt.getAttribute("hx-vals") });
  });
  function sendWaiting() {
    sending = true;
    try {
      sendNext();
    } finally {
      sending = false;
    }
  }
  function sendNext() {
    while (waiting.length && open === 0) {
      var w = waiting.shift();
      if (w.elt.isConnected) {
        w.issue(true);
        continue;
      }
      var again = w.elt.id ? document.getElementById(w.elt.id) : null;
      if (again && again.id + "|" + again.getAttribute("hx-vals") === w.key && window.htmx) {
        window.htmx.ajax("POST", "/event", { source: again, target: "#page", swap: "outerHTML" });
      }
    }
  }
  // The width the browser's scroll bars take beside a box's content (0
  // where they lie over it), measured once on a box of its own.
  var scrollbar = null;
  function scrollbarWidth() {
    if (scrollbar === null && document.body) {
      var probe = document.createElement("div");
      probe.style.cssText = "position:absolute;left:-200px;top:-200px;width:100px;height:100px;overflow:scroll;visibility:hidden";
      document.body.appendChild(probe);
      scrollbar = Math.max(0, probe.offsetWidth - probe.clientWidth);
      document.body.removeChild(probe);
    }
    return scrollbar || 0;
  }
  // Asks for the page again once no other post of this page is on its way
  // (the login whose answer brings the new cookie may be one of them). A
  // login in another tab brings the cookie a moment later: each new try
  // waits twice as long as the one before, ten tries in all (some 5 s).
  var movedInARow = 0;
  function askAgain() {
    if (++movedInARow > 10) return;
    if (open > 1) whenIdle.push(askForPage);
    else setTimeout(askForPage, movedInARow === 1 ? 0 : 10 << (movedInARow - 2));
  }

  // Asks the server for the whole page (a post from a page the server did
  // not send last is answered with it).
  function askForPage() {
    if (document.getElementById("page") && window.htmx) {
      window.htmx.ajax("POST", "/event", { target: "#page", swap: "outerHTML", values: { _ev: "resized" } });
    }
  }

  // Puts each element of the answer in place of the page's element of its
  // id (see morphInto). False when an element has no place in the page
  // (nothing is changed then).
  function swapParts(html) {
    var tpl = document.createElement("template");
    tpl.innerHTML = html;
    var parts = Array.prototype.slice.call(tpl.content.children);
    var olds = [];
    for (var i = 0; i < parts.length; i++) {
      var old = parts[i].id ? document.getElementById(parts[i].id) : null;
      var page = document.getElementById("page");
      if (!old || !page || !page.contains(old) || old === page) return false;
      olds.push(old);
    }
    var morph = newMorph();
    var roots = parts.map(function (part, k) {
      return morphInto(olds[k], part, morph);
    });
    finishMorph(morph, roots);
    return true;
  }

  // Puts a whole page in place of the page shown (see morphInto). htmx's
  // own swap is not used for it: it would replace the field being typed in.
  // False (htmx swaps) when the answer holds no page or is not meant for
  // the page shown.
  function swapWhole(detail) {
    if (typeof detail.serverResponse !== "string") return false;
    var oldPage = document.getElementById("page");
    if (!oldPage || detail.target !== oldPage) return false;
    var tpl = document.createElement("template");
    tpl.innerHTML = detail.serverResponse;
    var newPage = tpl.content.querySelector("#page");
    if (!newPage) return false;
    var morph = newMorph();
    var root = morphInto(oldPage, newPage, morph);
    var title = tpl.content.querySelector("title");
    if (title) document.title = title.textContent;
    finishMorph(morph, [root]);
    return true;
  }

  // What one answer's morphing saw: the field being typed in (null when
  // none), the focused element and its id, the elements put in and the
  // htmx attributes of kept elements before idiomorph changed them.
  function newMorph() {
    var active = document.activeElement;
    return {
      live: typingField(),
      active: active,
      activeId: active && active !== document.body ? active.id : "",
      added: [],
      // Element, attribute name and value before, in threes.
      htmxBefore: [],
      typingKept: false,
    };
  }

  // Makes the element `old` the element `fresh` with idiomorph: elements are
  // matched by their ids (and those of the elements they hold), a matched
  // element is kept and takes the new attributes and content, the rest is
  // put in or taken out. The field being typed in is kept with its value,
  // its cursor, its selection and its pending report (see keepTyping).
  // Returns the element in the page's place of `old`.
  function morphInto(old, fresh, morph) {
    var live = morph.live && old.contains(morph.live) ? morph.live : null;
    window.Idiomorph.morph(old, fresh, {
      morphStyle: "outerHTML",
      // The typed-in field's value is the customer's; other focused
      // elements (a button) take everything new.
      ignoreActiveValue: live !== null,
      restoreFocus: true,
      callbacks: {
        // Idiomorph asks before it sets or takes out any attribute of a kept
        // element: for an htmx attribute the value before is noted (see
        // finishMorph).
        beforeAttributeUpdated: function (name, el, how) {
          if (name.charCodeAt(0) === 104 && name.indexOf("hx-") === 0) {
            morph.htmxBefore.push(el, name, how === "remove" ? "\n" : el.getAttribute(name));
          }
          return true;
        },
        afterNodeMorphed: function (from, to) {
          if (from === live) {
            keepTyping(live, to);
            morph.typingKept = true;
          }
        },
        afterNodeAdded: function (node) {
          if (node.nodeType === 1) morph.added.push(node);
        },
      },
    });
    return document.getElementById(fresh.id);
  }

  // The field being typed in, kept through a new page, takes the new
  // page's attributes (idiomorph leaves its value attribute, and a popup
  // menu's options or a text area's text, alone): what the server rendered
  // becomes the field's default, the value shown stays the customer's
  // (afterSwap applies a change the server made).
  function keepTyping(live, fresh) {
    var value = live.value;
    var start = null, end = null;
    try {
      start = live.selectionStart;
      end = live.selectionEnd;
    } catch (err) {
      // Number fields and popup menus have no selection.
    }
    if (fresh.hasAttribute("value")) {
      if (live.getAttribute("value") !== fresh.getAttribute("value")) live.setAttribute("value", fresh.getAttribute("value"));
    } else if (live.hasAttribute("value")) {
      live.removeAttribute("value");
    }
    if ((live.tagName === "SELECT" || live.tagName === "TEXTAREA") && live.innerHTML !== fresh.innerHTML) {
      live.innerHTML = fresh.innerHTML;
      live.value = value;
      if (start !== null && live.tagName === "TEXTAREA") live.setSelectionRange(start, end);
    }
  }

  // Lets htmx know the elements put in and the kept ones with other htmx
  // attributes (another trigger, another event: htmx takes them anew, as
  // it would a new element) and places the focus: where the server asks
  // for it (a message's button, a field to correct), else, when the
  // focused element was taken out, on the element of its id.
  function finishMorph(morph, roots) {
    var renewed = [];
    var h = morph.htmxBefore;
    for (var i = 0; i < h.length; i += 3) {
      if (h[i].getAttribute(h[i + 1]) !== h[i + 2] && renewed.indexOf(h[i]) < 0) renewed.push(h[i]);
    }
    if (window.htmx) processAnew(renewed, morph.added);
    kept.typing = morph.live && morph.typingKept && morph.live.isConnected ? morph.live : null;
    var focus = null;
    roots.forEach(function (el) {
      if (!focus && el) focus = el.matches("[autofocus]") ? el : el.querySelector("[autofocus]");
    });
    if (focus) {
      if (focus !== document.activeElement) focus.focus();
    } else if (morph.activeId && !morph.active.isConnected) {
      var again = document.getElementById(morph.activeId);
      if (again) again.focus();
    }
  }

  // Lets htmx take the kept elements with other htmx attributes, then the
  // elements put in. Elements put into the same element side by side (a new
  // list of 45 tiles) are taken in one pass over that element: a pass
  // costs about as much again as the elements it takes, so one for each
  // tile cost twice as much as the tiles. Only where nothing else in that
  // element posts (apart from what was renewed), so that no element htmx
  // already holds is taken again (a timer taken anew would start anew).
  function processAnew(renewed, added) {
    var byParent = new Map();
    added.forEach(function (el) {
      var parent = el.isConnected ? el.parentElement : null;
      if (!parent) return;
      if (!byParent.has(parent)) byParent.set(parent, []);
      byParent.get(parent).push(el);
    });
    var roots = renewed.filter(function (el) {
      return el.isConnected;
    });
    byParent.forEach(function (els, parent) {
      if (els.length > 1 && holdsOnly(parent, els, renewed)) roots.push(parent);
      else roots = roots.concat(els);
    });
    roots.forEach(function (el) {
      window.htmx.process(el);
    });
  }

  // Whether every element in `parent` that htmx acts on is one of `added`,
  // lies in one of them, or was renewed (the parent included).
  var HTMX_ATTRIBUTES = ["hx-post", "hx-trigger", "hx-vals", "hx-target", "hx-swap"];
  var HTMX_SELECTOR = HTMX_ATTRIBUTES.map(function (a) {
    return "[" + a + "]";
  }).join(",");
  function actsOn(el) {
    return HTMX_ATTRIBUTES.some(function (a) {
      return el.hasAttribute(a);
    });
  }
  function holdsOnly(parent, added, renewed) {
    if (actsOn(parent) && renewed.indexOf(parent) < 0) return false;
    for (var c = parent.firstElementChild; c; c = c.nextElementSibling) {
      if (added.indexOf(c) >= 0) continue;
      if (actsOn(c) && renewed.indexOf(c) < 0) return false;
      var inside = c.querySelectorAll(HTMX_SELECTOR);
      for (var i = 0; i < inside.length; i++) {
        if (renewed.indexOf(inside[i]) < 0) return false;
      }
    }
    return true;
  }

  // The field the customer is typing in: a field of the page with the
  // focus (not a button).
  function typingField() {
    var a = document.activeElement;
    var page = document.getElementById("page");
    if (!a || !a.id || !page || !page.contains(a) || !a.name) return null;
    if (a.tagName === "SELECT" || a.tagName === "TEXTAREA") return a;
    if (a.tagName !== "INPUT") return null;
    return ["hidden", "submit", "button", "reset", "image"].indexOf(a.type) < 0 ? a : null;
  }

  document.addEventListener("htmx:afterSettle", afterSwap);
  function afterSwap() {
    movedInARow = 0;
    setTimeout(reportListRows, 0);
    if (!kept) return;
    // What the customer set survives the new page unless the server changed
    // that field itself: the new page shows what the request sent (or, for
    // a field the request did not carry, what the old page showed).
    var now = fieldStates();
    var typing = kept.typing;
    Object.keys(kept.states).forEach(function (name) {
      var before = kept.states[name];
      var after = now[name];
      if (!after) return;
      var base = Object.prototype.hasOwnProperty.call(kept.sent, name) ? kept.sent[name] : before.rendered;
      if (typing && typing.name === name) {
        // The field kept through the swap shows what the customer typed;
        // only a change the server made to what it was sent, with nothing
        // typed since, is taken.
        if (after.rendered !== base && before.value === base && after.value !== after.rendered) {
          restoreField(name, after.rendered);
        }
        return;
      }
      if (before.value === after.value) return;
      if (after.rendered !== base) return;
      restoreField(name, before.value);
      // Typed after the post went out, the text has not reached the server,
      // and the field whose delayed trigger would have sent it is gone with
      // the old page: the new field reports it again.
      if (after.rendered !== before.value) reportTyping(name);
    });
    if (!typing && !document.querySelector("#page [autofocus]") && kept.focus) {
      var f = document.getElementById(kept.focus.id);
      if (f) {
        f.focus();
        try {
          if (kept.focus.start !== null && kept.focus.start !== undefined) {
            f.setSelectionRange(kept.focus.start, kept.focus.end);
          }
        } catch (err) {
          // Fields without a selection (number fields, popup menus) keep
          // the caret where it is.
        }
      }
    }
    kept = null;
  }

  // A new page that lands while a mouse button is held over a button
  // replaces the button pressed: the browser then clicks neither it nor
  // its successor. When the button is released over the successor (the
  // new page's element that posts the same event of the same control) and
  // no click reached it, it is clicked here, so a click is never lost to a
  // redraw.
  var pressed = null;
  function clickTarget(el) {
    var c = el && el.closest ? el.closest("#page [hx-post]") : null;
    if (!c) return null;
    var trigger = c.getAttribute("hx-trigger");
    return !trigger || trigger === "click" ? c : null;
  }
  function clickKey(el) {
    return el.id + "|" + el.getAttribute("hx-vals");
  }
  document.addEventListener("mousedown", function (e) {
    var c = e.button === 0 ? clickTarget(e.target) : null;
    pressed = c ? { el: c, key: clickKey(c), clicked: false } : null;
  }, true);
  document.addEventListener("click", function (e) {
    if (!pressed) return;
    var c = clickTarget(e.target);
    if (c && clickKey(c) === pressed.key) pressed.clicked = true;
  }, true);
  document.addEventListener("mouseup", function (e) {
    var p = pressed;
    if (!p || e.button !== 0 || p.el.isConnected) return;
    var now = clickTarget(e.target);
    if (!now || clickKey(now) !== p.key) return;
    // The browser's own click, if it comes, follows this event at once.
    setTimeout(function () {
      if (pressed === p) pressed = null;
      if (!p.clicked && now.isConnected && !now.disabled) now.click();
    }, 0);
  }, true);

  // A field that names a control in data-focus-after hands the focus to it
  // whenever it loses the focus (a field taken out of the page by a swap
  // hands nothing on).
  document.addEventListener("focusout", function (e) {
    var el = e.target;
    var next = el && el.isConnected && el.getAttribute ? el.getAttribute("data-focus-after") : null;
    var to = next ? document.getElementById(next) : null;
    if (to && to !== el && !to.disabled) to.focus();
  });

  // After each answer: the server's reports of what went wrong unseen go
  // to the script console, and the page of an ended shop closes its window
  // (once it is in place).
  document.addEventListener("htmx:afterRequest", function (e) {
    var xhr = e.detail && e.detail.xhr;
    var report = xhr ? xhr.getResponseHeader("X-Console-Report") : null;
    if (report) decodeURIComponent(report).split("\n").forEach(function (line) { console.error(line); });
    setTimeout(function () {
      var page = document.querySelector("#page[data-close-window]");
      if (page && !page.hasAttribute("data-close-asked")) {
        page.setAttribute("data-close-asked", "");
        window.close();
      }
    }, 0);
  });

  // A list that holds only the tiles around the rows shown (it carries
  // data-scroll-rows, the height of one row) reports the first row it
  // shows, 100 ms after its scrolling began and again while it goes on,
  // and whenever a new page shows another first row than last reported;
  // the answer brings the tiles there.
  var reportedRows = {};
  var rowTimers = {};
  function reportListRows() {
    if (!window.htmx) return;
    Array.prototype.forEach.call(document.querySelectorAll("#page [data-scroll-rows]"), function (el) {
      var step = Number(el.getAttribute("data-scroll-rows")) || 1;
      var row = Math.floor(el.scrollTop / step);
      if (reportedRows[el.id] === row) return;
      reportedRows[el.id] = row;
      window.htmx.ajax("POST", "/event", { target: "#page", swap: "outerHTML", values: { _ctl: el.id, _ev: "scroll", _arg: String(row) } });
    });
  }
  document.addEventListener("scroll", function (e) {
    var el = e.target;
    if (!el || !el.hasAttribute || !el.hasAttribute("data-scroll-rows") || rowTimers[el.id]) return;
    rowTimers[el.id] = setTimeout(function () {
      delete rowTimers[el.id];
      reportListRows();
    }, 100);
  }, true);
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", reportListRows);
  else setTimeout(reportListRows, 0);

  var pending = null;
  window.addEventListener("resize", function () {
    if (pending) clearTimeout(pending);
    pending = setTimeout(function () {
      pending = null;
      if (document.getElementById("page") && window.htmx) {
        window.htmx.ajax("POST", "/event", { target: "#page", swap: "outerHTML", values: { _ev: "resized" } });
      }
    }, 250);
  });
})();
