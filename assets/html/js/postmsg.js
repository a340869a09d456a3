// The message page of a screenshot post: the photo shows through below the card.
(function () {
  var el = Bridge.element;
  var card = el("div", "card");
  card.appendChild(el("h1", null, TEXT.message));
  var text = el("textarea");
  text.id = "message";
  text.maxLength = 280;
  text.placeholder = TEXT.message_hint;
  text.setAttribute("aria-label", TEXT.message);
  card.appendChild(text);
  document.body.appendChild(card);
  var buttons = el("div", "buttons bottom");
  var cancel = Bridge.button(TEXT.cancel, "quiet", function () {
    Bridge.send("postmsg:cancel");
  });
  cancel.id = "cancel";
  var submit = Bridge.button(TEXT.next, null, function () {
    Bridge.send("postmsg:submit=" + encodeURIComponent(text.value));
  });
  submit.id = "submit";
  buttons.appendChild(cancel);
  buttons.appendChild(submit);
  document.body.appendChild(buttons);
})();
