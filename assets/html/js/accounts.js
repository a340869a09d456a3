// The accounts page: what linking a social account does, and the way back to the settings, which
// reopens the settings page with the settings it was given.
(function () {
  var el = Bridge.element;
  var card = el("div", "card");
  card.appendChild(el("h1", null, TEXT.accounts));
  card.appendChild(el("p", null, TEXT.accounts_what));
  card.appendChild(el("p", "note", TEXT.accounts_none));
  var back = Bridge.button(TEXT.back_to_settings, null, function () {
    window.location.href = Bridge.sibling("accounts", "configuration");
  });
  back.id = "back";
  card.appendChild(back);
  document.body.appendChild(card);
})();
