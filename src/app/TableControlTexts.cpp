#include "app/TableControlTexts.h"

#include "app/Localisation.h"
#include "app/PlayerState.h"

namespace {

// A row per language, in the order of TableControlText.
const char* const kTexts[kLanguageCount][kTableControlTextCount] = {
    // 0 ko: Korean
    {
        "보조 기능",
        "테이블 컨트롤",
        "모든 테이블 컨트롤",
        "표준 레이즈",
        "정확한 칩",
        "팟 오즈",
        "승자 안내",
        "진짜 일시정지",
        "칩 충전",
        "턴 시간",
    },
    // 1 en: English
    {
        "Aids",
        "Table controls",
        "All table controls",
        "Standard raises",
        "Exact chips",
        "Pot odds",
        "Winner line",
        "Real pause",
        "Top-up",
        "Turn clock",
    },
    // 2 ja: Japanese
    {
        "補助機能",
        "テーブル操作",
        "すべてのテーブル操作",
        "標準レイズ",
        "正確なチップ表示",
        "ポットオッズ",
        "勝者の表示",
        "完全な一時停止",
        "チップ補充",
        "持ち時間",
    },
    // 3 zh_hant: Traditional Chinese
    {
        "輔助功能",
        "牌桌控制",
        "全部牌桌控制",
        "標準加注",
        "精確籌碼",
        "底池賠率",
        "贏家說明",
        "真正暫停",
        "補充籌碼",
        "行動時間",
    },
    // 4 es: Spanish
    {
        "Ayudas",
        "Controles de mesa",
        "Todos los controles de mesa",
        "Subidas estándar",
        "Fichas exactas",
        "Probabilidades del bote",
        "Línea del ganador",
        "Pausa real",
        "Recarga",
        "Tiempo de turno",
    },
    // 5 ru: Russian
    {
        "Помощь",
        "Управление столом",
        "Всё управление столом",
        "Стандартные рейзы",
        "Точные фишки",
        "Шансы банка",
        "Строка победителя",
        "Настоящая пауза",
        "Докупка",
        "Время хода",
    },
    // 6 pt_br: Brazilian Portuguese
    {
        "Ajudas",
        "Controles da mesa",
        "Todos os controles da mesa",
        "Aumentos padrão",
        "Fichas exatas",
        "Odds do pote",
        "Linha do vencedor",
        "Pausa real",
        "Recarga",
        "Tempo da jogada",
    },
    // 7 fr: French
    {
        "Aides",
        "Commandes de table",
        "Toutes les commandes de table",
        "Relances standard",
        "Jetons exacts",
        "Cote du pot",
        "Ligne du gagnant",
        "Vraie pause",
        "Recave",
        "Temps de jeu",
    },
    // 8 de: German
    {
        "Hilfen",
        "Tischsteuerung",
        "Alle Tischfunktionen",
        "Standard-Erhöhungen",
        "Genaue Chips",
        "Pot Odds",
        "Gewinnerzeile",
        "Echte Pause",
        "Aufstocken",
        "Zugzeit",
    },
    // 9 zh_hans: Simplified Chinese
    {
        "辅助功能",
        "牌桌控制",
        "全部牌桌控制",
        "标准加注",
        "精确筹码",
        "底池赔率",
        "赢家说明",
        "真正暂停",
        "补充筹码",
        "行动时间",
    },
    // 10 it: Italian
    {
        "Aiuti",
        "Comandi del tavolo",
        "Tutti i comandi del tavolo",
        "Rilanci standard",
        "Chip esatte",
        "Pot odds",
        "Riga del vincitore",
        "Pausa vera",
        "Ricarica",
        "Tempo del turno",
    },
    // 11 th: Thai
    {
        "ตัวช่วย",
        "การควบคุมโต๊ะ",
        "การควบคุมโต๊ะทั้งหมด",
        "การเรสมาตรฐาน",
        "ชิปแบบเต็มจำนวน",
        "พอตออดส์",
        "บรรทัดผู้ชนะ",
        "หยุดชั่วคราวจริง",
        "เติมชิป",
        "เวลาตัดสินใจ",
    },
    // 12 id: Indonesian
    {
        "Bantuan",
        "Kontrol meja",
        "Semua kontrol meja",
        "Raise standar",
        "Chip persis",
        "Pot odds",
        "Baris pemenang",
        "Jeda sungguhan",
        "Isi ulang",
        "Waktu giliran",
    },
    // 13 vi: Vietnamese
    {
        "Trợ giúp",
        "Điều khiển bàn",
        "Tất cả điều khiển bàn",
        "Tố chuẩn",
        "Chip chính xác",
        "Tỷ lệ pot",
        "Dòng người thắng",
        "Tạm dừng thật",
        "Nạp thêm",
        "Thời gian lượt",
    },
    // 14 hi: Hindi
    {
        "सहायता",
        "टेबल नियंत्रण",
        "सभी टेबल नियंत्रण",
        "मानक रेज़",
        "सटीक चिप्स",
        "पॉट ऑड्स",
        "विजेता पंक्ति",
        "असली विराम",
        "टॉप-अप",
        "चाल का समय",
    },
    // 15 tr: Turkish
    {
        "Yardımlar",
        "Masa kontrolleri",
        "Tüm masa kontrolleri",
        "Standart artırmalar",
        "Tam fişler",
        "Pot oranı",
        "Kazanan satırı",
        "Gerçek duraklatma",
        "Fiş ekleme",
        "Hamle süresi",
    },
};

}  // namespace

const char* tableControlTextIn(int language, TableControlText text) {
    return textInLanguage(kTexts, language, static_cast<int>(text));
}

const char* tableControlText(TableControlText text) { return tableControlTextIn(ex_cLanguage, text); }
