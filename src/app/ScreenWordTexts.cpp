#include "app/ScreenWordTexts.h"

#include "app/Localisation.h"
#include "app/PlayerState.h"

namespace {

// One row per language in the game's language order, one column per ScreenWord. The actions are
// the hand log's words; English keeps the book's.
constexpr const char* kScreenWords[kLanguageCount][kScreenWordCount] = {
    // 0 ko
    {"나", "폴드", "체크", "콜", "벳", "레이즈", "올인", "판돈", "구매", "무료", "사용자 ID: %s", "버전 %s"},
    // 1 en
    {"You", "Fold", "Check", "Call", "Bet", "Raise", "All-in", "STAKES", "BUY", "Free", "User Id: %s",
     "ver : %s"},
    // 2 ja
    {"あなた", "フォールド", "チェック", "コール", "ベット", "レイズ", "オールイン", "ステークス", "購入",
     "無料", "ユーザーID: %s", "バージョン %s"},
    // 3 zh_hant
    {"你", "棄牌", "過牌", "跟注", "下注", "加注", "全下", "盲注", "購買", "免費", "用戶 ID：%s", "版本 %s"},
    // 4 es
    {"Tú", "Retirarse", "Pasar", "Igualar", "Apostar", "Subir", "All-in", "CIEGAS", "COMPRAR", "Gratis",
     "ID de usuario: %s", "versión %s"},
    // 5 ru
    {"Вы", "Фолд", "Чек", "Колл", "Бет", "Рейз", "Олл-ин", "СТАВКИ", "КУПИТЬ", "Бесплатно", "ID игрока: %s",
     "версия %s"},
    // 6 pt_br
    {"Você", "Desistir", "Passar", "Pagar", "Apostar", "Aumentar", "All-in", "APOSTAS", "COMPRAR", "Grátis",
     "ID do usuário: %s", "versão %s"},
    // 7 fr
    {"Vous", "Se coucher", "Parole", "Suivre", "Miser", "Relancer", "Tapis", "BLINDES", "ACHETER", "Gratuit",
     "ID utilisateur : %s", "version %s"},
    // 8 de
    {"Du", "Passen", "Checken", "Mitgehen", "Setzen", "Erhöhen", "All-in", "EINSÄTZE", "KAUFEN", "Gratis",
     "Benutzer-ID: %s", "Version %s"},
    // 9 zh_hans
    {"你", "弃牌", "过牌", "跟注", "下注", "加注", "全下", "盲注", "购买", "免费", "用户 ID：%s", "版本 %s"},
    // 10 it
    {"Tu", "Lascia", "Passa", "Vedi", "Punta", "Rilancia", "All-in", "PUNTATE", "ACQUISTA", "Gratis",
     "ID utente: %s", "versione %s"},
    // 11 th
    {"คุณ", "หมอบ", "เช็ค", "คอล", "เบท", "เรส", "ออลอิน", "เดิมพัน", "ซื้อ", "ฟรี", "รหัสผู้ใช้: %s", "เวอร์ชัน %s"},
    // 12 id
    {"Anda", "Fold", "Check", "Call", "Bet", "Raise", "All-in", "TARUHAN", "BELI", "Gratis",
     "ID Pengguna: %s", "versi %s"},
    // 13 vi
    {"Bạn", "Bỏ bài", "Xem", "Theo", "Cược", "Tố", "Tất tay", "MỨC CƯỢC", "MUA", "Miễn phí",
     "ID người dùng: %s", "phiên bản %s"},
    // 14 hi
    {"आप", "फोल्ड", "चेक", "कॉल", "बेट", "रेज़", "ऑल-इन", "दांव", "खरीदें", "मुफ़्त", "यूज़र आईडी: %s", "संस्करण %s"},
    // 15 tr
    {"Sen", "Çekil", "Pas", "Gör", "Bahis", "Artır", "All-in", "BAHİS", "SATIN AL", "Ücretsiz",
     "Kullanıcı Kimliği: %s", "sürüm %s"},
};

}  // namespace

const char* screenWordIn(int language, ScreenWord word) {
    return textInLanguage(kScreenWords, language, static_cast<int>(word));
}

const char* screenWord(ScreenWord word) { return screenWordIn(ex_cLanguage, word); }
