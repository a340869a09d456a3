// English texts of the pages.
var TEXT = {
  settings: "Settings",
  background: "Background",
  room: "Room",
  meadow: "Meadow",
  forest: "Forest",
  locked_meadow: "Find 10",
  locked_forest: "Find 20",
  sound: "Sound",
  soundfx: "Sound effects",
  music: "Music",
  volume: "Music volume",
  accounts: "Social accounts",
  accounts_what:
    "Link an account of a social network to share what happens to the little man: your " +
    "screenshots, and your message once you have found everything, go from the game's share " +
    "service to the accounts you link. The game posts only what you send, and only when you " +
    "press Send.",
  accounts_none: "No account is linked on this device yet.",
  back_to_settings: "Back to the settings",
  share: "Share",
  share_goes_to: "Your post goes to:",
  share_page: "Dezevod's share page",
  share_linked: "The accounts you linked get it from there.",
  share_how: "Press Send to post it, or Cancel.",
  refresh: "Update",
  close: "Close",
  message: "Your message",
  message_hint: "Write something about your photo",
  cancel: "Cancel",
  next: "Next"
};
