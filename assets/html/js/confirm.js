// The confirmation page before a post: where it goes. The game's Send and Cancel buttons lie
// below; the page tells the game it is ready for Send once it has loaded.
(function () {
  var el = Bridge.element;
  var card = el("div", "card");
  card.appendChild(el("h1", null, TEXT.share));
  card.appendChild(el("p", null, TEXT.share_goes_to));
  var list = el("ul", "accounts");
  list.appendChild(el("li", null, TEXT.share_page));
  card.appendChild(list);
  card.appendChild(el("p", "note", TEXT.share_linked));
  card.appendChild(el("p", "note", TEXT.share_how));
  var buttons = el("div", "buttons");
  var refresh = Bridge.button(TEXT.refresh, "quiet", function () {
    Bridge.send("sns:");
  });
  refresh.id = "refresh";
  var close = Bridge.button(TEXT.close, "quiet", function () {
    Bridge.send("view:close");
  });
  close.id = "close";
  buttons.appendChild(refresh);
  buttons.appendChild(close);
  card.appendChild(buttons);
  document.body.appendChild(card);
  // Once the page has loaded: a command while it loads would cut its loading short.
  window.addEventListener("load", function () {
    window.setTimeout(function () {
      Bridge.send("view:activateSend");
    }, 0);
  });
})();
