#include "app/SaveTroubleTexts.h"

#include "app/Localisation.h"
#include "app/PlayerState.h"

namespace {

// One row per language in the game's language order, one column per SaveTroubleText. The labels
// wrap the texts to their width; a line break is set where the wrapping would split a word.
constexpr const char* kSaveTroubleTexts[kLanguageCount][kSaveTroubleTextCount] = {
    // 0 ko: Korean
    {"이 저장 폴더로 Zentavo가\n이미 실행 중입니다.",
     "저장 폴더에서 보유 칩을 읽을 수 없어\n테이블을 열 수 없습니다.\n폴더를 확인한 뒤 게임을 다시 시작해 "
     "주세요.",
     "칩을 저장하지 못했습니다. 디스크가 가득 찼을 수\n있습니다. 게임은 계속되지만, 종료하기 전에\n공간을 "
     "확보해 주세요.",
     "확인"},
    // 1 en: English
    {"Zentavo is already running with this save folder.",
     "Your chips cannot be read from the save folder, so no table can be opened. Check the folder and start "
     "the game again.",
     "Your chips could not be saved: the disk may be full. Play goes on, but make room before you leave.",
     "OK"},
    // 2 ja: Japanese
    {"このセーブフォルダーで\nZentavo がすでに起動しています。",
     "セーブフォルダーからチップを読み込めないため、テーブルを開けません。フォルダーを確認して、ゲームを"
     "再起動してください。",
     "チップを保存できませんでした。ディスクがいっぱいの可能性があります。プレイは続けられますが、終了する"
     "前に空き容量を確保してください。",
     "OK"},
    // 3 zh_hant: Traditional Chinese
    {"Zentavo 已經在使用\n這個存檔資料夾執行中。",
     "無法從存檔資料夾讀取你的籌碼，\n因此無法開啟牌桌。\n請檢查資料夾後重新啟動遊戲。",
     "無法儲存你的籌碼：磁碟可能已滿。\n遊戲會繼續進行，但請在離開前騰出空間。", "確定"},
    // 4 es: Spanish
    {"Zentavo ya se está ejecutando con esta carpeta de guardado.",
     "No se pueden leer tus fichas de la carpeta de guardado, así que no se puede abrir ninguna mesa. Revisa "
     "la carpeta y reinicia el juego.",
     "No se pudieron guardar tus fichas: puede que el disco esté lleno. El juego sigue, pero libera espacio "
     "antes de salir.",
     "ACEPTAR"},
    // 5 ru: Russian
    {"Zentavo уже запущена с этой папкой сохранений.",
     "Не удаётся прочитать ваши фишки из папки сохранений, поэтому открыть стол нельзя. Проверьте папку и "
     "перезапустите игру.",
     "Не удалось сохранить ваши фишки: возможно, диск заполнен. Игра продолжается, но освободите место, "
     "прежде чем выйти.",
     "ОК"},
    // 6 pt_br: Brazilian Portuguese
    {"O Zentavo já está aberto com esta pasta de salvamento.",
     "Não é possível ler suas fichas na pasta de salvamento, então nenhuma mesa pode ser aberta. Verifique a "
     "pasta e inicie o jogo de novo.",
     "Não foi possível salvar suas fichas: o disco pode estar cheio. O jogo continua, mas libere espaço "
     "antes de sair.",
     "OK"},
    // 7 fr: French
    {"Zentavo est déjà lancé avec ce dossier de sauvegarde.",
     "Impossible de lire vos jetons dans le dossier de sauvegarde : aucune table ne peut être ouverte. "
     "Vérifiez le dossier et relancez le jeu.",
     "Vos jetons n'ont pas pu être sauvegardés : le disque est peut-être plein. La partie continue, mais "
     "libérez de la place avant de quitter.",
     "OK"},
    // 8 de: German
    {"Zentavo läuft bereits mit diesem Speicherordner.",
     "Deine Chips können nicht aus dem Speicherordner gelesen werden, daher lässt sich kein Tisch öffnen. "
     "Prüfe den Ordner und starte das Spiel neu.",
     "Deine Chips konnten nicht gespeichert werden: Der Datenträger ist vielleicht voll. Das Spiel geht "
     "weiter, aber schaffe Platz, bevor du aufhörst.",
     "OK"},
    // 9 zh_hans: Simplified Chinese
    {"Zentavo 已经在使用\n这个存档文件夹运行。",
     "无法从存档文件夹读取你的筹码，\n因此无法开启牌桌。\n请检查文件夹后重新启动游戏。",
     "无法保存你的筹码：磁盘可能已满。\n游戏会继续进行，但请在退出前腾出空间。", "确定"},
    // 10 it: Italian
    {"Zentavo è già in esecuzione con questa cartella di salvataggio.",
     "Impossibile leggere le tue fiches dalla cartella di salvataggio, quindi non si può aprire nessun "
     "tavolo. Controlla la cartella e riavvia il gioco.",
     "Impossibile salvare le tue fiches: il disco potrebbe essere pieno. Il gioco continua, ma libera spazio "
     "prima di uscire.",
     "OK"},
    // 11 th: Thai
    {"Zentavo กำลังทำงานอยู่แล้ว\nด้วยโฟลเดอร์บันทึกนี้",
     "ไม่สามารถอ่านชิปของคุณจากโฟลเดอร์บันทึกได้\nจึงเปิดโต๊ะไม่ได้ โปรดตรวจสอบโฟลเดอร์\nแล้วเริ่มเกมใหม่อีกครั้ง",
     "บันทึกชิปของคุณไม่สำเร็จ ดิสก์อาจเต็ม เกมยังเล่นต่อได้ แต่โปรดเพิ่มพื้นที่ว่างก่อนออกจากเกม", "ตกลง"},
    // 12 id: Indonesian
    {"Zentavo sudah berjalan dengan folder simpanan ini.",
     "Chip Anda tidak dapat dibaca dari folder simpanan, jadi meja tidak dapat dibuka. Periksa folder lalu "
     "mulai ulang permainan.",
     "Chip Anda gagal disimpan: disk mungkin penuh. Permainan tetap berjalan, tetapi kosongkan ruang sebelum "
     "keluar.",
     "OK"},
    // 13 vi: Vietnamese
    {"Zentavo đang chạy với\nthư mục lưu này rồi.",
     "Không thể đọc chip của bạn từ thư mục lưu nên không thể mở bàn nào. Hãy kiểm tra thư mục rồi khởi động "
     "lại trò chơi.",
     "Không thể lưu chip của bạn: ổ đĩa có thể đã đầy. Trò chơi vẫn tiếp tục, nhưng hãy giải phóng dung "
     "lượng "
     "trước khi thoát.",
     "OK"},
    // 14 hi: Hindi
    {"Zentavo इस सेव फ़ोल्डर के साथ\nपहले से चल रहा है।",
     "सेव फ़ोल्डर से आपके चिप्स पढ़े नहीं जा सकते, इसलिए टेबल नहीं खुल सकती। फ़ोल्डर जाँचकर गेम फिर से शुरू करें।",
     "आपके चिप्स सेव नहीं हो सके: डिस्क शायद भर गई है। खेल जारी है, लेकिन बाहर निकलने से पहले जगह खाली करें।", "ठीक है"},
    // 15 tr: Turkish
    {"Zentavo bu kayıt klasörüyle zaten çalışıyor.",
     "Çipleriniz kayıt klasöründen okunamıyor, bu yüzden masa açılamaz. Klasörü kontrol edip oyunu yeniden "
     "başlatın.",
     "Çipleriniz kaydedilemedi: disk dolu olabilir. Oyun devam ediyor, ancak çıkmadan önce yer açın.",
     "TAMAM"},
};

}  // namespace

const char* saveTroubleTextIn(int language, SaveTroubleText text) {
    return textInLanguage(kSaveTroubleTexts, language, static_cast<int>(text));
}

const char* saveTroubleText(SaveTroubleText text) { return saveTroubleTextIn(ex_cLanguage, text); }
