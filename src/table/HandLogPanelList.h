#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Node.h"
#include "table/HandLog.h"

namespace engine {
class Label;
class ListView;
}  // namespace engine

// The hand log panel's list of hands, newest first, a row each, and the line shown while it is
// empty. A tap on a row (not a drag of the list) chooses that hand. HandLogPanel holds it and
// shows it whenever no replay is open.
class HandLogPanelList : public engine::Node {
public:
    // chosen is called with the index (newest first) of a tapped row. log must outlive the list.
    HandLogPanelList(const HandLog& log, std::function<void(std::size_t index)> chosen);
    [[nodiscard]] static std::unique_ptr<HandLogPanelList> create(const HandLog& log,
                                                                  std::function<void(std::size_t)> chosen);

    // Shows the list (and the empty line when there is no hand), or hides both for a replay.
    void setShown(bool shown);
    // Rows for every hand of the log as it is now.
    void rebuild();
    // Rebuilds when the log changed since the last rebuild: a hand finished, or its luck known.
    void refresh();

    [[nodiscard]] engine::ListView* view() const { return m_list; }

private:
    void build();
    [[nodiscard]] std::unique_ptr<engine::Node> makeRow(const HandLogEntry& entry) const;
    void onTap(engine::Vec2 world);

    const HandLog& m_log;
    std::function<void(std::size_t)> m_chosen;
    std::uint64_t m_revision = ~std::uint64_t{0};  // the log's revision the rows show
    engine::Label* m_empty = nullptr;
    engine::ListView* m_list = nullptr;
};
