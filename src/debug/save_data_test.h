#pragma once
// The save-data test screen: six input fields for the two test records and the buttons Save,
// Load and Print working on the save file "testsav" through the save-data facade. Its box is
// one per process (the facade never lets a box go, so a screen cannot be it); each screen
// shows and edits that box. Typed values are checked here, on the main thread, so a bad number
// is refused with a warning before anything is written. It never touches a file itself: the
// facade does, on its workers. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "debug/save_data_test_box.h"
#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace Debug {

class SaveDataTest final : public engine::Component {
    ENGINE_COMPONENT(SaveDataTest)
public:
    static constexpr const char* kFileName = "testsav";

    engine::Ref<engine::InputField> SaveTest1_id;
    engine::Ref<engine::InputField> SaveTest1_name;
    engine::Ref<engine::InputField> SaveTest1_age;
    engine::Ref<engine::InputField> SaveTest2_id;
    engine::Ref<engine::InputField> SaveTest2_name;
    engine::Ref<engine::InputField> SaveTest2_income;
    engine::Ref<engine::Text> status;  // what the last button did; may be empty

    // Starts the operation manager, registers the box and shows its values.
    void Start() override;

    // The fields' values into the box, then a save of "testsav".
    void Save();
    // A load of "testsav"; once it has restored the box, its values are shown in the fields.
    void Load();
    // Logs the fields' values at information level.
    void Print();

    // The process's box, registered with the current facade.
    static std::shared_ptr<SaveDataTestBox> Box();

    void Fields(engine::FieldVisitor& v) override;
    void Handlers(engine::HandlerTable& t) override;

private:
    std::optional<SaveTestValues> ReadFields();
    void ShowValues(const SaveTestValues& values);
    void SetStatus(std::string text);
};

}  // namespace Debug
