// How a page talks to the game: it navigates to command URLs, which the game reads before they
// load. Commands go one at a time, a little apart, so that a quick second one never cuts off the
// first before the game has seen it.
var Bridge = (function () {
  var queue = [];
  var sending = false;
  var GAP_MS = 50;

  function next() {
    if (queue.length === 0) {
      sending = false;
      return;
    }
    sending = true;
    window.location.href = queue.shift();
    window.setTimeout(next, GAP_MS);
  }

  function send(command) {
    queue.push(command);
    if (!sending) {
      next();
    }
  }

  // The value of a parameter of the page's own query, decoded; null when it is not there.
  function param(name) {
    var pairs = window.location.search.substring(1).split("&");
    for (var i = 0; i < pairs.length; i++) {
      var eq = pairs[i].indexOf("=");
      var key = eq < 0 ? pairs[i] : pairs[i].substring(0, eq);
      if (key === name) {
        var value = eq < 0 ? "" : pairs[i].substring(eq + 1);
        try {
          return decodeURIComponent(value);
        } catch (e) {
          return value;
        }
      }
    }
    return null;
  }

  // This page's file name with one word of it replaced: the settings page of an accounts page.
  function sibling(word, replacement) {
    var file = window.location.pathname.split("/").pop();
    return file.replace(word, replacement) + window.location.search;
  }

  function element(tag, className, text) {
    var node = document.createElement(tag);
    if (className) {
      node.className = className;
    }
    if (text) {
      node.textContent = text;
    }
    return node;
  }

  function button(text, className, onPress) {
    var node = element("button", className ? "button " + className : "button", text);
    node.type = "button";
    node.addEventListener("click", onPress);
    return node;
  }

  return { send: send, param: param, sibling: sibling, element: element, button: button };
})();
