#include "app/Localisation.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "app/PlayerState.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "host/HostReplies.h"
#include "host/MessageQueue.h"

const char* const ex_szLanguageCountry[16] = {"ko", "en",      "ja", "zh_hant", "es", "ru", "pt_br", "fr",
                                              "de", "zh_hans", "it", "th",      "id", "vi", "hi",    "tr"};

// Ten messages per language, in message order; trailing spaces belong to the texts.
const char* const ex_cLangDesc[160] = {
    // 0 ko: Korean
    "특별한 가격으로\n칩을 구매해 보세요.",
    "Chip 구매",
    "홀덤 테이블을 찾고 있습니다. 잠시만 기다려 주세요.",
    "보유칩이 부족합니다.",
    "무료 칩 충전이 완료 되었습니다.",
    "게임을 종료 하시겠습니까?",
    "Buy-in이 부족합니다.",
    "재미있게 즐기셨나요?\n재미있었다면 평가 부탁드려요.",
    "7 게임 마다 행운을 드립니다.",
    "5초 후에 시작 됩니다.",
    // 1 en: English
    "Buy chips in special price!",
    "Chip Purchase",
    "Searching Hold'em Table. Please wait.",
    "Not enough 'chip'.",
    "Free chips are fully received.",
    "Are you sure you want to close the game?",
    "Not enough 'Buy-in'.",
    "Did you enjoy the game?\nPlease review if you liked\nthe game",
    "Every seven games will be good luck.",
    "Start after 5seconds.",
    // 2 ja: Japanese
    "プレミアム価格でチップをご購入ください。",
    "Chip 購入",
    "ホールデムのテーブルを検索しています。 お待ちください。",
    "十分な「chip」ではありません。 ",
    "無料チップを受け取りました。",
    "ゲームを終了しますか？",
    "十分な「Buy-in」ではありません。 ",
    "楽しくプレイしていただけ\nましたでしょうか？\nもしよろしければ、\n評価お願い致します。",
    "7ゲームごとに幸運をいたします。",
    "5秒後に起動します。",
    // 3 zh_hant: Traditional Chinese
    "請以優惠價格購買代幣。",
    "Chip 鑽石",
    "正在搜索空位，請稍等。",
    "沒有足夠的 'chip'。",
    "免費代幣領取完成。",
    "要結束遊戲嗎？",
    "沒有足夠的 'Buy-in'。 ",
    "玩得還開心嗎？\n喜歡這個遊戲的話，\n就去幫我們評個分吧！",
    "每七場比賽將是好運氣。",
    "5秒後啟動。",
    // 4 es: Spanish
    "¡Compre fichas a un precio especial!",
    "Chip Kauf",
    "Busca Tabla Hold'em. Por favor espera.",
    "No es suficiente 'chips'. ",
    "Se reciben todas las fichas gratis.",
    "¿Estás seguro de que quiere cerrar el juego?",
    "No es suficiente 'Buy-in'. ",
    "¿Ha disfrutado del juego?\nPor favor, evalúelo si\nle ha gustado",
    "Cada siete juegos serán buena suerte.",
    "Comenzar después de 5 segundos.",
    // 5 ru: Russian
    "Купите фишки по специальной цене!",
    "Chip покупка",
    "Поиск Holdem таблицы. Пожалуйста, подождите.",
    "Недостаточный 'DOHC'. ",
    "Бесплатные фишки получены.",
    "Вы уверены, что хотите закрыть игру?",
    "Недостаточный 'Buy - in'. ",
    "Понравилась игра?\nОцените игру,\nесли понравилось.",
    "Каждые семь игр будет удачи.",
    "Начало через 5 секунд.",
    // 6 pt_br: Portuguese (Brazil)
    "Comprar fichas no preço especial!",
    "Chip Compra",
    "Pesquisando Tabela Holdem. Por favor, espere.",
    "Não o suficiente 'chip'. ",
    "Fichas grátis foram totalmente recebidas.",
    "Tem certeza de que deseja fechar o jogo?",
    "Não o suficiente 'Buy - in'. ",
    "Divertiu o jogo?\nPor favor, comente se você\ngostou do jogo.",
    "A cada sete jogos será boa sorte.",
    "Iniciar depois de 5 segundos.",
    // 7 fr: French
    "Achetez des jetons à prix spécial !",
    "Chip Achat",
    "Recherche Tableau Holdem. S'il vous plaît, attendez.",
    "Pas assez 'chip'. ",
    "Les jetons gratuits ont été reçus intégralement.",
    "Voulez-vous fermer le jeu ?",
    "Pas assez 'Buy-in'. ",
    "Avez-vous aimé le jeu ?\nMerci de nous noter si vous\navez aimé le jeu.",
    "Tous les sept jeux seront bonne chance.",
    "Commencez après 5 secondes.",
    // 8 de: German
    "Kaufe Chips zu einem besonderen Preis!",
    "Chip Kauf",
    "Suche Holdem Tabelle. Warten Sie mal.",
    "Nicht genügend 'Chip'. ",
    "Kostenlose Chips werden komplett empfangen.",
    "Bist du sicher, dass du das Spiel schließen willst?",
    "Nicht genügend 'Buy-in'. ",
    "Gefällt dir das Spiel?\nBitte bewerte kurz, wenn dir\ndas Spiel gefiel.",
    "Alle sieben Spiele werden viel Glück sein.",
    "Starten Sie nach 5 Sekunden.",
    // 9 zh_hans: Simplified Chinese
    "请以特价购买代币。",
    "Chip 钻石",
    "正在搜索空位，请稍等。",
    "没有足够的“chip”。 ",
    "已领取全部免费代币。",
    "要结束游戏吗？",
    "没有足够的 'Buy-in'。 ",
    "玩得还开心吗？\n喜欢这个游戏的话，\n就去帮我们评个分吧！",
    "每七场比赛将是好运气。",
    "5秒後啟動。",
    // 10 it: Italian
    "Compra chips a un prezzo speciale!",
    "Chip Acquisto",
    "Ricerca Tabella Holdem. Attendere prego.",
    "Non abbastanza 'Chip'.",
    "Chips gratuite ricevute.",
    "Vuoi chiudere il gioco?",
    "Non abbastanza 'Buy-in'. ",
    "Ti è piaciuto il gioco?\nLascia una recensione se\nti è piaciuto.",
    "Ogni sette giochi saranno fortuna.",
    "Inizia dopo 5 secondi.",
    // 11 th: Thai
    "ซื้อชิปในราคาพิเศษ!",
    "Chip ซื้อ",
    "ค้นหาตารางโฮลด์ โปรดรอ.",
    "ไม่พอ 'chip' ",
    "ได้รับชิปฟรีเต็มแล้ว",
    "คุณต้องการ/ปิดเกมหรือไม่?",
    "ไม่พอ 'Buy-in' ",
    "คุณสนุกกับเกมหรือไม่?\nโปรดให้คะแนนเราถ้าคุณชอบเกม",
    "ทุกเกมที่เจ็ดจะโชคดี",
    "เริ่มต้นหลังจาก 5 วินาที",
    // 12 id: Indonesian
    "Belilah chip dengan harga spesial!",
    "Chip beli",
    "Mencari Holdem Table. silakan menunggu",
    "Anda tidak mempunyai cukup 'chip'. ",
    "Chip gratis telah berhasil diterima.",
    "Apakah anda yakin ingin menutup permainan ini?",
    "Anda tidak mempunyai cukup 'Buy-in'. ",
    "Apakah Anda menikmati\npermainan? Silahkan lihat\njika Anda menyukai permainan",
    "Setiap tujuh pertandingan akan keberuntungan.",
    "Mulai setelah 5 detik.",
    // 13 vi: Vietnamese
    "Mua các thẻ với giá đặc biệt!",
    "Chip Mua",
    "Tìm kiếm Holdem Bảng. Xin vui lòng chờ.",
    "Không đủ 'chip'. ",
    "Đã nhận được toàn bộ các thẻ miễn phí.",
    "Bạn có muốn kết thúc trò chơi không?",
    "Không đủ 'Buy-in'. ",
    "Bạn có thích trò chơi không?\nVui lòng để lại đánh giá nếu\nbạn thích.",
    "Bảy trò chơi sẽ được may mắn.",
    "Bắt đầu sau 5 giây.",
    // 14 hi: Hindi
    "विशेष मूल्य में चिप्स खरीदें!",
    "Chip क्रय",
    "सर्च कर रहे हैं होल्डम तालिका। कृपया प्रतीक्षा करें।",
    "पर्याप्त नहीं 'चिप'। ",
    "फ्री चिप्स सफलतापूर्वक प्राप्त किया गया है",
    "क्या आप चाहते है अपना खेल बंद करना निश्चत करे?",
    "पर्याप्त नहीं 'Buy - in' ",
    "क्या अपने खेल का आनंद\nलिया? कृपया अगर अच्छा\nलगा तो समीक्षा करे",
    "हर सात मैचों अच्छी किस्मत हो जाएगा।",
    "5 सेकंड के बाद शुरू करो।",
    // 15 tr: Turkish
    "Özel bir fiyata levhalar alın!",
    "Chip Satınalma",
    "Holdem Tablo aranıyor. Lütfen bekle.",
    "'Chip' yeterli değil. ",
    "Ücretsiz levhalar tamamen elde edildikleri.",
    "Oyunu kapatmak istediğinizden emin misiniz?",
    "Yeterli Değil 'Buy-in'.",
    "Oyunda eğlendiniz mi?\nEğer oyunu beğendiyseniz\nlütfen değerlendirme yapın.",
    "Her yedi oyun iyi şanslar olacak.",
    "5 saniye sonra başlayın.",
};

const char* languageMessage(int message) {
    if (message < 0 || message >= kMessagesPerLanguage) {
        return "";
    }
    const int language = ex_cLanguage >= 0 && ex_cLanguage < kLanguageCount ? ex_cLanguage : kLanguageEnglish;
    return ex_cLangDesc[language * kMessagesPerLanguage + message];
}

int languageFromDeviceTag(const char* tag) {
    if (tag == nullptr || tag[0] == '\0' || tag[1] == '\0') {
        return kLanguageEnglish;
    }
    struct Prefix {
        const char* code;
        int language;
    };
    static constexpr Prefix kPrefixes[] = {{"ko", 0},  {"ja", 2},  {"es", 4},  {"ru", 5},  {"pt", 6},
                                           {"fr", 7},  {"de", 8},  {"it", 10}, {"th", 11}, {"in", 12},
                                           {"vi", 13}, {"hi", 14}, {"tr", 15}};
    if (tag[0] == 'z' && tag[1] == 'h') {
        // Only Taiwan's tag ("zh_TW") reads traditional Chinese; every other Chinese tag reads simplified.
        const bool taiwan = tag[2] != '\0' && tag[3] == 'T' && tag[4] == 'W';
        return taiwan ? 3 : 9;
    }
    for (const Prefix& prefix : kPrefixes) {
        if (tag[0] == prefix.code[0] && tag[1] == prefix.code[1]) {
            return prefix.language;
        }
    }
    return kLanguageEnglish;
}

bool isGameLanguageTag(const char* tag) {
    if (tag == nullptr) {
        return false;
    }
    return languageFromDeviceTag(tag) != kLanguageEnglish || (tag[0] == 'e' && tag[1] == 'n');
}

int languageForReportedTag(const char* tag) {
    if (tag != nullptr && tag[0] != '\0' && !isGameLanguageTag(tag)) {
        // Once per tag: a host may report the same language again and again.
        static std::mutex mutex;
        static std::set<std::string> reported;
        const std::lock_guard hold(mutex);
        if (reported.insert(tag).second) {
            engine::logf("language \"%s\" is not one of the game's %d; showing English", tag, kLanguageCount);
        }
    }
    return languageFromDeviceTag(tag);
}

bool isSafeCountryCode(const char* country) {
    if (country == nullptr) {
        return false;
    }
    int length = 0;
    for (; length < 4 && country[length] != '\0'; ++length) {
        const char c = country[length];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return length >= 1 && length <= 3;
}

void applyLanguage(int index) {
    // A negative index would read before the message table, so it falls back like one above 15.
    ex_cLanguage = static_cast<std::int8_t>(languageRow(index));
    engine::setAssetLanguage(ex_szLanguageCountry[ex_cLanguage]);
}

void setLanguage(char index, char* country) {
    applyLanguage(index);
    // The code names the flag picture file, so only plain letters may reach it.
    if (country != nullptr && isSafeCountryCode(country)) {
        std::memset(ex_szMyFlag, 0, sizeof ex_szMyFlag);
        // At most 3 letters into the zeroed field, so it stays terminated.
        std::memcpy(ex_szMyFlag, country,  // NOLINT(bugprone-not-null-terminated-result)
                    std::min<std::size_t>(3, std::strlen(country)));
    }
    // The host reports the sign-in state right around its language report; that one message
    // must survive, or the lobby would show the wrong sign-in buttons until the next change.
    clearMessagesKeepingNewest(static_cast<char>(host::kSignInMessage));
}
