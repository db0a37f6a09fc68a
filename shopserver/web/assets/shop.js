// The shop's page script: every event post carries the window's size and
// pixel ratio; a changed window size is reported to the server; and what a
// customer set in any field while a post is on its way (typed text, a
// popup menu's choice, a check box, a radio button) survives the new page
// unless the server changed that field itself, as does the focus.
// Text typed after a post went out, which the new page cancelled the
// field's delayed report of, is reported again by the new page's field; an
// answer older than the page shown is dropped.
(function () {
  "use strict";
  document.addEventListener("htmx:configRequest", function (e) {
    var p = e.detail.parameters;
    p._w = String(window.innerWidth);
    p._h = String(window.innerHeight);
    p._dpr = String(window.devicePixelRatio || 1);
  });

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
      var st = states[el.name] || (states[el.name] = { value: null, rendered: null });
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
  var shownSequence = 0;
  var kept = null;
  document.addEventListener("htmx:beforeSwap", function (e) {
    var xhr = e.detail.xhr;
    var sequence = Number(xhr && xhr.getResponseHeader("X-Page-Sequence")) || 0;
    if (sequence) {
      if (sequence < shownSequence) {
        e.detail.shouldSwap = false;
        return;
      }
      shownSequence = sequence;
    }
    kept = { states: fieldStates(), sent: sentFields(e.detail), focus: null };
    var a = document.activeElement;
    if (a && a.id && (a.tagName === "INPUT" || a.tagName === "SELECT" || a.tagName === "TEXTAREA")) {
      kept.focus = { id: a.id, start: a.selectionStart, end: a.selectionEnd };
    }
  });
  document.addEventListener("htmx:afterSettle", function () {
    if (!kept) return;
    // What the customer set survives the new page unless the server changed
    // that field itself: the new page shows what the request sent (or, for
    // a field the request did not carry, what the old page showed).
    var now = fieldStates();
    Object.keys(kept.states).forEach(function (name) {
      var before = kept.states[name];
      var after = now[name];
      if (!after || before.value === after.value) return;
      var base = Object.prototype.hasOwnProperty.call(kept.sent, name) ? kept.sent[name] : before.rendered;
      if (after.rendered !== base) return;
      restoreField(name, before.value);
      // Typed after the post went out, the text has not reached the server,
      // and the field whose delayed trigger would have sent it is gone with
      // the old page: the new field reports it again.
      if (after.rendered !== before.value) reportTyping(name);
    });
    if (!document.querySelector("#page [autofocus]") && kept.focus) {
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
  });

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
