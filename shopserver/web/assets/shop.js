// The shop's page script: every event post carries the window's size and
// pixel ratio, and a changed window size is reported to the server.
(function () {
  "use strict";
  document.addEventListener("htmx:configRequest", function (e) {
    e.detail.parameters._w = String(window.innerWidth);
    e.detail.parameters._h = String(window.innerHeight);
    e.detail.parameters._dpr = String(window.devicePixelRatio || 1);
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
