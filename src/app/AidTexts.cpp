#include "app/AidTexts.h"

#include "app/Localisation.h"
#include "app/PlayerState.h"

namespace {

// One row per language in the game's language order, one column per AidText.
constexpr const char* kAidTexts[kLanguageCount][kAidTextCount] = {
    // 0 ko: Korean
    {"추가 설정", "핸드 도우미", "4색 카드", "게임 속도", "실수 방지",
     "무료로 체크할 수 있습니다.\n대신 체크할까요?", "체크", "그래도 폴드", "%s 칩으로 올인할까요?", "확인",
     "취소",
     "테이블 키보드: F 폴드, C 체크/콜, R 레이즈, 화살표 키 금액 조절, Enter 확인, A 올인, H 핸드 기록, "
     "Esc 뒤로",
     "상대: 강함", "상대: 클래식"},
    // 1 en: English
    {"MORE SETTINGS", "Hand helper", "Four-colour deck", "Game speed", "Misclick guard",
     "Checking is free.\nCheck instead?", "CHECK", "FOLD ANYWAY", "Go all-in for %s chips?", "CONFIRM",
     "CANCEL",
     "Keys at the table: F fold, C check or call, R raise, arrow keys move the amount, Enter confirms, "
     "A all-in, H hand log, Esc back",
     "Opponents: Sharp", "Opponents: Classic"},
    // 2 ja: Japanese
    {"その他の設定", "ハンドヘルパー", "4色デッキ", "ゲーム速度", "誤操作防止",
     "無料でチェックできます。\n代わりにチェックしますか？", "チェック", "それでもフォールド",
     "%s チップでオールインしますか？", "確認", "キャンセル",
     "テーブルのキー操作: F フォールド、C チェック/コール、R レイズ、矢印キーで金額、Enter で確定、"
     "A オールイン、H ハンド履歴、Esc 戻る",
     "相手: 手強い", "相手: クラシック"},
    // 3 zh_hant: Traditional Chinese
    {"更多設定", "牌型助手", "四色牌", "遊戲速度", "防誤觸", "可以免費過牌。\n改為過牌嗎？", "過牌",
     "仍然棄牌", "確定以 %s 代幣全下嗎？", "確認", "取消",
     "牌桌鍵盤：F 棄牌、C 過牌或跟注、R 加注、方向鍵調整金額、Enter 確認、A 全下、H 牌局紀錄、Esc 返回",
     "對手：高手", "對手：經典"},
    // 4 es: Spanish
    {"MÁS AJUSTES", "Ayuda de manos", "Baraja de cuatro colores", "Velocidad del juego",
     "Protección contra errores", "Pasar no cuesta nada.\n¿Pasar en su lugar?", "PASAR", "RETIRARSE IGUAL",
     "¿Ir all-in con %s fichas?", "CONFIRMAR", "CANCELAR",
     "Teclado en la mesa: F retirarse, C pasar o igualar, R subir, flechas para la cantidad, Enter confirma, "
     "A all-in, H historial de manos, Esc atrás",
     "Rivales: expertos", "Rivales: clásicos"},
    // 5 ru: Russian
    {"ДРУГИЕ НАСТРОЙКИ", "Подсказки по руке", "Четырёхцветная колода", "Скорость игры", "Защита от ошибок",
     "Чек бесплатен.\nСделать чек вместо сброса?", "ЧЕК", "ВСЁ РАВНО СБРОС", "Пойти ва-банк на %s фишек?",
     "ПОДТВЕРДИТЬ", "ОТМЕНА",
     "Клавиши за столом: F сброс, C чек или колл, R рейз, стрелки меняют сумму, Enter подтверждает, "
     "A ва-банк, H история рук, Esc назад",
     "Соперники: сильные", "Соперники: классика"},
    // 6 pt_br: Brazilian Portuguese
    {"MAIS AJUSTES", "Assistente de mãos", "Baralho de quatro cores", "Velocidade do jogo",
     "Proteção contra erros", "Passar é grátis.\nPassar em vez disso?", "PASSAR", "DESISTIR MESMO",
     "Apostar tudo: %s fichas?", "CONFIRMAR", "CANCELAR",
     "Teclado na mesa: F desistir, C passar ou pagar, R aumentar, setas mudam o valor, Enter confirma, "
     "A all-in, H histórico de mãos, Esc voltar",
     "Adversários: afiados", "Adversários: clássicos"},
    // 7 fr: French
    {"PLUS DE RÉGLAGES", "Aide aux mains", "Jeu à quatre couleurs", "Vitesse du jeu",
     "Protection anti-erreur", "Checker est gratuit.\nChecker plutôt ?", "CHECKER", "SE COUCHER QUAND MÊME",
     "Tapis pour %s jetons ?", "CONFIRMER", "ANNULER",
     "Clavier à la table : F se coucher, C checker ou suivre, R relancer, flèches pour le montant, "
     "Entrée valide, A tapis, H historique des mains, Échap retour",
     "Adversaires : redoutables", "Adversaires : classiques"},
    // 8 de: German
    {"WEITERE EINSTELLUNGEN", "Hand-Helfer", "Vierfarbiges Deck", "Spieltempo", "Fehlklick-Schutz",
     "Checken kostet nichts.\nStattdessen checken?", "CHECKEN", "TROTZDEM FOLDEN", "All-in mit %s Chips?",
     "BESTÄTIGEN", "ABBRECHEN",
     "Tastatur am Tisch: F folden, C checken oder callen, R erhöhen, Pfeiltasten ändern den Betrag, "
     "Enter bestätigt, A All-in, H Hand-Verlauf, Esc zurück",
     "Gegner: stark", "Gegner: klassisch"},
    // 9 zh_hans: Simplified Chinese
    {"更多设置", "牌型助手", "四色牌", "游戏速度", "防误触", "可以免费过牌。\n改为过牌吗？", "过牌",
     "仍然弃牌", "确定以 %s 筹码全下吗？", "确认", "取消",
     "牌桌键盘：F 弃牌、C 过牌或跟注、R 加注、方向键调整金额、Enter 确认、A 全下、H 牌局记录、Esc 返回",
     "对手：高手", "对手：经典"},
    // 10 it: Italian
    {"ALTRE IMPOSTAZIONI", "Aiuto mani", "Mazzo a quattro colori", "Velocità di gioco", "Protezione errori",
     "Il check è gratuito.\nFare check invece?", "CHECK", "FOLD COMUNQUE", "All-in con %s fiches?",
     "CONFERMA", "ANNULLA",
     "Tastiera al tavolo: F fold, C check o call, R rilancio, frecce per l'importo, Invio conferma, "
     "A all-in, H storico mani, Esc indietro",
     "Avversari: esperti", "Avversari: classici"},
    // 11 th: Thai
    {"การตั้งค่าเพิ่มเติม", "ตัวช่วยไพ่", "ไพ่สี่สี", "ความเร็วเกม", "ป้องกันกดผิด", "เช็คได้ฟรี\nเช็คแทนไหม?", "เช็ค", "หมอบอยู่ดี",
     "ออลอินด้วย %s ชิปไหม?", "ยืนยัน", "ยกเลิก",
     "คีย์บอร์ดที่โต๊ะ: F หมอบ, C เช็คหรือคอล, R เรส, ปุ่มลูกศรปรับจำนวน, Enter ยืนยัน, A ออลอิน, "
     "H ประวัติมือ, Esc ย้อนกลับ",
     "คู่แข่ง: เก่ง", "คู่แข่ง: คลาสสิก"},
    // 12 id: Indonesian
    {"PENGATURAN LAIN", "Bantuan kartu", "Kartu empat warna", "Kecepatan permainan", "Pencegah salah klik",
     "Check tidak perlu bayar.\nCheck saja?", "CHECK", "TETAP FOLD", "All-in dengan %s chip?", "KONFIRMASI",
     "BATAL",
     "Keyboard di meja: F fold, C check atau call, R raise, tombol panah mengubah jumlah, Enter konfirmasi, "
     "A all-in, H riwayat tangan, Esc kembali",
     "Lawan: tangguh", "Lawan: klasik"},
    // 13 vi: Vietnamese
    {"CÀI ĐẶT KHÁC", "Trợ giúp bài", "Bộ bài bốn màu", "Tốc độ trò chơi", "Chống bấm nhầm",
     "Check miễn phí.\nCheck thay vì bỏ bài?", "CHECK", "VẪN BỎ BÀI", "All-in với %s chip?", "XÁC NHẬN",
     "HỦY",
     "Bàn phím tại bàn: F bỏ bài, C check hoặc theo, R tố, phím mũi tên chỉnh số tiền, Enter xác nhận, "
     "A all-in, H lịch sử ván, Esc quay lại",
     "Đối thủ: cao thủ", "Đối thủ: cổ điển"},
    // 14 hi: Hindi
    {"अधिक सेटिंग्स", "हैंड सहायक", "चार रंगों की ताश", "खेल की गति", "गलत क्लिक से बचाव", "चेक मुफ़्त है।\nइसके बजाय चेक करें?",
     "चेक", "फिर भी फोल्ड", "%s चिप्स के साथ ऑल-इन करें?", "पुष्टि करें", "रद्द करें",
     "टेबल पर कीबोर्ड: F फोल्ड, C चेक या कॉल, R रेज़, तीर कुंजियाँ राशि बदलें, Enter पुष्टि, A ऑल-इन, "
     "H हैंड इतिहास, Esc वापस",
     "प्रतिद्वंद्वी: तेज़", "प्रतिद्वंद्वी: क्लासिक"},
    // 15 tr: Turkish
    {"DİĞER AYARLAR", "El yardımcısı", "Dört renkli deste", "Oyun hızı", "Yanlış tıklama koruması",
     "Check yapmak ücretsiz.\nOnun yerine check yapılsın mı?", "CHECK", "YİNE DE FOLD",
     "%s çiple all-in yapılsın mı?", "ONAYLA", "İPTAL",
     "Masada klavye: F fold, C check veya call, R raise, ok tuşları miktarı değiştirir, Enter onaylar, "
     "A all-in, H el geçmişi, Esc geri",
     "Rakipler: güçlü", "Rakipler: klasik"},
};

}  // namespace

const char* aidTextIn(int language, AidText text) {
    return textInLanguage(kAidTexts, language, static_cast<int>(text));
}

const char* aidText(AidText text) { return aidTextIn(ex_cLanguage, text); }

std::string aidTextWith(AidText text, const std::string& value) {
    std::string out = aidText(text);
    if (const auto at = out.find("%s"); at != std::string::npos) {
        out.replace(at, 2, value);
    }
    return out;
}
