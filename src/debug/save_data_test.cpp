/*
 * Carries values between the input fields, the process-wide box and the save facade. Save reads
 * and checks the fields, stores them in the box and asks the facade to write it. Load goes the
 * other way: the facade restores the box, then the callback copies it into the fields. Print uses
 * the same checks as Save but leaves the box alone. Both callbacks hold a reference to the screen
 * and do nothing if it has gone by the time they run.
 */
#include "debug/save_data_test.h"

#include <charconv>
#include <cstdint>

#include "debug/errors.h"
#include "engine/core/log.h"
#include "framework/async_operation_manager.h"
#include "savedata/save_data_helper.h"

namespace Debug {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    // Without this, blank text would pass npos to substr, which throws.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12a" is
    // refused. A number too large for T sets `ec`, and a leading "+" is not accepted, while " -5 "
    // reads as -5.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    // An unassigned field reads as empty text, which Number then refuses.
    return field ? field->text : std::string();
}

void Put(const engine::Ref<engine::InputField>& field, std::string text) {
    if (field) field->SetText(std::move(text));
}

// Reads several fields in one expression and remembers only the first failure, so the caller
// checks once at the end.
class FieldReader {
public:
    template <class T>
    T Number(const engine::Ref<engine::InputField>& field, const char* name) {
        const std::string text = TextOf(field);
        if (auto value = ParseWhole<T>(text)) return *value;
        Refuse(std::string(name) + " must be a whole number, not \"" + text + "\"");
        // Only a filler to let reading go on; ReadFields discards the values once an error is
        // recorded.
        return T{};
    }
    std::string Name(const engine::Ref<engine::InputField>& field) { return TextOf(field); }
    void Refuse(std::string why) {
        if (!m_error) m_error = std::move(why);
    }
    const std::optional<std::string>& Error() const { return m_error; }

private:
    std::optional<std::string> m_error;
};

}  // namespace

// Creates the box on first use and registers it at most once in a row with the same facade. The
// facade is remembered weakly, so this memory does not keep it alive.
std::shared_ptr<SaveDataTestBox> SaveDataTest::Box() {
    static const auto box = std::make_shared<SaveDataTestBox>();
    static std::weak_ptr<Utils::SaveDataHelper> registeredWith;
    // A released facade is replaced by a new one that has never seen the box.
    std::shared_ptr<Utils::SaveDataHelper> facade = Utils::SaveDataHelperInstance::instance();
    // A released facade locks to null, which differs from the current one, so the box is
    // registered again.
    if (registeredWith.lock() != facade) {
        facade->Regist(box);
        registeredWith = facade;
    }
    return box;
}

void SaveDataTest::Start() {
    Utils::AsyncOperationManager::instance();  // the store reports completion through it
    // The box outlives screens, so a reopened screen starts with the values last saved or loaded
    // rather than blanks.
    ShowValues(Box()->Values());
}

std::optional<SaveTestValues> SaveDataTest::ReadFields() {
    FieldReader read;
    // Braced initialisers are evaluated left to right, so the error reported is that of the first
    // bad field in this order.
    SaveTestValues values{{read.Number<int>(SaveTest1_id, "SaveTest1.id"), read.Name(SaveTest1_name),
                           read.Number<int>(SaveTest1_age, "SaveTest1.age")},
                          {read.Number<int>(SaveTest2_id, "SaveTest2.id"), read.Name(SaveTest2_name),
                           read.Number<std::int64_t>(SaveTest2_income, "SaveTest2.income")}};
    if (!read.Error()) {
        // The records must be writable as JSON text; the workers would fail later and less clearly.
        try {
            // The text is thrown away; the call matters only because it throws when a name is not
            // valid UTF-8.
            ToJson(values.first);
            ToJson(values.second);
        } catch (const SaveTestRecordError& e) {
            read.Refuse(e.what());
        }
    }
    if (read.Error()) {
        engine::Log::Warning("SaveDataTest: " + *read.Error());
        SetStatus(*read.Error());
        return std::nullopt;
    }
    return values;
}

void SaveDataTest::Save() {
    std::optional<SaveTestValues> values = ReadFields();
    if (!values) return;
    // Box() comes before the save because it also makes sure that the current facade knows the
    // box.
    std::shared_ptr<SaveDataTestBox> box = Box();
    // Set before the save starts, since the workers take the data from the box and not from the
    // fields.
    box->SetValues(std::move(*values));
    SetStatus("Saving " + std::string(kFileName) + "…");
    engine::Ref<SaveDataTest> self(this);
    Utils::SaveDataHelperInstance::instance()->SaveWithOutcome(kFileName, [self](bool saved) {
        if (!self) return;
        self->SetStatus(saved ? "Save of " + std::string(kFileName) + " finished"
                              : "Save of " + std::string(kFileName) + " failed: see the log");
    });
}

void SaveDataTest::Load() {
    std::shared_ptr<SaveDataTestBox> box = Box();
    // The load callback gets no result, so success is read from this counter. Comparing values
    // would not do: a file holding the same values as the box would look like a failed load.
    const std::uint64_t loadsBefore = box->Loads();
    SetStatus("Loading " + std::string(kFileName) + "…");
    engine::Ref<SaveDataTest> self(this);
    Utils::SaveDataHelperInstance::instance()->Load(kFileName, [self, box, loadsBefore] {
        if (!self) return;
        // A failed load leaves the box as it was; what was typed stays in the fields.
        if (box->Loads() == loadsBefore) {
            self->SetStatus("Nothing loaded from " + std::string(kFileName) + ": see the log");
            return;
        }
        self->ShowValues(box->Values());
        self->SetStatus("Loaded " + std::string(kFileName));
    });
}

void SaveDataTest::Print() {
    std::optional<SaveTestValues> values = ReadFields();
    if (!values) return;
    // ReadFields has already converted both records once, so a bad name has been refused before
    // this point.
    engine::Log::Info("SaveTest1 " + ToJson(values->first));
    engine::Log::Info("SaveTest2 " + ToJson(values->second));
    SetStatus("Printed to the log");
}

void SaveDataTest::ShowValues(const SaveTestValues& values) {
    Put(SaveTest1_id, std::to_string(values.first.id));
    // Names are copied as they are, including spaces at either end; only numbers are trimmed when
    // read.
    Put(SaveTest1_name, values.first.name);
    Put(SaveTest1_age, std::to_string(values.first.age));
    Put(SaveTest2_id, std::to_string(values.second.id));
    Put(SaveTest2_name, values.second.name);
    Put(SaveTest2_income, std::to_string(values.second.income));
}

void SaveDataTest::SetStatus(std::string text) {
    if (status) status->SetText(std::move(text));
}

void SaveDataTest::Fields(engine::FieldVisitor& v) {
    v.Field("SaveTest1_id", SaveTest1_id);
    v.Field("SaveTest1_name", SaveTest1_name);
    v.Field("SaveTest1_age", SaveTest1_age);
    v.Field("SaveTest2_id", SaveTest2_id);
    v.Field("SaveTest2_name", SaveTest2_name);
    v.Field("SaveTest2_income", SaveTest2_income);
    v.Field("status", status);
}

void SaveDataTest::Handlers(engine::HandlerTable& t) {
    t.Bind("Save", this, &SaveDataTest::Save);
    t.Bind("Load", this, &SaveDataTest::Load);
    t.Bind("Print", this, &SaveDataTest::Print);
}

}  // namespace Debug
