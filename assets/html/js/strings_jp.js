// ページの日本語テキスト。
var TEXT = {
  settings: "設定",
  background: "背景",
  room: "へや",
  meadow: "草原",
  forest: "森",
  locked_meadow: "10個見つけて",
  locked_forest: "20個見つけて",
  sound: "サウンド",
  soundfx: "効果音",
  music: "音楽",
  volume: "音楽の音量",
  accounts: "SNSアカウント",
  accounts_what:
    "SNSのアカウントをつなぐと、小さな男に起きたことをシェアできます。スクリーンショットや、" +
    "すべて見つけたときのメッセージが、ゲームのシェアサービスからつないだアカウントに届きます。" +
    "ゲームが投稿するのは、あなたが送ったものだけ、それも「送信」を押したときだけです。",
  accounts_none: "この端末にはまだアカウントがつながっていません。",
  back_to_settings: "設定にもどる",
  share: "シェア",
  share_goes_to: "投稿先：",
  share_page: "Dezevodのシェアページ",
  share_linked: "つないだアカウントにはそこから届きます。",
  share_how: "「送信」で投稿、「キャンセル」でやめます。",
  refresh: "更新",
  close: "閉じる",
  message: "メッセージ",
  message_hint: "写真について何か書いてね",
  cancel: "キャンセル",
  next: "次へ"
};
