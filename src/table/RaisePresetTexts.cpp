#include "table/RaisePresetTexts.h"

#include "app/Localisation.h"
#include "app/PlayerState.h"

namespace {

// One row per language in the game's language order, one column per RaisePresetText.
constexpr const char* kTexts[kLanguageCount][kRaisePresetTextCount] = {
    // 0 ko: Korean
    {"최소", "2.5 BB", "½ 팟", "¾ 팟", "팟", "올인"},
    // 1 en: English
    {"MIN", "2.5 BB", "½ POT", "¾ POT", "POT", "ALL-IN"},
    // 2 ja: Japanese
    {"最小", "2.5 BB", "½ ポット", "¾ ポット", "ポット", "オールイン"},
    // 3 zh_hant: Traditional Chinese
    {"最小", "2.5 BB", "½ 底池", "¾ 底池", "底池", "全下"},
    // 4 es: Spanish
    {"MÍN.", "2,5 CG", "½ BOTE", "¾ BOTE", "BOTE", "ALL-IN"},
    // 5 ru: Russian
    {"МИН.", "2,5 ББ", "½ БАНКА", "¾ БАНКА", "БАНК", "ВА-БАНК"},
    // 6 pt_br: Brazilian Portuguese
    {"MÍN.", "2,5 BB", "½ POTE", "¾ POTE", "POTE", "ALL-IN"},
    // 7 fr: French
    {"MIN.", "2,5 GB", "½ POT", "¾ POT", "POT", "TAPIS"},
    // 8 de: German
    {"MIN.", "2,5 BB", "½ POT", "¾ POT", "POT", "ALL-IN"},
    // 9 zh_hans: Simplified Chinese
    {"最小", "2.5 BB", "½ 底池", "¾ 底池", "底池", "全下"},
    // 10 it: Italian
    {"MIN.", "2,5 BB", "½ PIATTO", "¾ PIATTO", "PIATTO", "ALL-IN"},
    // 11 th: Thai
    {"ขั้นต่ำ", "2.5 BB", "½ พอต", "¾ พอต", "พอต", "ออลอิน"},
    // 12 id: Indonesian
    {"MIN.", "2,5 BB", "½ POT", "¾ POT", "POT", "ALL-IN"},
    // 13 vi: Vietnamese
    {"TỐI THIỂU", "2,5 BB", "½ POT", "¾ POT", "POT", "TẤT TAY"},
    // 14 hi: Hindi
    {"न्यूनतम", "2.5 BB", "½ पॉट", "¾ पॉट", "पॉट", "ऑल-इन"},
    // 15 tr: Turkish
    {"MİN.", "2,5 BB", "½ POT", "¾ POT", "POT", "ALL-IN"},
};

}  // namespace

const char* raisePresetTextIn(int language, RaisePresetText text) {
    return textInLanguage(kTexts, language, static_cast<int>(text));
}

const char* raisePresetText(RaisePresetText text) { return raisePresetTextIn(ex_cLanguage, text); }
