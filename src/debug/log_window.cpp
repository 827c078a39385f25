/*
 * Shows the engine's log in a fixed set of row objects that are refilled instead of created per
 * line. Lines wait in the inbox until Update has TakeLines move them into m_entries, which goes on
 * while the panel is hidden; Refresh then writes the visible slice into the rows. Awake must run
 * first, since it makes both the rows and the inbox. m_dirty ties the parts together: whatever
 * alters the content sets it, and it stays set until a Refresh, which waits for the panel to be
 * visible.
 */
#include "debug/log_window.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "debug/debug_error.h"
#include "debug/log_text.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace Debug {
namespace {

// Null stands for both a missing child and a child without a Text, so Awake needs one test per
// name.
engine::Text* TextChild(engine::Object& row, const char* name) {
    engine::Object* child = row.FindChild(name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetColor(const engine::Ref<engine::Text>& text, engine::Color color) {
    if (text && text->color != color) text->SetColor(color);
}

}  // namespace

void LogWindow::Awake() {
    const std::string where = "log window " + GetObject()->Path();
    if (!panel || !rows || !rowTemplate) throw LogWindowError(where + ": needs panel, rows and rowTemplate");
    // Checked on the template before anything is built, so a malformed window throws without
    // leaving rows or an inbox behind.
    if (!TextChild(*rowTemplate, "Message") || !TextChild(*rowTemplate, "Count"))
        throw LogWindowError(where + ": the row template needs texts \"Message\" and \"Count\"");
    BuildRows();
    m_taken.reserve(kCapacity);
    m_view.reserve(kCapacity);
    m_inbox = std::make_unique<LogInbox>(kCapacity, kMaxTextBytes);
    panel->SetActive(false);
}

void LogWindow::BuildRows() {
    engine::Engine* eng = GetObject()->GetEngine();
    // A rowCount of 0 or less still gives one row.
    const int count = std::max(1, rowCount);
    for (int i = 0; i < count; ++i) {
        engine::Object* row = eng->Instantiate(*rowTemplate, rows.Get());
        row->SetName("Row");
        m_rows.push_back({TextChild(*row, "Message"), TextChild(*row, "Count")});
    }
}

void LogWindow::OnDestroy() {
    // Stops listening to the log; TakeLines checks for the missing inbox.
    m_inbox.reset();
}

void LogWindow::Update(float) {
    // Taken before the keys are read, so a window opened in this frame already has the newest
    // lines. Show refreshes by itself and clears m_dirty, so the test below doesn't draw twice.
    TakeLines();
    engine::Engine* eng = GetObject()->GetEngine();
    if (eng && answersKeys && (eng->GetKeyDown("`") || eng->GetKeyDown("F1") || eng->Shaken())) Toggle();
    if (m_dirty && Visible()) Refresh();
    // Lines from other threads arrive unannounced: while shown, look again a few times a second.
    if (eng && Visible()) eng->RequestFrameWithin(kShownPollUs);
}

void LogWindow::LateUpdate(float) {
    // Repeated after Show because a sibling added later would otherwise take the last place.
    if (Visible()) KeepOnTop();
}

void LogWindow::TakeLines() {
    if (!m_inbox) return;
    m_taken.clear();
    m_inbox->TakeAll(m_taken);
    if (m_taken.empty()) return;
    for (engine::LogLine& line : m_taken) m_entries.Add(std::move(line));
    m_dirty = true;
}

bool LogWindow::Visible() const {
    return panel && panel->ActiveSelf();
}

void LogWindow::Show() {
    if (!panel) return;
    // Must come before Changed, which refreshes only a visible window.
    panel->SetActive(true);
    KeepOnTop();
    Changed();
}

void LogWindow::Hide() {
    if (panel) panel->SetActive(false);
}

void LogWindow::Toggle() {
    Visible() ? Hide() : Show();
}

// Lines still waiting in the inbox are not dropped; they appear after the next TakeLines.
void LogWindow::Clear() {
    m_entries.Clear();
    m_scroll = 0;
    Changed();
}

void LogWindow::Collapse() {
    m_collapsed = !m_collapsed;
    // The scroll counts lines of the view, and folding changes how many there are, so the old
    // position would mean nothing.
    m_scroll = 0;
    if (collapseButton) collapseButton->SetColor(m_collapsed ? buttonOnColor : buttonColor);
    Changed();
}

void LogWindow::Older() {
    m_scroll += PageSize();  // Refresh clamps it to the lines there are
    Changed();
}

void LogWindow::Newer() {
    // m_scroll is unsigned, so the step is capped to keep it from wrapping: at 3 with a page of 10
    // it goes down by 3, to 0.
    m_scroll -= std::min(m_scroll, PageSize());
    Changed();
}

engine::Color LogWindow::ColorOf(engine::LogLevel level) const {
    switch (level) {
        case engine::LogLevel::Warning:
            return warningColor;
        case engine::LogLevel::Error:
            return errorColor;
        case engine::LogLevel::Info:
            break;
    }
    return infoColor;
}

// Buttons act at once, so what they did is on screen (and in the inspector) without a frame.
void LogWindow::Changed() {
    m_dirty = true;
    if (Visible()) Refresh();
}

void LogWindow::Refresh() {
    m_dirty = false;
    // The view holds pointers to entries, so it is rebuilt before each use and not kept across an
    // Add or Clear.
    m_entries.View(m_collapsed, m_view);
    const std::size_t shown = m_rows.size();
    const std::size_t hiddenAbove = m_view.size() > shown ? m_view.size() - shown : 0;
    m_scroll = std::min(m_scroll, hiddenAbove);
    const std::size_t first = hiddenAbove - m_scroll;
    for (std::size_t i = 0; i < shown; ++i) {
        const Row& row = m_rows[i];
        // With fewer lines than rows, the spare rows are blanked or they would keep text from an
        // earlier Refresh.
        if (first + i >= m_view.size()) {
            SetText(row.message, "");
            SetText(row.count, "");
            continue;
        }
        const LogEntries::Line& line = m_view[first + i];
        if (row.message) {
            const engine::Object* box = row.message->GetObject();
            SetText(row.message, RowLine(line.entry->text, row.message->fontSize, box->size.x));
            SetColor(row.message, ColorOf(line.entry->level));
        }
        SetText(row.count, line.count > 1 ? std::to_string(line.count) : std::string());
    }
    // Counts stored lines even when folded, while the "newer below" figure counts lines of the
    // view.
    std::string heading = "Log " + std::to_string(m_entries.Size());
    if (m_scroll > 0) heading += "\n" + std::to_string(m_scroll) + " newer below";
    SetText(title, std::move(heading));
}

void LogWindow::KeepOnTop() {
    engine::Object* self = GetObject();
    engine::Object* parent = self->Parent();
    // Setting the same parent again is how the window gets back to last place; skipped when it is
    // already there, so LateUpdate doesn't reorder for nothing.
    if (parent && parent->Children().back().get() != self) self->SetParent(parent);
}

void LogWindow::Fields(engine::FieldVisitor& v) {
    v.Field("panel", panel);
    v.Field("rows", rows);
    v.Field("rowTemplate", rowTemplate);
    v.Field("title", title);
    v.Field("collapseButton", collapseButton);
    v.Field("rowCount", rowCount);
    v.Field("answersKeys", answersKeys);
    v.Field("infoColor", infoColor);
    v.Field("warningColor", warningColor);
    v.Field("errorColor", errorColor);
    v.Field("buttonColor", buttonColor);
    v.Field("buttonOnColor", buttonOnColor);
    // These values are computed when the visitor calls the function, and the lambdas capture
    // `this`, so they must not outlive the window.
    v.Show("visible", [this] { return nlohmann::json(Visible()); });
    v.Show("entries", [this] { return nlohmann::json(m_entries.Size()); });
    v.Show("collapsed", [this] { return nlohmann::json(m_collapsed); });
    v.Show("scroll", [this] { return nlohmann::json(m_scroll); });
}

// Show and Toggle are not bound, so the keys in Update are what opens the window from here.
void LogWindow::Handlers(engine::HandlerTable& t) {
    t.Bind("Clear", this, &LogWindow::Clear);
    t.Bind("Collapse", this, &LogWindow::Collapse);
    t.Bind("Older", this, &LogWindow::Older);
    t.Bind("Newer", this, &LogWindow::Newer);
    t.Bind("Hide", this, &LogWindow::Hide);
}

}  // namespace Debug
