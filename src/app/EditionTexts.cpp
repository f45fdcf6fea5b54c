#include "app/EditionTexts.h"

#include "app/Localisation.h"

namespace {

// Per language: the title, then the ten categories from the royal flush down to high card.
constexpr int kRankingColumns = 1 + kHandCategoryCount;

const char* const kRankingTexts[kLanguageCount][kRankingColumns] = {
    // 0 ko
    {"족보", "로열 스트레이트 플러시", "스트레이트 플러시", "포카드", "풀하우스", "플러시", "스트레이트",
     "트리플", "투페어", "원페어", "하이카드"},
    // 1 en
    {"Hand Rankings", "Royal Flush", "Straight Flush", "Four of a Kind", "Full House", "Flush", "Straight",
     "Three of a Kind", "Two Pair", "One Pair", "High Card"},
    // 2 ja
    {"役の強さ", "ロイヤルストレートフラッシュ", "ストレートフラッシュ", "フォーカード", "フルハウス",
     "フラッシュ", "ストレート", "スリーカード", "ツーペア", "ワンペア", "ハイカード"},
    // 3 zh_hant
    {"牌型大小", "皇家同花順", "同花順", "四條", "葫蘆", "同花", "順子", "三條", "兩對", "一對", "高牌"},
    // 4 es
    {"Jerarquía de manos", "Escalera real", "Escalera de color", "Póquer", "Full", "Color", "Escalera",
     "Trío", "Doble pareja", "Pareja", "Carta alta"},
    // 5 ru
    {"Старшинство комбинаций", "Роял-флеш", "Стрит-флеш", "Каре", "Фулл-хаус", "Флеш", "Стрит", "Тройка",
     "Две пары", "Пара", "Старшая карта"},
    // 6 pt_br
    {"Ranking de mãos", "Royal Flush", "Straight Flush", "Quadra", "Full House", "Flush", "Sequência",
     "Trinca", "Dois pares", "Um par", "Carta alta"},
    // 7 fr
    {"Classement des mains", "Quinte flush royale", "Quinte flush", "Carré", "Full", "Couleur", "Quinte",
     "Brelan", "Double paire", "Paire", "Carte haute"},
    // 8 de
    {"Rangfolge der Hände", "Royal Flush", "Straight Flush", "Vierling", "Full House", "Flush", "Straße",
     "Drilling", "Zwei Paare", "Ein Paar", "Höchste Karte"},
    // 9 zh_hans
    {"牌型大小", "皇家同花顺", "同花顺", "四条", "葫芦", "同花", "顺子", "三条", "两对", "一对", "高牌"},
    // 10 it
    {"Gerarchia delle mani", "Scala reale", "Scala colore", "Poker", "Full", "Colore", "Scala", "Tris",
     "Doppia coppia", "Coppia", "Carta alta"},
    // 11 th
    {"อันดับไพ่", "รอยัลฟลัช", "สเตรทฟลัช", "โฟร์การ์ด", "ฟูลเฮาส์", "ฟลัช", "สเตรท", "ตอง", "สองคู่", "หนึ่งคู่", "ไพ่สูง"},
    // 12 id
    {"Peringkat Kartu", "Royal Flush", "Straight Flush", "Empat Sejenis", "Full House", "Flush", "Straight",
     "Tiga Sejenis", "Dua Pasang", "Satu Pasang", "Kartu Tertinggi"},
    // 13 vi
    {"Thứ hạng bài", "Thùng phá sảnh lớn", "Thùng phá sảnh", "Tứ quý", "Cù lũ", "Thùng", "Sảnh", "Sám cô",
     "Hai đôi", "Một đôi", "Mậu thầu"},
    // 14 hi
    {"हाथों की रैंकिंग", "रॉयल फ्लश", "स्ट्रेट फ्लश", "फोर ऑफ़ अ काइंड", "फुल हाउस", "फ्लश", "स्ट्रेट", "थ्री ऑफ़ अ काइंड",
     "टू पेयर", "वन पेयर", "हाई कार्ड"},
    // 15 tr
    {"El Sıralaması", "Royal Flush", "Sıralı Floş", "Kare", "Full House", "Floş", "Kent", "Üçlü", "İki Çift",
     "Bir Çift", "Yüksek Kart"},
};

const char* const kNoChipSales[kLanguageCount][1] = {
    {"이 버전에서는 칩 패키지를 판매하지 않습니다.\n칩은 일일 보너스, 칩이 떨어졌을 때의 무료 칩, 테이블의 "
     "럭키 머신으로 받을 수 있습니다."},
    {"Chip packs are not sold in this edition.\nChips come from the daily bonus, the free chips when you run "
     "out, and the lucky machine at the table."},
    {"このエディションではチップパックを販売していません。\nチップはデイリーボーナス、チップがなくなったとき"
     "の"
     "無料チップ、テーブルのラッキーマシンで手に入ります。"},
    {"此版本不販售籌碼包。\n籌碼可從每日獎勵、籌碼用完時的免費籌碼，以及牌桌上的幸運機獲得。"},
    {"En esta edición no se venden paquetes de fichas.\nLas fichas llegan con el bono diario, las fichas "
     "gratis cuando te quedas sin ellas y la máquina de la suerte de la mesa."},
    {"В этой версии наборы фишек не продаются.\nФишки дают ежедневный бонус, бесплатные фишки, когда они "
     "закончатся, и счастливый автомат за столом."},
    {"Pacotes de fichas não são vendidos nesta edição.\nAs fichas vêm do bônus diário, das fichas grátis "
     "quando elas acabam e da máquina da sorte na mesa."},
    {"Les packs de jetons ne sont pas vendus dans cette édition.\nLes jetons viennent du bonus quotidien, "
     "des "
     "jetons gratuits quand vous n'en avez plus et de la machine chanceuse de la table."},
    {"In dieser Ausgabe werden keine Chip-Pakete verkauft.\nChips gibt es durch den Tagesbonus, die "
     "Gratis-Chips, wenn sie ausgehen, und den Glücksautomaten am Tisch."},
    {"此版本不出售筹码包。\n筹码可从每日奖励、筹码用完时的免费筹码，以及牌桌上的幸运机获得。"},
    {"In questa edizione i pacchetti di fiches non sono in vendita.\nLe fiches arrivano dal bonus "
     "giornaliero, dalle fiches gratuite quando finiscono e dalla macchina fortunata del tavolo."},
    {"รุ่นนี้ไม่มีการขายแพ็กชิป\nรับชิปได้จากโบนัสรายวัน ชิปฟรีเมื่อชิปหมด และเครื่องนำโชคที่โต๊ะ"},
    {"Paket chip tidak dijual dalam edisi ini.\nChip didapat dari bonus harian, chip gratis saat chip habis, "
     "dan mesin keberuntungan di meja."},
    {"Phiên bản này không bán gói chip.\nChip có được từ thưởng hằng ngày, chip miễn phí khi hết chip và máy "
     "may mắn tại bàn."},
    {"इस संस्करण में चिप पैक नहीं बेचे जाते।\nचिप्स दैनिक बोनस, चिप्स खत्म होने पर मुफ़्त चिप्स और टेबल की "
     "लकी मशीन से मिलते हैं।"},
    {"Bu sürümde çip paketi satılmaz.\nÇipler günlük bonustan, çipleriniz bittiğinde verilen ücretsiz "
     "çiplerden ve masadaki şans makinesinden gelir."},
};

}  // namespace

const char* handRankingsTitle(int language) { return textInLanguage(kRankingTexts, language, 0); }

const char* handCategoryName(int category, int language) {
    if (category < 0 || category >= kHandCategoryCount) {
        return "";
    }
    return textInLanguage(kRankingTexts, language, 1 + category);
}

const char* noChipSalesText(int language) { return textInLanguage(kNoChipSales, language, 0); }
