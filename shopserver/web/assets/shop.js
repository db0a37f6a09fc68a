// The shop's page script: every event post carries the window's size and
// pixel ratio; a changed window size is reported to the server; and what is
// typed into a field while a post is on its way survives the new page
// (unless the server changed that field itself), as does the focus.
(function () {
  "use strict";
  var sent = {};
  document.addEventListener("htmx:configRequest", function (e) {
    var p = e.detail.parameters;
    p._w = String(window.innerWidth);
    p._h = String(window.innerHeight);
    p._dpr = String(window.devicePixelRatio || 1);
    sent = {};
    Object.keys(p).forEach(function (k) {
      if (k.indexOf("f:") === 0) sent[k.substring(2)] = String(p[k]);
    });
  });

  var kept = null;
  document.addEventListener("htmx:beforeSwap", function () {
    kept = { values: {}, focus: null };
    document.querySelectorAll("#page input[name^='f:']").forEach(function (el) {
      kept.values[el.id] = el.value;
    });
    var a = document.activeElement;
    if (a && a.id && a.tagName === "INPUT") {
      kept.focus = { id: a.id, start: a.selectionStart, end: a.selectionEnd };
    }
  });
  document.addEventListener("htmx:afterSettle", function () {
    if (!kept) return;
    Object.keys(kept.values).forEach(function (id) {
      var el = document.getElementById(id);
      // The server left the field as it was sent: keep what was typed since.
      if (el && Object.prototype.hasOwnProperty.call(sent, id) && el.defaultValue === sent[id]) {
        el.value = kept.values[id];
      }
    });
    if (!document.querySelector("#page [autofocus]") && kept.focus) {
      var f = document.getElementById(kept.focus.id);
      if (f) {
        f.focus();
        try {
          f.setSelectionRange(kept.focus.start, kept.focus.end);
        } catch (err) {
          // Fields without a selection (none here) keep the caret where it is.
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
