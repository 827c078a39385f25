#pragma once
// The on-screen log window: the last 1000 log lines of every level, coloured by level, with
// Clear, Collapse (identical lines folded into one with a count) and paging to older lines.
// The backquote key or F1 shows and hides it, and so does a shake of the device where the
// platform reports one (Engine::Shake; no platform here does yet), but only in a developer's run
// (`answersKeys`): a player's keys and shakes never open it. Hidden at start.
// Lines from any thread wait in an inbox and are taken on the main thread in Update. While
// hidden it only takes them and watches the keys; it lays out rows only when shown and changed.
// It keeps itself the last child of its parent while shown, so it is drawn over everything.
// Its panel, rows and row template come from its prefab; beyond copies of that template it
// creates no objects, and it never changes the log or any other part of the scene.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "debug/log_entries.h"
#include "debug/log_inbox.h"
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace Debug {

class LogWindow final : public engine::Component {
    ENGINE_COMPONENT(LogWindow)
public:
    static constexpr std::size_t kCapacity = 1000;
    static constexpr std::size_t kMaxTextBytes = 2048;

    engine::Ref<engine::Object> panel;        // shown and hidden
    engine::Ref<engine::Object> rows;         // the row copies go here, top to bottom
    engine::Ref<engine::Object> rowTemplate;  // inactive; children "Message" and "Count" with a Text each
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> collapseButton;
    int rowCount = 30;
    bool answersKeys = false;  // the key and the shake toggle it; off for players
    engine::Color infoColor{0.86f, 0.87f, 0.9f, 1};
    engine::Color warningColor{1, 0.8f, 0.25f, 1};
    engine::Color errorColor{1, 0.38f, 0.33f, 1};
    engine::Color buttonColor{0.25f, 0.27f, 0.32f, 1};
    engine::Color buttonOnColor{0.2f, 0.45f, 0.8f, 1};

    // Throws LogWindowError when the prefab lacks a part it needs.
    void Awake() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

    bool Visible() const;
    void Show();
    void Hide();
    void Toggle();
    void Clear();
    void Collapse();  // toggles folding
    void Older();     // a page up
    void Newer();     // a page down

    bool Collapsed() const { return m_collapsed; }
    const LogEntries& Entries() const { return m_entries; }
    engine::Color ColorOf(engine::LogLevel level) const;

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    static constexpr std::int64_t kShownPollUs = 250000;

    struct Row {
        engine::Ref<engine::Text> message;
        engine::Ref<engine::Text> count;
    };
    void BuildRows();
    void TakeLines();
    void Changed();
    void Refresh();
    void KeepOnTop();
    std::size_t PageSize() const { return m_rows.size() > 1 ? m_rows.size() - 1 : 1; }

    std::unique_ptr<LogInbox> m_inbox;
    LogEntries m_entries{kCapacity};
    std::vector<engine::LogLine> m_taken;
    std::vector<LogEntries::Line> m_view;
    std::vector<Row> m_rows;
    std::size_t m_scroll = 0;  // view lines hidden below the last row
    bool m_collapsed = false;
    bool m_dirty = true;
};

}  // namespace Debug
