// Testi italiani delle pagine.
var TEXT = {
  settings: "Impostazioni",
  background: "Sfondo",
  room: "Stanza",
  meadow: "Prato",
  forest: "Bosco",
  locked_meadow: "Trovane 10",
  locked_forest: "Trovane 20",
  sound: "Suono",
  soundfx: "Effetti sonori",
  music: "Musica",
  volume: "Volume musica",
  accounts: "Account social",
  accounts_what:
    "Collega un account di un social network per condividere quello che succede all'omino: " +
    "le tue foto, e il tuo messaggio quando avrai scoperto tutto, passano dal servizio di " +
    "condivisione del gioco agli account che colleghi. Il gioco pubblica solo ciò che invii, " +
    "e solo quando premi Invia.",
  accounts_none: "Su questo dispositivo non è ancora collegato nessun account.",
  back_to_settings: "Torna alle impostazioni",
  share: "Condividi",
  share_goes_to: "Il tuo post va a:",
  share_page: "La pagina di condivisione di Dezevod",
  share_linked: "Gli account che hai collegato lo ricevono da lì.",
  share_how: "Premi Invia per pubblicarlo, oppure Annulla.",
  refresh: "Aggiorna",
  close: "Chiudi",
  message: "Il tuo messaggio",
  message_hint: "Scrivi qualcosa sulla tua foto",
  cancel: "Annulla",
  next: "Avanti"
};
