#include "table/TableFlowTexts.h"

#include "app/Localisation.h"
#include "app/PlayerState.h"

namespace {

// One row per language in the game's language order, one column per FlowText.
constexpr const char* kFlowTexts[kLanguageCount][kFlowTextCount] = {
    // 0 ko: Korean
    {"지금 나갈까요?\n팟에 넣은 %s 칩은 잃게 됩니다.", "지금 나갈까요?\n핸드가 진행 중입니다.", "나가기",
     "계속하기", "칩이 이 테이블의 바이인보다 적습니다.\n보유 칩에서 %s 칩까지 채울까요?", "채우기",
     "로비로"},
    // 1 en: English
    {"Leave now?\nYour %s chips in the pot are lost.", "Leave now?\nYou are in the middle of a hand.",
     "LEAVE", "STAY", "Your stack is below this table's buy-in.\nTop up to %s chips from your bankroll?",
     "TOP UP", "TO THE LOBBY"},
    // 2 ja: Japanese
    {"今すぐ退出しますか？\nポットに入れた %s チップは失われます。",
     "今すぐ退出しますか？\nハンドの途中です。", "退出", "続ける",
     "スタックがこのテーブルのバイインを下回りました。\n手持ちから %s チップまで補充しますか？", "補充",
     "ロビーへ"},
    // 3 zh_hant: Traditional Chinese
    {"現在離開嗎？\n已投入底池的 %s 代幣將會失去。", "現在離開嗎？\n牌局正在進行中。", "離開", "留下",
     "籌碼已低於本桌的買入。\n要從資金補充到 %s 代幣嗎？", "補充", "回大廳"},
    // 4 es: Spanish
    {"¿Salir ahora?\nPerderás tus %s fichas del bote.", "¿Salir ahora?\nEstás en mitad de una mano.", "SALIR",
     "QUEDARSE",
     "Tu pila está por debajo de la entrada de esta mesa.\n¿Completar hasta %s fichas con tu banca?",
     "COMPLETAR", "AL VESTÍBULO"},
    // 5 ru: Russian
    {"Уйти сейчас?\nВаши %s фишек в банке будут потеряны.", "Уйти сейчас?\nРаздача ещё идёт.", "УЙТИ",
     "ОСТАТЬСЯ", "Ваш стек меньше бай-ина этого стола.\nПополнить до %s фишек из банкролла?", "ПОПОЛНИТЬ",
     "В ЛОББИ"},
    // 6 pt_br: Brazilian Portuguese
    {"Sair agora?\nSuas %s fichas no pote serão perdidas.", "Sair agora?\nVocê está no meio de uma mão.",
     "SAIR", "FICAR",
     "Suas fichas estão abaixo da entrada desta mesa.\nCompletar até %s fichas com sua banca?", "COMPLETAR",
     "PARA O SAGUÃO"},
    // 7 fr: French
    {"Partir maintenant ?\nVos %s jetons dans le pot sont perdus.",
     "Partir maintenant ?\nUne main est en cours.", "PARTIR", "RESTER",
     "Votre tapis est sous la cave de cette table.\nRecaver jusqu'à %s jetons ?", "RECAVER", "AU LOBBY"},
    // 8 de: German
    {"Jetzt gehen?\nDeine %s Chips im Pot sind verloren.", "Jetzt gehen?\nDu bist mitten in einer Hand.",
     "GEHEN", "BLEIBEN",
     "Dein Stack liegt unter dem Buy-in dieses Tisches.\nAus deinem Guthaben auf %s Chips auffüllen?",
     "AUFFÜLLEN", "ZUR LOBBY"},
    // 9 zh_hans: Simplified Chinese
    {"现在离开吗？\n已投入底池的 %s 筹码将会失去。", "现在离开吗？\n牌局正在进行中。", "离开", "留下",
     "筹码已低于本桌的买入。\n要从资金补充到 %s 筹码吗？", "补充", "回大厅"},
    // 10 it: Italian
    {"Uscire ora?\nLe tue %s fiches nel piatto andranno perse.", "Uscire ora?\nSei nel mezzo di una mano.",
     "ESCI", "RESTA",
     "Il tuo stack è sotto il buy-in di questo tavolo.\nRicaricare fino a %s fiches dal saldo?", "RICARICA",
     "ALLA LOBBY"},
    // 11 th: Thai
    {"ออกตอนนี้ไหม?\nชิป %s ในพอตจะเสียไป", "ออกตอนนี้ไหม?\nคุณอยู่ระหว่างเล่นแฮนด์", "ออก", "อยู่ต่อ",
     "ชิปของคุณต่ำกว่าบายอินของโต๊ะนี้\nเติมจากเงินทุนให้ครบ %s ชิปไหม?", "เติมชิป", "ไปล็อบบี้"},
    // 12 id: Indonesian
    {"Keluar sekarang?\n%s chip Anda di pot akan hilang.",
     "Keluar sekarang?\nAnda sedang di tengah satu tangan.", "KELUAR", "TETAP",
     "Chip Anda di bawah buy-in meja ini.\nIsi ulang hingga %s chip dari saldo Anda?", "ISI ULANG",
     "KE LOBI"},
    // 13 vi: Vietnamese
    {"Rời bàn ngay?\n%s chip của bạn trong pot sẽ mất.", "Rời bàn ngay?\nBạn đang giữa một ván.", "RỜI BÀN",
     "Ở LẠI", "Chip của bạn thấp hơn mức mua vào của bàn này.\nNạp thêm đến %s chip từ tài khoản?",
     "NẠP THÊM", "VỀ SẢNH"},
    // 14 hi: Hindi
    {"अभी छोड़ें?\nपॉट में लगे आपके %s चिप्स चले जाएँगे।", "अभी छोड़ें?\nआप एक हाथ के बीच में हैं।", "छोड़ें", "रुकें",
     "आपके चिप्स इस टेबल के बाय-इन से कम हैं।\nबैंकरोल से %s चिप्स तक भरें?", "भरें", "लॉबी में"},
    // 15 tr: Turkish
    {"Şimdi ayrılınsın mı?\nPottaki %s çipiniz kaybolur.", "Şimdi ayrılınsın mı?\nBir elin ortasındasınız.",
     "AYRIL", "KAL", "Yığınınız bu masanın giriş tutarının altında.\nKasanızdan %s çipe tamamlansın mı?",
     "TAMAMLA", "LOBİYE"},
};

}  // namespace

const char* flowTextIn(int language, FlowText text) {
    return textInLanguage(kFlowTexts, language, static_cast<int>(text));
}

const char* flowText(FlowText text) { return flowTextIn(ex_cLanguage, text); }

std::string flowTextWith(FlowText text, const std::string& value) {
    std::string out = flowText(text);
    if (const auto at = out.find("%s"); at != std::string::npos) {
        out.replace(at, 2, value);
    }
    return out;
}
