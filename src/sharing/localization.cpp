/*
 * Holds the run-time texts in their languages and fills in their placeholders. A lookup goes by
 * message id and then by language code, and falls back to English.
 * getLocalizedMsgWithPlaceholders() joins the two steps: it finds the text first, then replaces
 * the placeholders in it.
 */
#include "sharing/localization.h"

namespace dz {

// Built on the first call and shared afterwards. Language codes are matched exactly, and Japanese
// is stored under "jp". The "%s" in the unknown HTTP error is a plain placeholder for
// fillPlaceholders(), not a printf format, so a translation has to keep it for the status to
// appear.
const MessageCatalogue& localizedMessages() {
    static const MessageCatalogue catalogue = {
        {UI_RETRY, {{"en", "Retry"}, {"zh", "重试"}, {"it", "Riprova"}, {"jp", "リトライ"}}},
        {UI_CANCEL, {{"en", "Cancel"}, {"zh", "取消"}, {"it", "Annulla"}, {"jp", "キャンセル"}}},
        {UI_ERROR, {{"en", "Error"}, {"zh", "错误"}, {"it", "Errore"}, {"jp", "エラー"}}},
        {ERR_SCREENSHOT_UPLOAD_NO_PATH_TO_IMAGE_FILE,
         {{"en", "Could not create path to image file"},
          {"zh", "无法创建图片路径"},
          {"it", "Errore di creazione immagine"},
          {"jp", "イメージファイルのパスを作成できません。"}}},
        {ERR_SCREENSHOT_UPLOAD_CANNOT_READ_IMAGE_FILE,
         {{"en", "Could not read image file"},
          {"zh", "无法读取图片"},
          {"it", "Impossibile caricare l'immagine"},
          {"jp", "ファイルの読込みに失敗しました。"}}},
        {ERR_SCREENSHOT_UPLOAD_NO_CONNECTION_TO_SERVER,
         {{"en", "Could not establish connection to server"},
          {"zh", "无法与服务器连接"},
          {"it", "Impossibile stabilire conessione con il server"},
          {"jp", "サーバへの接続を確立できません。"}}},
        {ERR_SCREENSHOT_UPLOAD_HTTP_NOT_FOUND,
         {{"en", "Could not find upload service on server"},
          {"zh", "无上传服务"},
          {"it", "Errore di caricamento"},
          {"jp", "サーバ上にアップロードサービスがみつかりません。"}}},
        {ERR_SCREENSHOT_UPLOAD_UNKNOWN_HTTP,
         {{"en", "Unknown HTTP error (status=%s)"},
          {"zh", "未知HTTP错误，状态代码=%s"},
          {"it", "Errore sconosciuto, status=%s"},
          {"jp", "予期せぬHTTPエラー。ステータス＝%s"}}},
    };
    return catalogue;
}

std::string getLocalizedMsg(const MessageCatalogue& catalogue, int id,
                            const std::string& language) {
    auto record = catalogue.find(id);
    if (record == catalogue.end()) {
        return "*** STRING NOT FOUND ***";
    }
    const auto& texts = record->second;
    auto english = texts.find("en");
    // A message without an English text falls back to an empty string.
    const std::string englishText = english == texts.end() ? std::string() : english->second;
    auto text = texts.find(language);
    if (text == texts.end()) {
        return englishText;
    }
    // The mark makes an empty translation visible: an empty Italian text for "Retry" would show as
    // "***Retry".
    return text->second.empty() ? "***" + englishText : text->second;
}

std::string getLocalizedMsg(int id, const std::string& language) {
    return getLocalizedMsg(localizedMessages(), id, language);
}

std::string fillPlaceholders(const std::string& text, const Placeholders& placeholders) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::pair<const std::string, std::string>* match = nullptr;
        for (const auto& entry : placeholders) {
            // Empty placeholders must be skipped, as they would match everywhere without moving
            // pos and the loop would never end. Near the end of the text compare() sees fewer
            // characters and so finds no match. The size test lets a longer placeholder win: with
            // "%s" and "%s1" both defined, "%s1" is replaced whole.
            if (!entry.first.empty() && text.compare(pos, entry.first.size(), entry.first) == 0 &&
                (!match || entry.first.size() > match->first.size())) {
                match = &entry;
            }
        }
        if (match) {
            out += match->second;
            pos += match->first.size();
        } else {
            out += text[pos++];
        }
    }
    return out;
}

std::string getLocalizedMsgWithPlaceholders(int id, const std::string& language,
                                            const Placeholders& placeholders) {
    return fillPlaceholders(getLocalizedMsg(id, language), placeholders);
}

}  // namespace dz
