#include "table/HandHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "app/SaveTrouble.h"
#include "cards/CardCode.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

std::string number(std::int64_t value) { return std::to_string(static_cast<long long>(value)); }

std::string cardList(const char* codes, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += HandHistory::cardText(codes[i]);
    }
    return text + "]";
}

}  // namespace

std::string HandHistory::cardText(char code) { return std::string(cards::cardText(code).value_or("??")); }

void HandHistory::line(const std::string& text) {
    m_text += text;
    m_text += '\n';
}

const std::string& HandHistory::nameOf(int seat) const {
    static const std::string kUnknown = "Nobody";
    if (seat < 0 || seat >= static_cast<int>(m_names.size()) ||
        m_names[static_cast<std::size_t>(seat)].empty()) {
        return kUnknown;
    }
    return m_names[static_cast<std::size_t>(seat)];
}

void HandHistory::beginHand(std::int64_t handNumber, std::int64_t smallBlind, std::int64_t bigBlind,
                            const engine::LocalDateTime& when, int seatCount, int buttonSeat,
                            const std::vector<SeatEntry>& seats, std::int64_t tableNumber, const char* deck) {
    m_text.clear();
    m_writtenPart.clear();
    m_committed = false;
    m_partWritten = false;
    m_names.fill({});
    m_boardCards = 0;
    m_showdown = false;
    m_open = true;

    char header[160];
    std::snprintf(header, sizeof header,
                  "Zentavo Hand #%lld: Hold'em No Limit (%lld/%lld) - %04d/%02d/%02d %02d:%02d:%02d",
                  static_cast<long long>(handNumber), static_cast<long long>(smallBlind),
                  static_cast<long long>(bigBlind), when.year, when.month, when.day, when.hour, when.minute,
                  when.second);
    line(header);
    const std::string table = "Zentavo " + std::to_string(seatCount) +
                              (tableNumber > 0 ? " #" + std::to_string(tableNumber) : std::string());
    line("Table '" + table + "' " + std::to_string(seatCount) + "-max Seat #" +
         std::to_string(buttonSeat + 1) + " is the button");
    if (deck != nullptr) {
        std::copy(deck, deck + 52, m_deck.begin());
        const std::string sealed =
            m_saltSource(m_salt) ? deck_commitment::commitment(m_deck.data(), m_salt) : std::string();
        if (!sealed.empty()) {
            line("Deck commitment: " + sealed);
            m_committed = true;
        }
    }
    // Two computer players may share a name; a reader needs one name per player, so a repeat
    // carries its seat.
    for (const SeatEntry& entry : seats) {
        if (entry.seat < 0 || entry.seat >= static_cast<int>(m_names.size())) {
            continue;
        }
        std::string name = entry.name.empty() ? "Player" : entry.name;
        for (const std::string& taken : m_names) {
            if (taken == name) {
                name += " #" + std::to_string(entry.seat + 1);
                break;
            }
        }
        m_names[static_cast<std::size_t>(entry.seat)] = name;
        line("Seat " + std::to_string(entry.seat + 1) + ": " + name + " (" + number(entry.stack) +
             " in chips)");
    }
}

void HandHistory::postSmallBlind(int seat, std::int64_t chips) {
    line(nameOf(seat) + ": posts small blind " + number(chips));
}

void HandHistory::postBigBlind(int seat, std::int64_t chips) {
    line(nameOf(seat) + ": posts big blind " + number(chips));
}

void HandHistory::dealtToPlayer(int seat, char first, char second) {
    const char hole[2] = {first, second};
    line("*** HOLE CARDS ***");
    line("Dealt to " + nameOf(seat) + " " + cardList(hole, 2));
}

void HandHistory::action(int seat, bool fold, std::int64_t chips, std::int64_t highestBetBefore,
                         std::int64_t ownBetBefore, bool allIn) {
    std::string text = nameOf(seat) + ": ";
    const std::int64_t streetBet = ownBetBefore + chips;
    if (fold) {
        text += "folds";
    } else if (chips <= 0) {
        text += "checks";
    } else if (streetBet <= highestBetBefore) {
        text += "calls " + number(chips);
    } else if (highestBetBefore == 0) {
        text += "bets " + number(chips);
    } else {
        text += "raises " + number(streetBet - highestBetBefore) + " to " + number(streetBet);
    }
    if (allIn && !fold && chips > 0) {
        text += " and is all-in";
    }
    line(text);
}

void HandHistory::flop(char a, char b, char c) {
    m_board = {a, b, c, 0, 0};
    m_boardCards = 3;
    line("*** FLOP *** " + cardList(m_board.data(), 3));
}

void HandHistory::turn(char card) {
    m_board[3] = card;
    m_boardCards = 4;
    line("*** TURN *** " + cardList(m_board.data(), 3) + " " + cardList(&m_board[3], 1));
}

void HandHistory::river(char card) {
    m_board[4] = card;
    m_boardCards = 5;
    line("*** RIVER *** " + cardList(m_board.data(), 4) + " " + cardList(&m_board[4], 1));
}

void HandHistory::luckyMachine(int seat, std::int64_t chips) {
    if (m_open) {
        line(nameOf(seat) + ": receives " + number(chips) + " from the lucky machine");
    }
}

void HandHistory::shows(int seat, char first, char second, const char* handLabel) {
    if (!m_showdown) {
        line("*** SHOW DOWN ***");
        m_showdown = true;
    }
    const char hole[2] = {first, second};
    line(nameOf(seat) + ": shows " + cardList(hole, 2) + " (" + (handLabel != nullptr ? handLabel : "") +
         ")");
}

void HandHistory::collected(int seat, std::int64_t chips, Source source, int sidePot) {
    std::string from;
    switch (source) {
        case Source::Pot:
            from = "pot";
            break;
        case Source::MainPot:
            from = "main pot";
            break;
        case Source::SidePot:
            from = "side pot-" + std::to_string(sidePot);
            break;
        case Source::UncalledBet:
            from = "uncalled bet";
            break;
    }
    line(nameOf(seat) + " collected " + number(chips) + " from " + from);
}

std::string HandHistory::finishHand(std::int64_t totalPot, std::int64_t rake) {
    if (!m_open) {
        return {};
    }
    line("*** SUMMARY ***");
    line("Total pot " + number(totalPot) + " | Rake " + number(rake));
    if (m_boardCards > 0) {
        line("Board " + cardList(m_board.data(), m_boardCards));
    }
    revealDeck();
    line("");
    m_open = false;
    m_lastFinished = m_writtenPart + m_text;
    m_writtenPart.clear();
    return std::move(m_text);
}

void HandHistory::writeOpenPart(const std::string& path) {
    if (m_open && !m_text.empty() && appendToFile(path, m_text)) {
        m_writtenPart = std::move(m_text);
        m_text.clear();
        m_partWritten = true;
    }
}

std::string HandHistory::abandonHand() {
    if (!m_open || !m_partWritten) {
        m_open = false;
        return {};
    }
    line("*** HAND LEFT UNFINISHED ***");
    revealDeck();
    line("");
    m_open = false;
    return std::move(m_text);
}

void HandHistory::revealDeck() {
    if (!m_committed) {
        return;
    }
    std::string deck = "Deck:";
    for (const char code : m_deck) {
        deck += ' ';
        deck += cardText(code);
    }
    line(deck);
    line("Salt: " + deck_commitment::hex(m_salt));
}

std::string HandHistory::dailyFile(const std::string& directory, const engine::LocalDateTime& when) {
    char name[40];
    std::snprintf(name, sizeof name, "zentavo-%04d-%02d-%02d.txt", when.year, when.month, when.day);
    return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

void HandHistory::appendTo(const std::string& path, const std::string& text) {
    if (appendToFile(path, text)) {
        return;
    }
    // The history's folder removed while the game runs: made again, so every later hand is kept.
    if (const auto slash = path.rfind('/'); slash != std::string::npos && slash > 0 &&
                                            engine::makeDirectoriesAgain(path.substr(0, slash)) &&
                                            appendToFile(path, text)) {
        return;
    }
    if (m_writeFailures++ == 0) {
        engine::logLine("hand history: cannot write " + path);
    }
    reportSaveFailure();
}

bool HandHistory::appendToFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    struct stat before {};
    bool written = ::fstat(fd, &before) == 0;
    std::size_t done = 0;
    while (written && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        written = n > 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    if (!written && done > 0) {
        // A full disk stops the text part way: what got in goes again, so the file ends on a whole
        // hand and the next hand starts on a line of its own.
        (void)::ftruncate(fd, before.st_size);
    }
    ::close(fd);
    return written;
}
