// The settings page: background, sound effects, music and its volume. Every change goes to the
// game at once; the game's own OK button below the page saves and closes.
(function () {
  var BACKGROUNDS = [
    { name: "anim_background_01", look: "room", unlock: null },
    { name: "anim_background_02", look: "meadow", unlock: "bg2unlocked" },
    { name: "anim_background_03", look: "forest", unlock: "bg3unlocked" }
  ];
  var VOLUME_EVERY_MS = 150;
  var el = Bridge.element;

  function backgrounds() {
    var current = Bridge.param("background");
    var row = el("div", "backgrounds");
    var tiles = [];
    BACKGROUNDS.forEach(function (bg) {
      var tile = el("button", "tile " + bg.look);
      tile.type = "button";
      var open = bg.unlock === null || Bridge.param(bg.unlock) === "true";
      tile.appendChild(el("span", null, open ? TEXT[bg.look] : TEXT["locked_" + bg.look]));
      tile.disabled = !open;
      if (open && bg.name === current) {
        tile.classList.add("selected");
      }
      tile.addEventListener("click", function () {
        tiles.forEach(function (t) {
          t.classList.remove("selected");
        });
        tile.classList.add("selected");
        Bridge.send("setting:background=" + encodeURIComponent(bg.name));
      });
      tile.id = "background-" + bg.look;
      tiles.push(tile);
      row.appendChild(tile);
    });
    return row;
  }

  function switchRow(id, label, setting) {
    var row = el("div", "row");
    row.appendChild(el("label", null, label));
    var sw = el("button", "switch");
    sw.type = "button";
    sw.id = id;
    sw.setAttribute("role", "switch");
    sw.setAttribute("aria-label", label);
    sw.setAttribute("aria-checked", Bridge.param(setting) === "true" ? "true" : "false");
    sw.addEventListener("click", function () {
      var on = sw.getAttribute("aria-checked") !== "true";
      sw.setAttribute("aria-checked", on ? "true" : "false");
      Bridge.send("setting:" + setting + "=" + (on ? "true" : "false"));
    });
    row.appendChild(sw);
    return row;
  }

  // The volume follows the slider, a few times a second while it moves and once where it stops.
  function volumeRow() {
    var row = el("div", "row");
    row.appendChild(el("label", null, TEXT.volume));
    var slider = el("input", "volume");
    slider.type = "range";
    slider.id = "mvolume";
    slider.min = "0";
    slider.max = "100";
    slider.step = "5";
    slider.setAttribute("aria-label", TEXT.volume);
    var start = parseFloat(Bridge.param("mvolume"));
    slider.value = String(Math.round((isFinite(start) ? start : 0.4) * 100));
    var sent = slider.value;
    var timer = null;
    function flush() {
      timer = null;
      if (slider.value !== sent) {
        sent = slider.value;
        Bridge.send("setting:mvolume=" + Number(slider.value) / 100);
      }
    }
    slider.addEventListener("input", function () {
      if (timer === null) {
        timer = window.setTimeout(flush, VOLUME_EVERY_MS);
      }
    });
    slider.addEventListener("change", function () {
      if (timer !== null) {
        window.clearTimeout(timer);
      }
      flush();
    });
    row.appendChild(slider);
    return row;
  }

  var card = el("div", "card");
  card.appendChild(el("h1", null, TEXT.settings));
  card.appendChild(el("h2", null, TEXT.background));
  card.appendChild(backgrounds());
  card.appendChild(el("h2", null, TEXT.sound));
  card.appendChild(switchRow("soundfx", TEXT.soundfx, "soundfx"));
  card.appendChild(switchRow("soundbg", TEXT.music, "soundbg"));
  card.appendChild(volumeRow());
  var accounts = Bridge.button(TEXT.accounts, "quiet", function () {
    Bridge.send("sns:");
  });
  accounts.id = "accounts";
  card.appendChild(accounts);
  document.body.appendChild(card);
})();
