// 页面的中文文字。
var TEXT = {
  settings: "设置",
  background: "背景",
  room: "房间",
  meadow: "草地",
  forest: "森林",
  locked_meadow: "发现10个",
  locked_forest: "发现20个",
  sound: "声音",
  soundfx: "音效",
  music: "音乐",
  volume: "音乐音量",
  accounts: "社交账号",
  accounts_what:
    "关联一个社交网络账号，就能分享小人身上发生的事：你的截图，以及你发现全部之后的留言，" +
    "会通过游戏的分享服务发送到你关联的账号。游戏只发布你发送的内容，而且只在你按下“发送”时发布。",
  accounts_none: "这台设备上还没有关联任何账号。",
  back_to_settings: "返回设置",
  share: "分享",
  share_goes_to: "你的帖子将发到：",
  share_page: "Dezevod 分享页面",
  share_linked: "你关联的账号会从那里收到。",
  share_how: "按“发送”发布，或按“取消”。",
  refresh: "刷新",
  close: "关闭",
  message: "你的留言",
  message_hint: "为你的照片写点什么",
  cancel: "取消",
  next: "下一步"
};
