#include "table/TableCaptionTexts.h"

#include "app/Localisation.h"
#include "app/NumberFormat.h"

namespace {

std::string chipsText(std::int64_t amount) {
    char text[32];
    Get_CommaNumber(amount, text);
    return text;
}

// kCaptionTextCount patterns per language, language-major, in the order of CaptionText.
const char* const kTexts[kLanguageCount * kCaptionTextCount] = {
    // 0 ko: Korean
    "팟 {pot} · 콜 {call} · 필요 승률 {need}%",
    "{name} 승리: {amount}",
    "{name} 승리 ({from}): {amount}",
    "당신의 승리: {amount}",
    "당신의 승리 ({from}): {amount}",
    "{names} 분할: {amount}",
    "{names} 분할 ({from}): {amount}",
    "족보: {hand}",
    "메인 팟",
    "사이드 팟 {number}",
    "당신",
    ", ",
    // 1 en: English
    "Pot {pot} · to call {call} · you need {need} %",
    "{name} wins {amount}",
    "{name} wins {from}: {amount}",
    "You win {amount}",
    "You win {from}: {amount}",
    "{names} split {amount}",
    "{names} split {from}: {amount}",
    "with {hand}",
    "the main pot",
    "side pot {number}",
    "you",
    " and ",
    // 2 ja: Japanese
    "ポット {pot} · コール {call} · 必要勝率 {need}%",
    "{name}の勝ち: {amount}",
    "{name}の勝ち（{from}）: {amount}",
    "あなたの勝ち: {amount}",
    "あなたの勝ち（{from}）: {amount}",
    "{names}で分配: {amount}",
    "{names}で分配（{from}）: {amount}",
    "役: {hand}",
    "メインポット",
    "サイドポット{number}",
    "あなた",
    "と",
    // 3 zh_hant: Traditional Chinese
    "底池 {pot} · 跟注 {call} · 所需勝率 {need}%",
    "{name} 贏得 {amount}",
    "{name} 贏得{from}: {amount}",
    "你贏得 {amount}",
    "你贏得{from}: {amount}",
    "{names} 平分 {amount}",
    "{names} 平分{from}: {amount}",
    "牌型: {hand}",
    "主池",
    "邊池{number}",
    "你",
    "和",
    // 4 es: Spanish
    "Bote {pot} · para igualar {call} · necesitas {need} %",
    "{name} gana {amount}",
    "{name} gana {from}: {amount}",
    "Ganas {amount}",
    "Ganas {from}: {amount}",
    "{names} se reparten {amount}",
    "{names} se reparten {from}: {amount}",
    "con {hand}",
    "el bote principal",
    "el bote secundario {number}",
    "tú",
    " y ",
    // 5 ru: Russian
    "Банк {pot} · колл {call} · нужно {need} %",
    "{name} выигрывает {amount}",
    "{name} выигрывает {from}: {amount}",
    "Вы выигрываете {amount}",
    "Вы выигрываете {from}: {amount}",
    "{names} делят {amount}",
    "{names} делят {from}: {amount}",
    "с комбинацией {hand}",
    "основной банк",
    "побочный банк {number}",
    "вы",
    " и ",
    // 6 pt_br: Brazilian Portuguese
    "Pote {pot} · para pagar {call} · você precisa de {need}%",
    "{name} ganha {amount}",
    "{name} ganha {from}: {amount}",
    "Você ganha {amount}",
    "Você ganha {from}: {amount}",
    "{names} dividem {amount}",
    "{names} dividem {from}: {amount}",
    "com {hand}",
    "o pote principal",
    "o pote paralelo {number}",
    "você",
    " e ",
    // 7 fr: French
    "Pot {pot} · à suivre {call} · il vous faut {need} %",
    "{name} gagne {amount}",
    "{name} gagne {from} : {amount}",
    "Vous gagnez {amount}",
    "Vous gagnez {from} : {amount}",
    "{names} partagent {amount}",
    "{names} partagent {from} : {amount}",
    "avec {hand}",
    "le pot principal",
    "le pot annexe {number}",
    "vous",
    " et ",
    // 8 de: German
    "Pot {pot} · zu callen {call} · nötig {need} %",
    "{name} gewinnt {amount}",
    "{name} gewinnt {from}: {amount}",
    "Sie gewinnen {amount}",
    "Sie gewinnen {from}: {amount}",
    "{names} teilen {amount}",
    "{names} teilen {from}: {amount}",
    "mit {hand}",
    "den Hauptpot",
    "Sidepot {number}",
    "Sie",
    " und ",
    // 9 zh_hans: Simplified Chinese
    "底池 {pot} · 跟注 {call} · 所需胜率 {need}%",
    "{name} 赢得 {amount}",
    "{name} 赢得{from}: {amount}",
    "你赢得 {amount}",
    "你赢得{from}: {amount}",
    "{names} 平分 {amount}",
    "{names} 平分{from}: {amount}",
    "牌型: {hand}",
    "主池",
    "边池{number}",
    "你",
    "和",
    // 10 it: Italian
    "Piatto {pot} · da chiamare {call} · ti serve il {need}%",
    "{name} vince {amount}",
    "{name} vince {from}: {amount}",
    "Vinci {amount}",
    "Vinci {from}: {amount}",
    "{names} si dividono {amount}",
    "{names} si dividono {from}: {amount}",
    "con {hand}",
    "il piatto principale",
    "il piatto laterale {number}",
    "tu",
    " e ",
    // 11 th: Thai
    "พอต {pot} · ต้องคอล {call} · ต้องการ {need}%",
    "{name} ชนะ {amount}",
    "{name} ชนะ{from}: {amount}",
    "คุณชนะ {amount}",
    "คุณชนะ{from}: {amount}",
    "{names} แบ่ง {amount}",
    "{names} แบ่ง{from}: {amount}",
    "ด้วย {hand}",
    "พอตหลัก",
    "พอตรอง {number}",
    "คุณ",
    " และ ",
    // 12 id: Indonesian
    "Pot {pot} · untuk call {call} · perlu {need}%",
    "{name} menang {amount}",
    "{name} menang {from}: {amount}",
    "Anda menang {amount}",
    "Anda menang {from}: {amount}",
    "{names} berbagi {amount}",
    "{names} berbagi {from}: {amount}",
    "dengan {hand}",
    "pot utama",
    "pot samping {number}",
    "Anda",
    " dan ",
    // 13 vi: Vietnamese
    "Pot {pot} · cần theo {call} · cần thắng {need}%",
    "{name} thắng {amount}",
    "{name} thắng {from}: {amount}",
    "Bạn thắng {amount}",
    "Bạn thắng {from}: {amount}",
    "{names} chia {amount}",
    "{names} chia {from}: {amount}",
    "với {hand}",
    "pot chính",
    "pot phụ {number}",
    "bạn",
    " và ",
    // 14 hi: Hindi
    "पॉट {pot} · कॉल के लिए {call} · ज़रूरत {need}%",
    "{name} ने {amount} जीते",
    "{name} ने {from} जीता: {amount}",
    "आपने {amount} जीते",
    "आपने {from} जीता: {amount}",
    "{names} ने {amount} बाँटे",
    "{names} ने {from} बाँटा: {amount}",
    "{hand} के साथ",
    "मुख्य पॉट",
    "साइड पॉट {number}",
    "आप",
    " और ",
    // 15 tr: Turkish
    "Pot {pot} · görmek için {call} · gereken %{need}",
    "{name} {amount} kazandı",
    "{name} {from} kazandı: {amount}",
    "{amount} kazandınız",
    "{from} kazandınız: {amount}",
    "{names} {amount} paylaştı",
    "{names} {from} paylaştı: {amount}",
    "{hand} ile",
    "ana potu",
    "{number}. yan potu",
    "siz",
    " ve ",
};

}  // namespace

const char* captionText(CaptionText text, int language) {
    return kTexts[languageRow(language) * kCaptionTextCount + static_cast<int>(text)];
}

std::string fillCaption(std::string pattern, const std::string& key, const std::string& value) {
    const std::string braced = "{" + key + "}";
    for (std::size_t at = pattern.find(braced); at != std::string::npos;
         at = pattern.find(braced, at + value.size())) {
        pattern.replace(at, braced.size(), value);
    }
    return pattern;
}

std::string potOddsLine(std::int64_t pot, std::int64_t call, int language) {
    const std::int64_t whole = pot + call;
    const std::int64_t need = whole > 0 ? (call * 100 + whole / 2) / whole : 0;
    std::string line = fillCaption(captionText(CaptionText::PotOdds, language), "pot", chipsText(pot));
    line = fillCaption(std::move(line), "call", chipsText(call));
    return fillCaption(std::move(line), "need", std::to_string(need));
}
